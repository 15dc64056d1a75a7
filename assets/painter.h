// Paints one placeholder picture: its look, its colour and its own name, so a person can tell
// on screen which file is where.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/manifest.h"

namespace placeholder {

// Straight (not premultiplied) RGBA pixels, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The picture a manifest row describes.
Image paintPicture(const PictureEntry& entry);

}  // namespace placeholder
