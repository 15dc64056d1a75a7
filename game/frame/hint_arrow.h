// The hint arrow over a spot that a tool must reach (snack counter, room, skateboard): the arrow
// picture turned to point down, at 0.7, bobbing for ever.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"
#include "game/frame/placed.h"

namespace frame {

// Adds row's arrow to parent under the debug name, turned to -180 at scale 0.7, moving by bob and
// back, 0.3 s each way, for ever. It shows as placed: a hint that waits hides it.
engine::Sprite* placeHintArrow(engine::Node* parent, const Placed& row, engine::Vec2 bob,
                               const std::string& name);

}  // namespace frame
