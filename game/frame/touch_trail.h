// The particle trail under the finger (placed stopped with frame::placeStopped): it jumps to each
// touch, starts afresh with a new touch, follows the finger while it is on and stops when the
// finger lifts.
#pragma once

#include "engine/geometry.h"

namespace engine {
class ParticleSystem;
}

namespace frame {

// Touch began: the trail moves to p and, unless `on` already, starts and sets `on`.
void trailDown(engine::ParticleSystem* trail, bool& on, engine::Vec2 p);
// Touch moved: a trail that is on follows the finger.
void trailFollow(engine::ParticleSystem* trail, bool on, engine::Vec2 p);
// Touch ended: a trail that is on stops and `on` clears.
void trailUp(engine::ParticleSystem* trail, bool& on);

}  // namespace frame
