// The particle trail under the finger: it jumps to each touch, starts afresh with a new touch,
// follows the finger while it is on and stops when the finger lifts.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "game/frame/placed.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace frame {

// Adds the trail's particle system (row.picture) at row.z, stopped at row.at.
engine::ParticleSystem* placeTrail(engine::Node* parent, const Placed& row,
                                   const std::string& name);
// Touch began: the trail moves to p and, unless `on` already, starts and sets `on`.
void trailDown(engine::ParticleSystem* trail, bool& on, engine::Vec2 p);
// Touch moved: a trail that is on follows the finger.
void trailFollow(engine::ParticleSystem* trail, bool on, engine::Vec2 p);
// Touch ended: a trail that is on stops and `on` clears.
void trailUp(engine::ParticleSystem* trail, bool& on);

}  // namespace frame
