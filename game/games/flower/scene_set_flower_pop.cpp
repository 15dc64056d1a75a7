#include "game/games/flower/scene_set_flower_pop.h"

#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/animations.h"
#include "game/frame/mini_store.h"

namespace {

using engine::Vec2;
using namespace flower;

constexpr frame::StoreSetup kStore{frame::kCardRows, true, kCoinStart};
constexpr frame::MiniGameConfig kFrame{.form = frame::CompleteForm::B,
                                       .buildMessage = "cacheSlot3",
                                       .donePosition = {120, 998},
                                       .doneMenuZ = 55,
                                       .store = &kStore,
                                       .doneSparkleZ = 50};
constexpr int kFlowerRow = 1;  // the store's only key row ("cards")

constexpr std::array<Vec2, kFlowers> kRowPos = {
    {{80, 298}, {170, 298}, {260, 298}, {350, 298}, {440, 298}, {530, 298}}};

// The flower choice's own panel (the shared sprites are in the tables); "ssfp_btn_1_" + j + ".png"
// are the flowers of the row.
// Same z as the background and added after it: over the background, under the bouquet.
constexpr frame::Placed kFlowerPanel{"ssfp_pop.png", layout::kCenter, -1};
constexpr int kItemButtonZ = 5, kBadgeZ = 20;
constexpr float kItemButtonScale = 0.7f;
constexpr float kBadgeScale = 0.5f;

constexpr double kFlight = 0.5;
constexpr Vec2 kLandingSparkle{320, 688};

}  // namespace

Scene_SetFlower_pop::Scene_SetFlower_pop() : MiniGameScene(kFrame), itemPos(kRowPos) {}

int Scene_SetFlower_pop::itemState(int flower) const {
  return miniStore()->value(kFlowerRow, flower);
}

void Scene_SetFlower_pop::buildContent() {
  background = frame::place(this, kBackground, "background");
  bouquet = frame::place(this, kBouquet, "bouquet");
  leaves = frame::place(this, kLeaves, "leaves");
  flowerPanel = frame::place(this, kFlowerPanel, "flowerPanel");
  bouquetFlower = frame::placeHidden(this, kBouquetFlower, "bouquetFlower");
  flyingPiece = frame::placeHidden(this, kFlyingPiece, "flyingPiece");

  for (int j = 1; j <= kFlowers; ++j) {
    const std::string n = std::to_string(j);
    engine::Sprite* b =
        add(engine::Sprite::create("ssfp_btn_1_" + n + ".png"), kItemButtonZ, "itemButton" + n);
    b->setPosition(itemPos[j - 1] + kItemButtonLift);
    b->setScale(kItemButtonScale);
    itemButton[j - 1] = b;
  }
  for (int j = kFirstLockedItem; j <= kFlowers; ++j)
    videoBadge[j - kFirstLockedItem] =
        miniStore()->addBadge(kFlowerRow, j, itemPos[j - 1] + kBadgeOffset, kBadgeScale, kBadgeZ);
  miniStore()->showBadges(kFlowerRow);
}

void Scene_SetFlower_pop::buildEffects() {
  touchTrail =
      add(engine::ParticleSystem::create(kTouchTrail.picture), kTouchTrail.z, "touchTrail");
  touchTrail->setPosition(kTouchTrail.at);
  touchTrail->stop();
}

void Scene_SetFlower_pop::onTouchBegan(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  touchTrail->setPosition(p);
  if (!touchParticleOn) {
    touchParticleOn = true;
    touchTrail->restart();
  }
  for (int j = 1; j <= kFlowers; ++j) {
    if (!box(itemButton[j - 1]).contains(p)) continue;
    click();
    storeItem = j;
    busy = true;
    // The store is told the tapped flower itself: flower 4 is "cards2".
    if (!miniStore()->owned(kFlowerRow, j)) {
      miniStore()->offer(kFlowerRow, j);
      continue;
    }
    flyIn(j);
  }
}

void Scene_SetFlower_pop::flyIn(int flower) {
  // No guard on a flight under way: a newer tap starts its own flight, and every landing shows
  // the flower tapped last.
  chosenFlower = flower;
  flyingPiece->setScale(0);
  flyingPiece->setPosition(itemPos[flower - 1]);
  flyingPiece->setVisible(true);
  Animations::changetexture(flyingPiece, flowerPicture(flower));
  flyingPiece->run(engine::together(engine::seq(engine::moveTo(kFlight, layout::kCenter),
                                                engine::call([this] { flowerLands(); })),
                                    engine::scaleTo(kFlight, 1.0f)));
}

void Scene_SetFlower_pop::flowerLands() {
  flyingPiece->setVisible(false);
  bouquetFlower->setVisible(true);
  sparkle(kLandingSparkle, kSparkleRange);
  engine::get().settings().setInt(kFlowerKey, chosenFlower - 1);
  Animations::changetexture(bouquetFlower, flowerPicture(chosenFlower));
  flowerChosen = true;
  busy = false;
  doneButton->setVisible(true);
}

void Scene_SetFlower_pop::onTouchMoved(const engine::Touch& touch) {
  if (touchParticleOn) touchTrail->setPosition(touch.location);
}

void Scene_SetFlower_pop::onTouchEnded(const engine::Touch&) {
  if (touchParticleOn) {
    touchTrail->stop();
    touchParticleOn = false;
  }
}

void Scene_SetFlower_pop::doneButtonPressed() {
  busy = true;
  engine::get().director().popScene();
}
