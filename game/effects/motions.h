// The recurring motions of the scenes, one builder each, parameterised by what the scenes vary.
// Each returns an action to run on the node: node->run(wobble()).
#pragma once

#include <functional>
#include <string>

#include "engine/motion.h"

namespace motions {

// Forever: rotate to +degrees in seconds, then to -degrees in seconds.
engine::ActionPtr wobble(float degrees = 4, double seconds = 0.5);
// Forever: move by offset in seconds, then back by -offset in seconds.
engine::ActionPtr bob(engine::Vec2 offset, double seconds);
// Forever: move by (dx, 0) in seconds, then by (-dx, 0) (the done button's nudge).
engine::ActionPtr nudge(float dx = 10, double seconds = 0.3);
// Move by (0, -depth) in seconds, then by (0, depth) in seconds.
engine::ActionPtr bounce(float depth = 30, double seconds = 0.1);
// Wait, move to target in seconds, play sound (if any), bounce; then call done (if any).
engine::ActionPtr slideInBounce(double wait, engine::Vec2 target, double seconds,
                                const char* sound = "m_btn.mp3",
                                std::function<void()> done = nullptr);
// Grow from 0 at from to full size at the centre, overshooting up by 15 points
// (move to centre in grow, to centre + (0, 15) in 0.2 s, back in settle; scale to 1 in grow).
engine::ActionPtr popUpGrow(engine::Vec2 centre, double grow, double settle);
// Scale down to 0 in seconds, then hide.
engine::ActionPtr popDownShrink(double seconds);
// Plays a one-shot sound effect (an instant action).
engine::ActionPtr sound(const char* file);

}  // namespace motions
