// The side bar of the two dress-up games with an intro (skateboard, bouquet): it comes in from
// the left with a sideways bump, its buttons follow one at a time, and at the closing the buttons
// and the bar leave again.
#pragma once

#include <span>

#include "engine/geometry.h"
#include "engine/motion.h"

namespace engine {
class Sprite;
}

namespace frame {

// To the centre in 0.4 s, by (30, 0) and back in 0.1 s each, then a rest of 0.5 s.
engine::ActionPtr sideBarIn();
// Back off the screen to the left in 0.4 s.
engine::ActionPtr sideBarOut();
// Counts `moved` up (from -1) and slides that button of row to its place: 0.4 s there, by (0, 20)
// and back in 0.1 s each, then "m_btn.mp3". Past the last button nothing moves.
void slideNext(int& moved, std::span<engine::Sprite* const> row,
               std::span<const engine::Vec2> places);

}  // namespace frame
