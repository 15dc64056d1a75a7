// The car cleanup's build and intro: every sprite in drawing-build order, then the dirt spots
// flying on and the tools sliding in.
#include <string>

#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/frame/mini_store.h"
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

// Pictures ("prefix" + number + ".png" for the numbered ones).
constexpr const char* kBackgroundPicture = "scc_bg.jpg";
constexpr const char* kToolBarPicture = "scc_bar.png";
constexpr const char* kCarPicture = "scc_car.png";
constexpr const char* kBonnetPicture = "scc_bonet_close.png";
constexpr const char* kFlatTyrePicture = "scc_tyre_punctured.png";
constexpr const char* kGoodTyrePicture = "scc_tyre.png";
constexpr const char* kToolPrefix = "scc_tool_";
constexpr const char* kDirtPrefix = "scc_dirt_";
constexpr const char* kHandPicture = "c_hand.png";
constexpr const char* kShovelPicture = "scc_shovel.png";
constexpr const char* kBrushPicture = "scc_brush.png";
constexpr const char* kBatteryPopupPicture = "ssc_popUpbg.png";
constexpr const char* kBatteryPicture = "scc_batery.png";
constexpr const char* kFungusPrefix = "scc_fungus_";
constexpr const char* kBufferPicture = "scc_buffer.png";
constexpr const char* kArrowPicture = "c_arrow.png";
constexpr const char* kIceCreamPrefix = "scc_icecream_";
constexpr const char* kDustbinFrontPicture = "scc_dustbin.png";
constexpr const char* kDustbinBackPicture = "scc_dustbin_back.png";
constexpr const char* kLightPopupPicture = "sscs_popUpbg.png";
constexpr const char* kLampPicture = "scc_light.png";
constexpr const char* kLightItemPrefix = "scc_item_";
constexpr const char* kPumpPicture = "scc_pump_1.png";
constexpr const char* kDonutFirst = "ssc_donut_1.png";
constexpr const char* kSpeakerFirst = "ssc_speaker_1.png";
constexpr const char* kFlyerFirst = "ssb_sticker_1.png";
constexpr const char* kTabPrefix = "ssc_btn_";

// Z-orders on the layer (or inside the named parent).
constexpr int kBackgroundZ = -1, kToolBarZ = 1, kCarZ = 1, kBonnetZ = 2, kTyreZ = 2;
constexpr int kToolIconZ = 7, kDirtZ = 3, kDirtHandZ = 3, kShovelZ = 9, kBrushZ = 11;
constexpr int kBatteryPopupZ = 48, kBatteryZ = 49, kFungusHandZ = 49, kFungusZ = 50;
constexpr int kBufferZ = 51, kPumpArrowZ = 8, kIceCreamZ = 7, kShovelLoadZ = 7;
constexpr int kBinIceCreamZ = 9, kDustbinFrontZ = 9, kDustbinBackZ = 8;
constexpr int kLightPopupZ = 19, kLampZ = 19, kLightItemZ = 55, kDropZoneZ = 19, kHeldPumpZ = 19;
constexpr int kDonutZ = 6, kSpeakerZ = 4, kFlyerZ = 6, kTabZ = 3, kDecorButtonZ = 5;
constexpr int kBadgeZ = 20;

// Positions not in the shared tables.
constexpr Vec2 kBonnetAt{170, 383};
constexpr float kOffLeft = 640;  // the tools wait this far left of their slots
constexpr Vec2 kDirtHandOffset{0, 60};
constexpr Vec2 kFungusHandOffset{30, 60};
constexpr Vec2 kBufferHome{320, 498};
constexpr Vec2 kBatteryInPopup{320, 548};
constexpr Vec2 kLampInPopup{320, 748};
constexpr Vec2 kLightItemStart{320, 748};
constexpr Vec2 kDropZoneAt{320, 748};
constexpr std::array<Vec2, kTyres> kArrowTarget = {{{520, 238}, {270, 238}}};
constexpr Vec2 kShovelLoadAt{40, 83};
constexpr Vec2 kBinIceCreamAt{120, 178};
constexpr Vec2 kDustbinStart{kDustbinHome.x - 700, kDustbinHome.y};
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

// The intro.
constexpr double kDirtStepLength = 1.6, kEmptyStepLength = 1.0;
constexpr double kDirtInterval = 0.3;  // between the dirt spots, and after the last
constexpr double kDirtShrink = 0.4, kDirtSettle = 0.1, kDirtFade = 0.75;
constexpr float kDirtDip = 0.9f;
constexpr double kBarWait = 0.3, kToolWaitBase = 0.3, kToolWaitEach = 0.3, kSlideSeconds = 0.4;
constexpr const char* kBtnSound = "m_btn.mp3";

std::string numbered(const char* prefix, int n) {
  return prefix + std::to_string(n) + ".png";
}

std::string numberedName(const char* name, int n) {
  return name + std::to_string(n);
}

}  // namespace

Scene_CarCleanup::Scene_CarCleanup() : MiniGameScene(kFrame) {}

int Scene_CarCleanup::itemState(int category, int item) const {
  return miniStore()->value(category, item);
}

void Scene_CarCleanup::buildContent() {
  buildCar();
  buildTools();
  buildPopups();
  buildDecorations();
}

void Scene_CarCleanup::buildCar() {
  auto sprite = [this](const std::string& picture, Vec2 at, int z, const std::string& name) {
    Sprite* s = add(Sprite::create(picture), z, name);
    s->setPosition(at);
    return s;
  };
  background = sprite(kBackgroundPicture, layout::kCenter, kBackgroundZ, "background");
  toolBar = sprite(kToolBarPicture, layout::kCenter, kToolBarZ, "toolBar");
  car = sprite(kCarPicture, layout::kCenter, kCarZ, "car");
  bonnet = sprite(kBonnetPicture, kBonnetAt, kBonnetZ, "bonnet");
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
    dirt[n] =
        add(Sprite::create(numbered(kDirtPrefix, n + 1)), kDirtZ, numberedName("dirt", n + 1));
    dirt[n]->setPosition(kDirtPos[n]);
    dirt[n]->setOpacity(0);
    dirt[n]->setScale(kDirtStartScale);
  }
  for (int n = 0; n < kDirtSpots; ++n) {
    dirtHand[n] = add(Sprite::create(kHandPicture), kDirtHandZ, numberedName("dirtHand", n + 1));
    dirtHand[n]->setPosition(kDirtPos[n] + kDirtHandOffset);
    dirtHand[n]->setVisible(false);
    dirtHand[n]->run(motions::bob(kHandBob, kHandBobSeconds));
  }
  shovel = add(Sprite::create(kShovelPicture), kShovelZ, "shovel");
  shovel->setPosition(kToolSlot[1]);
  shovel->setVisible(false);
  brush = add(Sprite::create(kBrushPicture), kBrushZ, "brush");
  brush->setPosition(kToolSlot[4]);
  brush->setVisible(false);
}

void Scene_CarCleanup::buildPopups() {
  batteryPopup = add(Sprite::create(kBatteryPopupPicture), kBatteryPopupZ, "batteryPopup");
  batteryPopup->setPosition(layout::kCenter);
  batteryPopup->setScale(0);
  battery = batteryPopup->add(Sprite::create(kBatteryPicture), kBatteryZ, "battery");
  battery->setPosition(kBatteryInPopup);
  for (int n = 0; n < kFungusSpots; ++n) {
    fungusHand[n] =
        add(Sprite::create(kHandPicture), kFungusHandZ, numberedName("fungusHand", n + 1));
    fungusHand[n]->setPosition(kFungusPos[n] + kFungusHandOffset);
    fungusHand[n]->setVisible(false);
    fungusHand[n]->run(motions::bob(kHandBob, kHandBobSeconds));
  }
  for (int n = 0; n < kFungusSpots; ++n) {
    fungus[n] = add(Sprite::create(numbered(kFungusPrefix, n + 1)), kFungusZ,
                    numberedName("fungus", n + 1));
    fungus[n]->setPosition(kFungusPos[n]);
    fungus[n]->setVisible(false);
  }
  buffer = add(Sprite::create(kBufferPicture), kBufferZ, "buffer");
  buffer->setPosition(kBufferHome);
  buffer->setVisible(false);

  for (int n = 0; n < kTyres; ++n) {
    pumpArrow[n] =
        add(Sprite::create(kArrowPicture), kPumpArrowZ, numberedName("pumpArrow", n + 1));
    pumpArrow[n]->setPosition(kToolSlot[0]);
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
  dustbinFront = add(Sprite::create(kDustbinFrontPicture), kDustbinFrontZ, "dustbinFront");
  dustbinFront->setPosition(kDustbinStart);
  dustbinBack = add(Sprite::create(kDustbinBackPicture), kDustbinBackZ, "dustbinBack");
  dustbinBack->setPosition(kDustbinStart);

  lightPopup = add(Sprite::create(kLightPopupPicture), kLightPopupZ, "lightPopup");
  lightPopup->setPosition(layout::kCenter);
  lightPopup->setScale(0);
  lamp = lightPopup->add(Sprite::create(kLampPicture), kLampZ, "lamp");
  lamp->setPosition(kLampInPopup);
  for (int n = 0; n < kLightItems; ++n) {
    lightItem[n] = add(Sprite::create(numbered(kLightItemPrefix, n + 1)), kLightItemZ,
                       numberedName("lightItem", n + 1));
    lightItem[n]->setPosition(kLightItemStart);
    lightItem[n]->setVisible(false);
  }
  itemDropZone = add(Sprite::create(kPumpPicture), kDropZoneZ, "itemDropZone");
  itemDropZone->setPosition(kDropZoneAt);
  itemDropZone->setOpacity(0);
  heldPump = add(Sprite::create(kPumpPicture), kHeldPumpZ, "heldPump");
  heldPump->setPosition(kToolSlot[0]);
  heldPump->setVisible(false);
}

void Scene_CarCleanup::buildDecorations() {
  auto hidden = [this](const std::string& picture, int z, const std::string& name) {
    Sprite* s = add(Sprite::create(picture), z, name);
    s->setPosition(layout::kCenter);
    s->setVisible(false);
    return s;
  };
  donutOverlay = hidden(kDonutFirst, kDonutZ, "donutOverlay");
  speakerOverlay = hidden(kSpeakerFirst, kSpeakerZ, "speakerOverlay");
  decorFlyer = hidden(kFlyerFirst, kFlyerZ, "decorFlyer");
  for (int c = 0; c < kCategories; ++c) {
    decorTab[c] =
        add(Sprite::create(numbered(kTabPrefix, c + 1)), kTabZ, numberedName("decorTab", c + 1));
    decorTab[c]->setPosition(kTabStart[c]);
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
  run(engine::seq(engine::call([this] {
                    std::vector<engine::ActionPtr> parts;
                    for (int n = 0; n < kDirtSpots; ++n) {
                      parts.push_back(engine::delay(kDirtInterval));
                      parts.push_back(engine::call([this] { dirtArrival(); }));
                    }
                    parts.push_back(engine::delay(kDirtInterval));
                    run(engine::seq(std::move(parts)));
                  }),
                  engine::delay(kDirtStepLength), engine::call([] {}),
                  engine::delay(kEmptyStepLength), engine::call([this] { toolStep(); })));
}

void Scene_CarCleanup::dirtArrival() {
  ++introCount;
  if (introCount < 0 || introCount >= kDirtSpots) return;
  dirt[introCount]->run(engine::together(
      engine::seq(engine::scaleTo(kDirtShrink, 1.0f), engine::call([] {
                    motions::play(motions::kPopUpSound);
                    motions::play(kBtnSound);
                  }),
                  engine::scaleTo(kDirtSettle, kDirtDip), engine::scaleTo(kDirtSettle, 1.0f),
                  engine::scaleTo(kDirtSettle, 1.0f)),
      engine::fadeIn(kDirtFade)));
}

void Scene_CarCleanup::toolStep() {
  toolBar->run(motions::slideInBounce(kBarWait, layout::kCenter, kSlideSeconds));
  for (int n = 0; n < kTools; ++n) {
    std::function<void()> last;
    if (n == kTools - 1) {
      last = [this] {
        decorEnabled = true;
        // A pump already on tyre A needs no hint towards it.
        if (!tyreAReached) pumpArrow[0]->setVisible(true);
      };
    }
    toolIcon[n]->run(motions::slideInBounce(kToolWaitBase + kToolWaitEach * (n + 1), kToolSlot[n],
                                            kSlideSeconds, kBtnSound, std::move(last)));
  }
}
