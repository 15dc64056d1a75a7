// Numbered sprites: their pictures are a prefix, the number and ".png" ("scc_dirt_" + 3 + ".png"),
// and their debug names the member's name and the number ("dirt3"). Numbers count from 1.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "game/frame/placed.h"

namespace frame {

std::string numbered(const char* prefix, int n);    // "prefix" + n + ".png"
std::string numberedName(const char* name, int n);  // "name" + n

// Sprite n of a numbered stage row: picture row.picture + n + ".png", at `at` (its entry in the
// row's position table) + row.at, z row.z, debug name name + n.
engine::Sprite* placeNumbered(engine::Node* parent, const Placed& row, int n, engine::Vec2 at,
                              const char* name);

}  // namespace frame
