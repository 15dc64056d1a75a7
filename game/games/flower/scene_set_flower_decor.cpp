// The bouquet's decoration: two category buttons open rows of hearts and cards; a tapped item
// flies into the bouquet, a locked one is offered in the mini coin store.
#include <string>

#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/animations.h"
#include "game/frame/mini_store.h"
#include "game/games/flower/scene_set_flower.h"

namespace {

using engine::Vec2;
using namespace flower;

// What a placed item of each category looks like, which sprite and flags it sets, how long its
// flight takes and where the sparkle greets it: category 1 hearts, category 2 cards.
struct Placement {
  const char* prefix;  // + item + ".png"
  engine::Sprite* Scene_SetFlower::*sprite;
  int Scene_SetFlower::*chosen;
  bool Scene_SetFlower::*placed;
  double flight;
  Vec2 sparkle;
};
constexpr Placement kPlacement[kCategories] = {
    {"ssf_heart_",
     &Scene_SetFlower::heartSprite,
     &Scene_SetFlower::chosenHeart,
     &Scene_SetFlower::heartPlaced,
     1.0,
     {220, 798}},
    {"ssf_card_",
     &Scene_SetFlower::cardSprite,
     &Scene_SetFlower::chosenCard,
     &Scene_SetFlower::cardPlaced,
     0.5,
     {290, 618}},
};

std::string placedPicture(int c, int item) {
  return kPlacement[c].prefix + std::to_string(item) + ".png";
}

}  // namespace

void Scene_SetFlower::categoryRule(Vec2 p) {
  if (int c = decorRows.tapTab(p, knotDone); c >= 0) {
    currentIndex = c;
    itemPanel->setVisible(true);
  }
}

void Scene_SetFlower::itemRule(Vec2 p) {
  // currentIndex also counts the germs: only an opened row takes items. busy stays set until a
  // store button clears it; the row stays open.
  if (int item = decorRows.tapItem(p, currentIndex, [this](int c, int j) { flyIn(c, j); }))
    storeItem = item - 1;
}

void Scene_SetFlower::flyIn(int c, int item) {
  this->*kPlacement[c].chosen = item - 1;
  frame::DecorRows::flyIn(flyingPiece, itemPos[item - 1], layout::kCenter, kPlacement[c].flight,
                          placedPicture(c, item), [this, c] { landed(c); });
}

void Scene_SetFlower::landed(int c) {
  const Placement& row = kPlacement[c];
  engine::Sprite* placed = this->*row.sprite;
  flyingPiece->setVisible(false);
  placed->setVisible(true);
  sparkle(row.sparkle, kSparkleRange);
  Animations::changetexture(placed, placedPicture(c, this->*row.chosen + 1));
  this->*row.placed = true;
  closeDecoration();
}

void Scene_SetFlower::closeDecoration() {
  itemPanel->setVisible(false);
  decorRows.closeRows();
  // A piece that lands after the done button is placed, but the closing keeps busy and the
  // done button stays away: pressing it twice would run the closing twice.
  if (donePressed) {
    busy = true;
    return;
  }
  if (heartPlaced && cardPlaced) doneButton->setVisible(true);
}
