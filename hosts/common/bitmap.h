// A picture in memory the host makes itself (label texts, the particle dot, screenshots read back):
// straight-alpha RGBA rows, top row first.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/canvas.h"

namespace host {

struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, 0) {}
  std::uint8_t* at(int x, int y) { return rgba.data() + (std::size_t(y) * width + x) * 4; }
  Pixels view() const { return {rgba.data(), width, height, std::size_t(width) * 4}; }
};

}  // namespace host
