/*
 * Sizes a node to its picture through the engine's texture cache; an empty name skips the engine
 * lookup.
 */
#include "engine/sprite.h"

#include "engine/engine.h"

namespace engine {

Sprite::Sprite(std::string_view picture) {
  setAnchor({0.5f, 0.5f});
  setPicture(picture);
}

void Sprite::setPicture(std::string_view picture) {
  picture_ = picture;
  setContentSize(picture_.empty() ? Size{} : get().textures().sizeOf(picture_));
}

}  // namespace engine
