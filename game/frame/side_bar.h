// The side bar of the two dress-up games with an intro (skateboard, bouquet): it comes in from
// the left with a sideways bump, its buttons follow one at a time, and at the closing the buttons
// and the bar leave again.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>

#include "engine/geometry.h"
#include "engine/motion.h"
#include "game/frame/script.h"

namespace engine {
class Sprite;
}

namespace frame {

// The intro, run on the bar: to the centre in 0.4 s, by (30, 0) and back in 0.1 s each, a rest
// of 0.5 s, then the rows.
engine::ActionPtr sideBarIntro(std::initializer_list<Beat> rows);
// The closing, run on the bar: the rows, back off the screen to the left in 0.4 s, then done.
engine::ActionPtr sideBarClosing(std::initializer_list<Beat> rows, std::function<void()> done);
// Counts `moved` up (from -1) and slides that button of row to its place: 0.4 s there, by (0, 20)
// and back in 0.1 s each, then "m_btn.mp3". Past the last button nothing moves.
void slideNext(int& moved, std::span<engine::Sprite* const> row,
               std::span<const engine::Vec2> places);

}  // namespace frame
