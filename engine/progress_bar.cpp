/*
 * Sizes the node from its picture; percent_ stays as set and is clamped only when fill() reads it.
 */
#include "engine/progress_bar.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

ProgressBar::ProgressBar(std::string_view picture) : picture_(picture) {
  setAnchor({0.5f, 0.5f});
  setContentSize(get().textures().sizeOf(picture_));
}

float ProgressBar::fill() const {
  return std::clamp(percent_ / 100.0f, 0.0f, 1.0f);
}

}  // namespace engine
