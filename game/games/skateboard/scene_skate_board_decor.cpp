// The skateboard's decoration: two tabs open a row of six designs or stickers; a free or owned
// item flies onto the board, a locked one is offered through the mini coin store. The done
// button sends the tabs and the shelf bar away and brings the level-complete board.
#include <string>

#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/frame/mini_store.h"
#include "game/frame/side_bar.h"
#include "game/games/skateboard/scene_skate_board.h"

using engine::Vec2;
using namespace skate;

namespace {

// Category 0 repaints the board, category 1 puts a sticker on it.
constexpr std::array<const char*, kCategories> kItemPrefix = {"ssb_skate_board_", "ssb_sticker_"};
constexpr std::array<double, kCategories> kFlight = {1.0, 0.5};
constexpr Vec2 kAppliedSparkle{420, 548};

constexpr std::array<Vec2, kCategories> kTabOut = {{{-550, 878}, {-550, 758}}};

std::string picture(int c, int item) {
  return kItemPrefix[c] + std::to_string(item) + ".png";
}

}  // namespace

// --- Touch began, after the repair rules: the category rule, then the item rule.

void Scene_SkateBoard::decorTouch(Vec2 p) {
  if (donePressed) return;  // the board is on its way; nothing more goes on the skateboard
  if (int c = decorRows.tapTab(p, driverDone); c >= 0) {
    currentIndex = c;
    itemPanel->setVisible(true);
    return;
  }
  // currentIndex also counts spots and screws of the repair: only an opened row takes items.
  if (int item = decorRows.tapItem(p, currentIndex, [this](int c, int i) { flyIn(c, i); }))
    storeItem = item - 1;
}

void Scene_SkateBoard::flyIn(int c, int item) {
  (c == 0 ? chosenDesign : chosenSticker) = item - 1;
  frame::DecorRows::flyIn(decorFlyer, kDecorButtonPos[item - 1], layout::kCenter, kFlight[c],
                          picture(c, item), [this, c] { applyDecoration(c); });
}

void Scene_SkateBoard::applyDecoration(int c) {
  decorFlyer->setVisible(false);
  engine::Sprite* target = c == 0 ? board : sticker;
  target->setVisible(true);
  sparkle(kAppliedSparkle, kSparkStep);
  Animations::changetexture(target, picture(c, (c == 0 ? chosenDesign : chosenSticker) + 1));
  (c == 0 ? designApplied : stickerApplied) = true;
  // A flight that lands after the done button keeps the scene closing: no tabs, no done button.
  if (donePressed) return;
  itemPanel->setVisible(false);
  decorRows.closeRows();
  if (designApplied && stickerApplied) doneButton->setVisible(true);
}

// --- The done button: the closing sequence and the level-complete board.

void Scene_SkateBoard::doneButtonPressed() {
  busy = true;  // never cleared again: no tap rule fires after this
  // An open row or store pop-up must not stay under the level-complete board.
  decorEnabled = false;
  itemPanel->setVisible(false);
  decorRows.shutRows();
  miniStore()->storePopup->setVisible(false);

  auto tab = [this] { frame::slideNext(tabsHidden, decorTab, kTabOut); };
  // A pause, the two tabs leave 0.3 s apart, then the shelf bar and the board.
  shelfBar->run(frame::sideBarClosing({{1.0}, {0.3, tab}, {0.3, tab}, {0.3}},
                                      [this] { showLevelComplete(); }));
}
