// One row of a stage table as the rules give it: a sprite's picture, its position and its
// z-order; and the one way a scene adds such a sprite.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"  // callers go on with the sprite they get back

namespace engine {
class ParticleSystem;
}

namespace frame {

struct Placed {
  const char* picture;
  engine::Vec2 at;
  int z;
};

// Adds a sprite of picture to parent at z under the debug name, and puts it at `at`.
engine::Sprite* place(engine::Node* parent, const std::string& picture, engine::Vec2 at, int z,
                      const std::string& name);
engine::Sprite* place(engine::Node* parent, const Placed& row, const std::string& name);
// The same for a sprite that waits hidden until its step shows it.
engine::Sprite* placeHidden(engine::Node* parent, const Placed& row, const std::string& name);
// A particle system of row.picture (its .plist) at row.at, emission stopped until a step starts
// it.
engine::ParticleSystem* placeStopped(engine::Node* parent, const Placed& row,
                                     const std::string& name);

}  // namespace frame
