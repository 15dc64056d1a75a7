/*
 * Applies the tab and item rules to sprites and flags that the game owns, so those arrays must
 * outlive this object. A tab tap hides everything and opens its row a frame later; an item tap
 * then goes to the flight or the store, and closeRows brings the tabs back. The scene's busy flag
 * keeps the two rules from overlapping.
 */
#include "game/frame/decor_rows.h"

#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/effects/animations.h"
#include "game/frame/mini_game.h"
#include "game/frame/mini_store.h"

namespace frame {

DecorRows::DecorRows(MiniGame& scene, std::span<engine::Sprite* const> tabs,
                     std::span<const DecorRow> rows, std::span<bool> opened, bool& live)
    : scene_(scene), tabs_(tabs), rows_(rows), opened_(opened), live_(live) {}

int DecorRows::tapTab(engine::Vec2 p, bool ready) {
  for (int c = 0; c < int(tabs_.size()); ++c) {
    engine::Sprite* tab = tabs_[c];
    if (!tab->boxIn(&scene_).contains(p) || !ready || !tab->visible() || opened_[c] || scene_.busy)
      continue;
    scene_.busy = true;
    MiniGame::click();
    hideRows();
    // busy can clear before the row opens: the tabs are hidden and no row is open, so neither tap
    // rule matches meanwhile.
    scene_.busy = false;
    scene_.run(engine::seq(engine::delay(0), engine::call([this, c] { open(c); })));
    return c;
  }
  return -1;
}

int DecorRows::tapItem(engine::Vec2 p, int c, const std::function<void(int, int)>& fly) {
  if (c < 0 || c >= int(rows_.size()) || !opened_[c]) return 0;
  int tapped = 0;
  for (int item = 1; item <= kRowItems; ++item) {
    if (!rows_[c][item - 1]->boxIn(&scene_).contains(p) || scene_.busy || !live_) continue;
    MiniGame::click();
    tapped = item;
    // While busy stays set, later rounds of this loop skip their items too.
    scene_.busy = true;
    MiniStore& store = *scene_.miniStore();
    // Rows count from 0 here but from 1 in the store: item 3 of row 0 is rows_[0][2] and is asked
    // for as (1, 3).
    if (store.owned(c + 1, item)) {
      fly(c, item);
    } else if (!store.offer(c + 1, item)) {
      scene_.busy = false;  // nothing opened that could clear it
    }
  }
  return tapped;
}

void DecorRows::open(int c) {
  // Checked here because done may be pressed between the tap and this delayed call.
  if (c < 0 || c >= int(rows_.size()) || scene_.donePressed) return;
  live_ = true;
  scene_.busy = false;
  opened_[c] = true;
  showTabs(false);
  for (engine::Sprite* item : rows_[c]) item->setVisible(true);
  scene_.miniStore()->showBadges(c + 1);  // items 3..6 not owned yet
}

void DecorRows::hideRows() {
  showTabs(false);
  hideItems();
}

void DecorRows::closeRows() {
  live_ = false;
  scene_.busy = false;
  showTabs(true);
  hideItems();
}

// Unlike closeRows, this leaves live_, busy and the tabs as they are.
void DecorRows::shutRows() {
  hideItems();
}

void DecorRows::flyIn(engine::Sprite* flyer, engine::Vec2 from, engine::Vec2 to, double seconds,
                      const std::string& picture, std::function<void()> landed) {
  flyer->setScale(0);
  flyer->setPosition(from);
  flyer->setVisible(true);
  Animations::changetexture(flyer, picture);
  // Move and growth share one duration, so the flyer is full size on arrival, when landed runs.
  flyer->run(
      engine::together(engine::seq(engine::moveTo(seconds, to), engine::call(std::move(landed))),
                       engine::scaleTo(seconds, 1.0f)));
}

void DecorRows::showTabs(bool shown) {
  for (engine::Sprite* tab : tabs_) tab->setVisible(shown);
}

void DecorRows::hideItems() {
  for (std::size_t c = 0; c < rows_.size(); ++c) {
    // Indexed by row, so opened_ needs at least as many entries as rows_.
    opened_[c] = false;
    for (engine::Sprite* item : rows_[c]) item->setVisible(false);
  }
  scene_.miniStore()->hideBadges();
}

}  // namespace frame
