/*
 * Wraps the caller's beats in the bar's opening and closing moves, and slides in one button per
 * call, with the caller's counter holding the last index moved.
 */
#include "game/frame/side_bar.h"

#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"

namespace frame {

engine::ActionPtr sideBarIntro(std::initializer_list<Beat> rows) {
  return engine::seq(engine::moveTo(0.4, layout::kCenter), motions::bounce({30, 0}, 0.1),
                     engine::delay(0.5), beats(rows));
}

engine::ActionPtr sideBarClosing(std::initializer_list<Beat> rows, std::function<void()> done) {
  return engine::seq(beats(rows), engine::moveTo(0.4, layout::kBarOffLeft),
                     engine::call(std::move(done)));
}

void slideNext(int& moved, std::span<engine::Sprite* const> row,
               std::span<const engine::Vec2> places) {
  // With three buttons, moved goes -1, 0, 1, 2 and then stays at 2. places needs an entry for each
  // button.
  if (moved + 1 >= static_cast<int>(row.size())) return;
  ++moved;
  row[moved]->run(
      motions::slideInBounce(places[moved], motions::Slide().bounceBy({0, 20}, 0.1).soundLast()));
}

}  // namespace frame
