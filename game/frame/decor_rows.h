// The decoration rows of the dressing-up games (car, skateboard, bouquet): tabs that each open a
// row of six items; a free or owned item flies onto the stage, a locked one is offered through
// the mini coin store. The game keeps its sprites and flags; the rows work on them through views.
//
//   rows.tapTab(p, repairDone);                    // touch began: the tab rule...
//   rows.tapItem(p, openRow, [this](int c, int item) { flyIn(c, item); });  // ...the item rule
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "engine/geometry.h"

namespace engine {
class Sprite;
}

namespace frame {

class MiniGame;

inline constexpr int kRowItems = 6;  // items in a row: 1 and 2 free, 3..6 locked until bought
using DecorRow = std::array<engine::Sprite*, kRowItems>;

class DecorRows {
 public:
  // tabs[c] opens rows[c]; opened[c] says row c is open; live says an open row takes items.
  DecorRows(MiniGame& scene, std::span<engine::Sprite* const> tabs, std::span<const DecorRow> rows,
            std::span<bool> opened, bool& live);

  // The tab rule: a visible tab of a closed row under p, nothing busy and the game `ready`:
  // click, hide every row, and open the tab's row on the next frame (so this touch cannot also
  // pick one of its items). Returns the tab's category (0-based), or -1.
  int tapTab(engine::Vec2 p, bool ready);
  // The item rule for the open row c: an item under p while the row is live and nothing is busy
  // plays the click and sets busy; a free or owned item goes to fly(c, item), any other is
  // offered through the store. Returns the item tapped (1..6), or 0.
  int tapItem(engine::Vec2 p, int c, const std::function<void(int c, int item)>& fly);

  // Opens row c: its items and their badges show, the tabs hide, busy clears. Nothing opens once
  // the done button has been pressed.
  void open(int c);
  // Every tab, row and badge hidden; no row open.
  void hideRows();
  // After a placement: the rows close, the tabs come back, nothing is live or busy.
  void closeRows();
  // The finish: the rows close and their badges hide; the tabs stay for their exit.
  void shutRows();

  // The flight of a placed item: the flyer shows the picture at `from`, grows from nothing and
  // moves to `to` in seconds, then landed() runs.
  static void flyIn(engine::Sprite* flyer, engine::Vec2 from, engine::Vec2 to, double seconds,
                    const std::string& picture, std::function<void()> landed);

 private:
  void showTabs(bool shown);
  void hideItems();

  MiniGame& scene_;
  std::span<engine::Sprite* const> tabs_;
  std::span<const DecorRow> rows_;
  std::span<bool> opened_;
  bool& live_;
};

}  // namespace frame
