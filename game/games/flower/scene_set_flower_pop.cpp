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
#include "game/frame/decor_rows.h"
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

// The flower choice's own single sprites, in build order after the bouquet: member, picture,
// position, z-order, hidden at build. The panel has the background's z and comes after it:
// over the background, under the bouquet.
using Pop = Scene_SetFlower_pop;
constexpr std::array<Single<Pop>, 3> kSingles = {{
    {&Pop::flowerPanel, "flowerPanel", {"ssfp_pop.png", layout::kCenter, -1}, false},
    {&Pop::bouquetFlower, "bouquetFlower", kBouquetFlower, true},
    {&Pop::flyingPiece, "flyingPiece", kFlyingPiece, true},
}};
// The row: "ssfp_btn_1_" + j + ".png" at its place and the badges over flowers 3..6; a tapped
// flower's flight, and where the sparkle greets it.
constexpr struct {
  int z = 5;
  float scale = 0.7f;
  int badgeZ = 20;
  float badgeScale = 0.5f;
  double flight = 0.5;
  Vec2 sparkle{320, 688};
} kRow{};

}  // namespace

Scene_SetFlower_pop::Scene_SetFlower_pop() : BouquetScene(kFrame) {}

int Scene_SetFlower_pop::itemState(int flower) const {
  return miniStore()->value(kFlowerRow, flower);
}

void Scene_SetFlower_pop::buildContent() {
  placeBouquet();
  placeSingles(kSingles, 1);
  placeRow(itemButton, {"ssfp_btn_1_", kItemButtonLift, kRow.z}, itemPos, "itemButton");
  for (engine::Sprite* b : itemButton) b->setScale(kRow.scale);
  placeBadges(videoBadge, kFlowerRow, itemPos, kRow.badgeScale, kRow.badgeZ);
  miniStore()->showBadges(kFlowerRow);
}

void Scene_SetFlower_pop::onTouchBegan(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  trailDown(p);
  for (int j = 1; j <= kFlowers; ++j) {
    if (!box(itemButton[j - 1]).contains(p)) continue;
    click();
    storeItem = j - 1;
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
  chosenFlower = flower - 1;
  frame::DecorRows::flyIn(flyingPiece, itemPos[flower - 1], layout::kCenter, kRow.flight,
                          flowerPicture(flower), [this] { flowerLands(); });
}

void Scene_SetFlower_pop::flowerLands() {
  flyingPiece->setVisible(false);
  bouquetFlower->setVisible(true);
  sparkle(kRow.sparkle, kSparkleRange);
  engine::get().settings().setInt(kFlowerKey, chosenFlower);
  Animations::changetexture(bouquetFlower, flowerPicture(chosenFlower + 1));
  flowerChosen = true;
  busy = false;
  doneButton->setVisible(true);
}

void Scene_SetFlower_pop::doneButtonPressed() {
  busy = true;
  engine::get().director().popScene();
}
