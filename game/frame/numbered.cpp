/*
 * Builds picture and debug names from a text and a number, and places one sprite of a numbered
 * row, its position being at plus row.at.
 */
#include "game/frame/numbered.h"

namespace frame {

std::string numbered(const char* prefix, int n) {
  return prefix + std::to_string(n) + ".png";
}

std::string numberedName(const char* name, int n) {
  return name + std::to_string(n);
}

engine::Sprite* placeNumbered(engine::Node* parent, const Placed& row, int n, engine::Vec2 at,
                              const char* name) {
  return place(parent, numbered(row.picture, n), at + row.at, row.z, numberedName(name, n));
}

}  // namespace frame
