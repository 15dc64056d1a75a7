// The car cleanup's build and intro: every sprite in drawing-build order, then the dirt spots
// flying on and the tools sliding in.
#include <string>
#include <tuple>

#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/frame/mini_store.h"
#include "game/frame/numbered.h"
#include "game/frame/placed.h"
#include "game/frame/script.h"
#include "game/games/car/scene_car_cleanup.h"

using engine::Sprite;
using engine::Vec2;
using frame::numbered;
using frame::numberedName;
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

// The stage table in build order: picture, position (inside the named parent where it has one),
// z-order. A numbered row (n = 1, 2, ...) gives the prefix of "prefix" + n + ".png" unless it
// names one picture for all, and where its position table is named, the offset from that
// table's entry n. What a sprite does at the start follows in the build.
constexpr struct {
  frame::Placed background{"scc_bg.jpg", layout::kCenter, -1};
  frame::Placed toolBar{"scc_bar.png", layout::kCenter, 1};
  frame::Placed car{"scc_car.png", layout::kCenter, 1};
  frame::Placed bonnet{"scc_bonet_close.png", {170, 383}, 2};
  frame::Placed flatTyre{"scc_tyre_punctured.png", {}, 2};  // kTyrePos
  frame::Placed goodTyre{"scc_tyre.png", {}, 2};            // kTyrePos
  frame::Placed toolIcon{"scc_tool_", {-640, 0}, 7};        // kToolSlot: off screen to the left
  frame::Placed dirt{"scc_dirt_", {}, 3};                   // kDirtPos
  frame::Placed dirtHand{"c_hand.png", {0, 60}, 3};         // kDirtPos
  frame::Placed shovel{"scc_shovel.png", kToolSlot[1], 9};
  frame::Placed brush{"scc_brush.png", kToolSlot[4], 11};
  frame::Placed batteryPopup{"ssc_popUpbg.png", layout::kCenter, 48};
  frame::Placed battery{"scc_batery.png", layout::kCenter, 49};  // in batteryPopup
  frame::Placed fungusHand{"c_hand.png", {30, 60}, 49};          // kFungusPos
  frame::Placed fungus{"scc_fungus_", {}, 50};                   // kFungusPos
  frame::Placed buffer{"scc_buffer.png", kBufferHome, 51};
  frame::Placed pumpArrow{"c_arrow.png", kToolSlot[0], 8};
  frame::Placed iceCream{"scc_icecream_", {}, 7};          // kIceCreamPos
  frame::Placed shovelLoad{"scc_icecream_", {40, 83}, 7};  // in the shovel
  frame::Placed binIceCream{"scc_icecream_", {120, 178}, 9};
  frame::Placed dustbinFront{"scc_dustbin.png", {kDustbinHome.x - 700, kDustbinHome.y}, 9};
  frame::Placed dustbinBack{"scc_dustbin_back.png", {kDustbinHome.x - 700, kDustbinHome.y}, 8};
  frame::Placed lightPopup{"sscs_popUpbg.png", layout::kCenter, 19};
  frame::Placed lamp{"scc_light.png", kLampOpening, 19};  // in lightPopup
  frame::Placed lightItem{"scc_item_", kLampOpening, 55};
  frame::Placed itemDropZone{"scc_pump_1.png", kLampOpening, 19};
  frame::Placed heldPump{"scc_pump_1.png", kToolSlot[0], 19};
  frame::Placed donutOverlay{"ssc_donut_1.png", layout::kCenter, 6};
  frame::Placed speakerOverlay{"ssc_speaker_1.png", layout::kCenter, 4};
  frame::Placed decorFlyer{"ssb_sticker_1.png", layout::kCenter, 6};
  frame::Placed decorTab{"ssc_btn_", {}, 3};  // decorTabAt
  std::array<Vec2, kCategories> decorTabAt{{{-550, 648}, {-550, 448}}};
  frame::Placed decorButton{"ssc_btn_", {0, 20}, 5};      // "ssc_btn_<c>_<i>.png"; kDecorButtonPos
  frame::Placed videoBadge{"c_video.png", {25, 20}, 20};  // built by the store; kDecorButtonPos
} kStage{};

// The stage table's "at start" column: first looks, and the motions the build starts.
constexpr struct {
  float dirtScale = 7;
  Vec2 handBob{0, -15};  // the dirt and fungus hands, 0.3 s each way, forever
  double handBobSeconds = 0.3;
  std::array<Vec2, kTyres> arrowTarget{{{520, 238}, {270, 238}}};  // out and back, forever
  double arrowOut = 1.0, arrowPause = 0.5, arrowBack = 1.0;
  float loadScale = 0.6f;  // the ice creams in the shovel and in the bin
  float badgeScale = 0.7f;
} kStart{};

// A hidden hand over a spot, bobbing until its step shows it.
Sprite* hand(engine::Node* layer, const frame::Placed& row, Vec2 spot, const std::string& name) {
  Sprite* h = frame::place(layer, row.picture, spot + row.at, row.z, name);
  h->setVisible(false);
  h->run(motions::bob(kStart.handBob, kStart.handBobSeconds));
  return h;
}

// A hidden ice cream n, small, in the shovel or in the bin.
Sprite* load(engine::Node* parent, const frame::Placed& row, int n, const std::string& name) {
  Sprite* l = frame::place(parent, numbered(row.picture, n + 1), row.at, row.z, name);
  l->setVisible(false);
  l->setScale(kStart.loadScale);
  return l;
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
  background = frame::place(this, kStage.background, "background");
  toolBar = frame::place(this, kStage.toolBar, "toolBar");
  car = frame::place(this, kStage.car, "car");
  bonnet = frame::place(this, kStage.bonnet, "bonnet");
  // Tyre B first, as the car's art is layered.
  for (int t : {1, 0}) {
    const std::string letter = t == 0 ? "A" : "B";
    flatTyre[t] = frame::place(this, kStage.flatTyre.picture, kTyrePos[t], kStage.flatTyre.z,
                               "flatTyre" + letter);
    tyreBox[t] = box(flatTyre[t]);
    goodTyre[t] = frame::place(this, kStage.goodTyre.picture, kTyrePos[t], kStage.goodTyre.z,
                               "goodTyre" + letter);
    goodTyre[t]->setOpacity(0);
  }
}

void Scene_CarCleanup::buildTools() {
  for (int n = 0; n < kTools; ++n)
    toolIcon[n] = frame::placeNumbered(this, kStage.toolIcon, n + 1, kToolSlot[n], "toolIcon");
  for (int n = 0; n < kDirtSpots; ++n) {
    dirt[n] = frame::placeNumbered(this, kStage.dirt, n + 1, kDirtPos[n], "dirt");
    dirt[n]->setOpacity(0);
    dirt[n]->setScale(kStart.dirtScale);
  }
  for (int n = 0; n < kDirtSpots; ++n)
    dirtHand[n] = hand(this, kStage.dirtHand, kDirtPos[n], numberedName("dirtHand", n + 1));
  shovel = frame::placeHidden(this, kStage.shovel, "shovel");
  brush = frame::placeHidden(this, kStage.brush, "brush");
}

void Scene_CarCleanup::buildPopups() {
  batteryPopup = frame::place(this, kStage.batteryPopup, "batteryPopup");
  batteryPopup->setScale(0);
  battery = frame::place(batteryPopup, kStage.battery, "battery");
  for (int n = 0; n < kFungusSpots; ++n)
    fungusHand[n] = hand(this, kStage.fungusHand, kFungusPos[n], numberedName("fungusHand", n + 1));
  for (int n = 0; n < kFungusSpots; ++n) {
    fungus[n] = frame::placeNumbered(this, kStage.fungus, n + 1, kFungusPos[n], "fungus");
    fungus[n]->setVisible(false);
  }
  buffer = frame::placeHidden(this, kStage.buffer, "buffer");

  for (int n = 0; n < kTyres; ++n) {
    pumpArrow[n] = frame::placeHidden(this, kStage.pumpArrow, numberedName("pumpArrow", n + 1));
    pumpArrow[n]->run(engine::forever(engine::seq(
        engine::moveTo(kStart.arrowOut, kStart.arrowTarget[n]), engine::delay(kStart.arrowPause),
        engine::moveTo(kStart.arrowBack, kStage.pumpArrow.at))));
  }
  for (int n = 0; n < kIceCreams; ++n)
    iceCream[n] = frame::placeNumbered(this, kStage.iceCream, n + 1, kIceCreamPos[n], "iceCream");
  for (int n = 0; n < kIceCreams; ++n)
    shovelLoad[n] = load(shovel, kStage.shovelLoad, n, numberedName("shovelLoad", n + 1));
  for (int n = 0; n < kIceCreams; ++n)
    binIceCream[n] = load(this, kStage.binIceCream, n, numberedName("binIceCream", n + 1));
  dustbinFront = frame::place(this, kStage.dustbinFront, "dustbinFront");
  dustbinBack = frame::place(this, kStage.dustbinBack, "dustbinBack");

  lightPopup = frame::place(this, kStage.lightPopup, "lightPopup");
  lightPopup->setScale(0);
  lamp = frame::place(lightPopup, kStage.lamp, "lamp");
  for (int n = 0; n < kLightItems; ++n)
    lightItem[n] = frame::placeHidden(this,
                                      {numbered(kStage.lightItem.picture, n + 1).c_str(),
                                       kStage.lightItem.at, kStage.lightItem.z},
                                      numberedName("lightItem", n + 1));
  itemDropZone = frame::place(this, kStage.itemDropZone, "itemDropZone");
  itemDropZone->setOpacity(0);
  heldPump = frame::placeHidden(this, kStage.heldPump, "heldPump");
}

void Scene_CarCleanup::buildDecorations() {
  donutOverlay = frame::placeHidden(this, kStage.donutOverlay, "donutOverlay");
  speakerOverlay = frame::placeHidden(this, kStage.speakerOverlay, "speakerOverlay");
  decorFlyer = frame::placeHidden(this, kStage.decorFlyer, "decorFlyer");
  for (int c = 0; c < kCategories; ++c)
    decorTab[c] =
        frame::placeNumbered(this, kStage.decorTab, c + 1, kStage.decorTabAt[c], "decorTab");
  for (int c = 0; c < kCategories; ++c) {
    for (int i = 0; i < kDecorItems; ++i) {
      const std::string row = std::to_string(c + 1) + "_" + std::to_string(i + 1);
      decorButton[c][i] =
          frame::placeHidden(this,
                             {(kStage.decorButton.picture + row + ".png").c_str(),
                              kDecorButtonPos[i] + kStage.decorButton.at, kStage.decorButton.z},
                             "decorButton" + row);
    }
  }
  for (int c = 0; c < kCategories; ++c)
    for (int j = 0; j < kLockedItems; ++j) {
      const int item = j + frame::kFirstLockedItem;
      videoBadge[c][j] =
          miniStore()->addBadge(c + 1, item, kDecorButtonPos[item - 1] + kStage.videoBadge.at,
                                kStart.badgeScale, kStage.videoBadge.z);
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
