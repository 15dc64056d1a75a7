// The car cleanup's build and intro: every sprite in drawing-build order, then the dirt spots
// flying on and the tools sliding in.
#include <string>
#include <tuple>

#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/frame/mini_store.h"
#include "game/frame/placed.h"
#include "game/frame/script.h"
#include "game/games/car/scene_car_cleanup.h"

using engine::Sprite;
using engine::Vec2;
using namespace car;

namespace {

// The wardrobe keys shared with the skateboard scene; no coin counter in this scene, so a
// bought item's coin would set off from its button.
constexpr frame::StoreSetup kStore{frame::kWardrobeRows, false, kDecorButtonPos};

constexpr frame::MiniGameConfig kFrame{.form = frame::CompleteForm::A,
                                       .buildMessage = "cacheSlot2",
                                       .donePosition = {540, 128},
                                       .doneMenuZ = 25,
                                       .intro = true,
                                       .store = &kStore,
                                       .doneSparklePosition = kDustbinHome,
                                       .doneSparkleZ = 50,
                                       .finalParticlePosition = layout::kCenter,
                                       .finalParticleZ = 5};

// The single sprites as the car's stage table gives them: picture, position (in the named parent
// where it has one), z-order. Arrays and what a sprite does at the start follow in the build.
constexpr frame::Placed kBackground{"scc_bg.jpg", layout::kCenter, -1};
constexpr frame::Placed kToolBar{"scc_bar.png", layout::kCenter, 1};
constexpr frame::Placed kCar{"scc_car.png", layout::kCenter, 1};
constexpr frame::Placed kBonnet{"scc_bonet_close.png", {170, 383}, 2};
constexpr frame::Placed kShovel{"scc_shovel.png", kToolSlot[1], 9};             // hidden
constexpr frame::Placed kBrush{"scc_brush.png", kToolSlot[4], 11};              // hidden
constexpr frame::Placed kBatteryPopup{"ssc_popUpbg.png", layout::kCenter, 48};  // scale 0
constexpr frame::Placed kBattery{"scc_batery.png", {320, 548}, 49};             // in batteryPopup
constexpr frame::Placed kBuffer{"scc_buffer.png", kBufferHome, 51};             // hidden
constexpr frame::Placed kDustbinFront{"scc_dustbin.png", {kDustbinHome.x - 700, kDustbinHome.y}, 9};
constexpr frame::Placed kDustbinBack{"scc_dustbin_back.png", kDustbinFront.at, 8};
constexpr frame::Placed kLightPopup{"sscs_popUpbg.png", layout::kCenter, 19};      // scale 0
constexpr frame::Placed kLamp{"scc_light.png", kLampOpening, 19};                  // in lightPopup
constexpr frame::Placed kItemDropZone{"scc_pump_1.png", kLampOpening, 19};         // never drawn
constexpr frame::Placed kHeldPump{"scc_pump_1.png", kToolSlot[0], 19};             // hidden
constexpr frame::Placed kDonutOverlay{"ssc_donut_1.png", layout::kCenter, 6};      // hidden
constexpr frame::Placed kSpeakerOverlay{"ssc_speaker_1.png", layout::kCenter, 4};  // hidden
constexpr frame::Placed kDecorFlyer{"ssb_sticker_1.png", layout::kCenter, 6};      // hidden

// Pictures of the numbered sprites: "prefix" + number + ".png".
constexpr const char* kFlatTyrePicture = "scc_tyre_punctured.png";
constexpr const char* kGoodTyrePicture = "scc_tyre.png";
constexpr const char* kToolPrefix = "scc_tool_";
constexpr const char* kDirtPrefix = "scc_dirt_";
constexpr const char* kHandPicture = "c_hand.png";
constexpr const char* kFungusPrefix = "scc_fungus_";
constexpr const char* kArrowPicture = "c_arrow.png";
constexpr const char* kIceCreamPrefix = "scc_icecream_";
constexpr const char* kLightItemPrefix = "scc_item_";
constexpr const char* kTabPrefix = "ssc_btn_";

// Z-orders on the layer (or inside the named parent).
constexpr int kTyreZ = 2, kToolIconZ = 7, kDirtZ = 3, kDirtHandZ = 3, kFungusHandZ = 49;
constexpr int kFungusZ = 50, kPumpArrowZ = 8, kIceCreamZ = 7, kShovelLoadZ = 7, kBinIceCreamZ = 9;
constexpr int kLightItemZ = 55, kTabZ = 3, kDecorButtonZ = 5;
constexpr int kBadgeZ = 20;

// Positions not in the shared tables.
constexpr float kOffLeft = 640;  // the tools wait this far left of their slots
constexpr Vec2 kDirtHandOffset{0, 60};
constexpr Vec2 kFungusHandOffset{30, 60};
constexpr std::array<Vec2, kTyres> kArrowTarget = {{{520, 238}, {270, 238}}};
constexpr Vec2 kShovelLoadAt{40, 83};
constexpr Vec2 kBinIceCreamAt{120, 178};
constexpr std::array<Vec2, kCategories> kTabStart = {{{-550, 648}, {-550, 448}}};
constexpr Vec2 kDecorButtonRaise{0, 20};
constexpr Vec2 kBadgeOffset{25, 20};

// Start looks and recurring motions.
constexpr float kDirtStartScale = 7;
constexpr Vec2 kHandBob{0, -15};
constexpr double kHandBobSeconds = 0.3;
constexpr double kArrowOut = 1.0, kArrowPause = 0.5, kArrowBack = 1.0;
constexpr float kLoadScale = 0.6f;
constexpr float kBadgeScale = 0.7f;

std::string numbered(const char* prefix, int n) {
  return prefix + std::to_string(n) + ".png";
}

std::string numberedName(const char* name, int n) {
  return name + std::to_string(n);
}

}  // namespace

Scene_CarCleanup::Scene_CarCleanup() : MiniGameScene(kFrame) {}

void Scene_CarCleanup::buildContent() {
  buildCar();
  buildTools();
  buildPopups();
  buildDecorations();
}

void Scene_CarCleanup::buildCar() {
  auto sprite = [this](const std::string& picture, Vec2 at, int z, const std::string& name) {
    return frame::place(this, picture, at, z, name);
  };
  background = frame::place(this, kBackground, "background");
  toolBar = frame::place(this, kToolBar, "toolBar");
  car = frame::place(this, kCar, "car");
  bonnet = frame::place(this, kBonnet, "bonnet");
  // Tyre B first, as the car's art is layered.
  for (int t : {1, 0}) {
    const std::string letter = t == 0 ? "A" : "B";
    flatTyre[t] = sprite(kFlatTyrePicture, kTyrePos[t], kTyreZ, "flatTyre" + letter);
    tyreBox[t] = box(flatTyre[t]);
    goodTyre[t] = sprite(kGoodTyrePicture, kTyrePos[t], kTyreZ, "goodTyre" + letter);
    goodTyre[t]->setOpacity(0);
  }
}

void Scene_CarCleanup::buildTools() {
  for (int n = 0; n < kTools; ++n) {
    toolIcon[n] = add(Sprite::create(numbered(kToolPrefix, n + 1)), kToolIconZ,
                      numberedName("toolIcon", n + 1));
    toolIcon[n]->setPosition(kToolSlot[n] - Vec2{kOffLeft, 0});
  }
  for (int n = 0; n < kDirtSpots; ++n) {
    dirt[n] = frame::place(this, numbered(kDirtPrefix, n + 1), kDirtPos[n], kDirtZ,
                           numberedName("dirt", n + 1));
    dirt[n]->setOpacity(0);
    dirt[n]->setScale(kDirtStartScale);
  }
  for (int n = 0; n < kDirtSpots; ++n) {
    dirtHand[n] = frame::place(this, kHandPicture, kDirtPos[n] + kDirtHandOffset, kDirtHandZ,
                               numberedName("dirtHand", n + 1));
    dirtHand[n]->setVisible(false);
    dirtHand[n]->run(motions::bob(kHandBob, kHandBobSeconds));
  }
  shovel = frame::place(this, kShovel, "shovel");
  shovel->setVisible(false);
  brush = frame::place(this, kBrush, "brush");
  brush->setVisible(false);
}

void Scene_CarCleanup::buildPopups() {
  batteryPopup = frame::place(this, kBatteryPopup, "batteryPopup");
  batteryPopup->setScale(0);
  battery = frame::place(batteryPopup, kBattery, "battery");
  for (int n = 0; n < kFungusSpots; ++n) {
    fungusHand[n] = frame::place(this, kHandPicture, kFungusPos[n] + kFungusHandOffset,
                                 kFungusHandZ, numberedName("fungusHand", n + 1));
    fungusHand[n]->setVisible(false);
    fungusHand[n]->run(motions::bob(kHandBob, kHandBobSeconds));
  }
  for (int n = 0; n < kFungusSpots; ++n) {
    fungus[n] = add(Sprite::create(numbered(kFungusPrefix, n + 1)), kFungusZ,
                    numberedName("fungus", n + 1));
    fungus[n]->setPosition(kFungusPos[n]);
    fungus[n]->setVisible(false);
  }
  buffer = frame::place(this, kBuffer, "buffer");
  buffer->setVisible(false);

  for (int n = 0; n < kTyres; ++n) {
    pumpArrow[n] = frame::place(this, kArrowPicture, kToolSlot[0], kPumpArrowZ,
                                numberedName("pumpArrow", n + 1));
    pumpArrow[n]->setVisible(false);
    pumpArrow[n]->run(engine::forever(engine::seq(engine::moveTo(kArrowOut, kArrowTarget[n]),
                                                  engine::delay(kArrowPause),
                                                  engine::moveTo(kArrowBack, kToolSlot[0]))));
  }
  for (int n = 0; n < kIceCreams; ++n) {
    iceCream[n] = add(Sprite::create(numbered(kIceCreamPrefix, n + 1)), kIceCreamZ,
                      numberedName("iceCream", n + 1));
    iceCream[n]->setPosition(kIceCreamPos[n]);
  }
  for (int n = 0; n < kIceCreams; ++n) {
    shovelLoad[n] = shovel->add(Sprite::create(numbered(kIceCreamPrefix, n + 1)), kShovelLoadZ,
                                numberedName("shovelLoad", n + 1));
    shovelLoad[n]->setPosition(kShovelLoadAt);
    shovelLoad[n]->setVisible(false);
    shovelLoad[n]->setScale(kLoadScale);
  }
  for (int n = 0; n < kIceCreams; ++n) {
    binIceCream[n] = add(Sprite::create(numbered(kIceCreamPrefix, n + 1)), kBinIceCreamZ,
                         numberedName("binIceCream", n + 1));
    binIceCream[n]->setPosition(kBinIceCreamAt);
    binIceCream[n]->setVisible(false);
    binIceCream[n]->setScale(kLoadScale);
  }
  dustbinFront = frame::place(this, kDustbinFront, "dustbinFront");
  dustbinBack = frame::place(this, kDustbinBack, "dustbinBack");

  lightPopup = frame::place(this, kLightPopup, "lightPopup");
  lightPopup->setScale(0);
  lamp = frame::place(lightPopup, kLamp, "lamp");
  for (int n = 0; n < kLightItems; ++n) {
    lightItem[n] = add(Sprite::create(numbered(kLightItemPrefix, n + 1)), kLightItemZ,
                       numberedName("lightItem", n + 1));
    lightItem[n]->setPosition(kLampOpening);
    lightItem[n]->setVisible(false);
  }
  itemDropZone = frame::place(this, kItemDropZone, "itemDropZone");
  itemDropZone->setOpacity(0);
  heldPump = frame::place(this, kHeldPump, "heldPump");
  heldPump->setVisible(false);
}

void Scene_CarCleanup::buildDecorations() {
  for (auto [sprite, row, name] : {std::tuple{&donutOverlay, &kDonutOverlay, "donutOverlay"},
                                   std::tuple{&speakerOverlay, &kSpeakerOverlay, "speakerOverlay"},
                                   std::tuple{&decorFlyer, &kDecorFlyer, "decorFlyer"}}) {
    *sprite = frame::place(this, *row, name);
    (*sprite)->setVisible(false);
  }
  for (int c = 0; c < kCategories; ++c) {
    decorTab[c] = frame::place(this, numbered(kTabPrefix, c + 1), kTabStart[c], kTabZ,
                               numberedName("decorTab", c + 1));
  }
  for (int c = 0; c < kCategories; ++c) {
    for (int i = 0; i < kDecorItems; ++i) {
      const std::string row = std::to_string(c + 1) + "_" + std::to_string(i + 1);
      decorButton[c][i] = add(Sprite::create(std::string(kTabPrefix) + row + ".png"), kDecorButtonZ,
                              "decorButton" + row);
      decorButton[c][i]->setPosition(kDecorButtonPos[i] + kDecorButtonRaise);
      decorButton[c][i]->setVisible(false);
    }
  }
  for (int c = 0; c < kCategories; ++c)
    for (int j = 0; j < kLockedItems; ++j) {
      const int item = j + frame::kFirstLockedItem;
      videoBadge[c][j] = miniStore()->addBadge(
          c + 1, item, kDecorButtonPos[item - 1] + kBadgeOffset, kBadgeScale, kBadgeZ);
    }
}

void Scene_CarCleanup::story() {
  auto arrival = [this] { dirtArrival(); };
  // The four dirt spots 0.3 s apart, and a last wait of 0.3 s.
  auto dirtStep = [this, arrival] {
    run(frame::beats({{0.3, arrival}, {0.3, arrival}, {0.3, arrival}, {0.3, arrival}, {0.3}}));
  };
  // The dirt step at once; an empty step 1.6 s later; the tool step 1.0 s after that.
  run(frame::beats({{0, dirtStep}, {1.6}, {1.0, [this] { toolStep(); }}}));
}

void Scene_CarCleanup::dirtArrival() {
  ++introCount;
  if (introCount < 0 || introCount >= kDirtSpots) return;
  dirt[introCount]->run(
      engine::together(engine::seq(engine::scaleTo(0.4, 1.0f), engine::call([] {
                                     motions::play(motions::kPopUpSound);
                                     motions::play("m_btn.mp3");
                                   }),
                                   engine::scaleTo(0.1, 0.9f), engine::scaleTo(0.1, 1.0f),
                                   engine::scaleTo(0.1, 1.0f)),
                       engine::fadeIn(0.75)));
}

void Scene_CarCleanup::toolStep() {
  const frame::Entrance toolsIn[] = {{toolBar, 0.3, layout::kCenter},
                                     {toolIcon[0], 0.6, kToolSlot[0]},
                                     {toolIcon[1], 0.9, kToolSlot[1]},
                                     {toolIcon[2], 1.2, kToolSlot[2]},
                                     {toolIcon[3], 1.5, kToolSlot[3]},
                                     {toolIcon[4], 1.8, kToolSlot[4], [this] { introFinished(); }}};
  frame::enter(toolsIn);
}

void Scene_CarCleanup::introFinished() {
  decorEnabled = true;
  // A pump already on tyre A needs no hint towards it.
  if (!tyreAReached) pumpArrow[0]->setVisible(true);
}
