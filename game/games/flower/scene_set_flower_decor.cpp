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

constexpr int kHearts = 1, kCards = 2;
constexpr int kSparkleRange = 6;

// What a placed item of each category looks like, how long its flight takes and where the
// sparkle greets it.
struct Placement {
  const char* prefix;  // + item + ".png"
  double flight;
  Vec2 sparkle;
};
constexpr Placement kPlacement[kCategories] = {
    {"ssf_heart_", 1.0, {220, 798}},
    {"ssf_card_", 0.5, {290, 618}},
};

std::string placedPicture(int category, int item) {
  return kPlacement[category - 1].prefix + std::to_string(item) + ".png";
}

}  // namespace

void Scene_SetFlower::categoryRule(Vec2 p) {
  for (int c = 1; c <= kCategories; ++c) {
    engine::Sprite* button = categoryButton[c - 1];
    if (!box(button).contains(p) || categoryOpen[c - 1] || busy || !button->visible() || !knotDone)
      continue;
    busy = true;
    click();
    currentIndex = c;
    itemPanel->setVisible(true);
    // The row opens on the next frame; until then no category counts as open.
    run(engine::seq(engine::delay(0), engine::call([this] { openCategory(); })));
    categoryOpen[c - 1] = true;
    hideRows();
    busy = false;
  }
}

void Scene_SetFlower::hideRows() {
  for (int c = 1; c <= kCategories; ++c) {
    categoryButton[c - 1]->setVisible(false);
    categoryOpen[c - 1] = false;
    for (engine::Sprite* item : itemButton[c - 1]) item->setVisible(false);
  }
  miniStore()->hideBadges();
}

void Scene_SetFlower::openCategory() {
  if (donePressed) return;
  itemsLive = true;
  busy = false;
  categoryOpen[currentIndex - 1] = true;
  for (engine::Sprite* button : categoryButton) button->setVisible(false);
  for (engine::Sprite* item : itemButton[currentIndex - 1]) item->setVisible(true);
  miniStore()->showBadges(currentIndex);
}

void Scene_SetFlower::itemRule(Vec2 p) {
  if (!itemsLive || currentIndex < kHearts || currentIndex > kCards) return;
  const int c = currentIndex;
  for (int j = 1; j <= kItems; ++j) {
    if (!box(itemButton[c - 1][j - 1]).contains(p) || busy || !itemsLive) continue;
    click();
    storeItem = j;
    busy = true;
    // The store is told the tapped item itself: category c, item j of its row. busy stays set
    // until a store button clears it; the row stays open.
    if (!miniStore()->owned(c, j)) {
      miniStore()->offer(c, j);
      continue;
    }
    flyIn(c, j);
  }
}

void Scene_SetFlower::flyIn(int category, int item) {
  (category == kHearts ? chosenHeart : chosenCard) = item;
  const Placement& how = kPlacement[category - 1];
  flyingPiece->setScale(0);
  flyingPiece->setPosition(itemPos[item - 1]);
  flyingPiece->setVisible(true);
  Animations::changetexture(flyingPiece, placedPicture(category, item));
  flyingPiece->run(engine::together(
      engine::seq(engine::moveTo(how.flight, layout::kCenter), engine::call([this, category] {
                    if (category == kHearts) {
                      heartLanded();
                    } else {
                      cardLanded();
                    }
                  })),
      engine::scaleTo(how.flight, 1.0f)));
}

void Scene_SetFlower::heartLanded() {
  flyingPiece->setVisible(false);
  heartSprite->setVisible(true);
  sparkle(kPlacement[kHearts - 1].sparkle, kSparkleRange);
  Animations::changetexture(heartSprite, placedPicture(kHearts, chosenHeart));
  heartPlaced = true;
  closeDecoration();
}

void Scene_SetFlower::cardLanded() {
  flyingPiece->setVisible(false);
  cardSprite->setVisible(true);
  sparkle(kPlacement[kCards - 1].sparkle, kSparkleRange);
  Animations::changetexture(cardSprite, placedPicture(kCards, chosenCard));
  cardPlaced = true;
  closeDecoration();
}

void Scene_SetFlower::closeDecoration() {
  itemPanel->setVisible(false);
  itemsLive = false;
  hideRows();
  for (engine::Sprite* button : categoryButton) button->setVisible(true);
  // A piece that lands after the done button is placed, but the closing keeps busy and the
  // done button stays away: pressing it twice would run the closing twice.
  if (donePressed) return;
  busy = false;
  if (heartPlaced && cardPlaced) doneButton->setVisible(true);
}
