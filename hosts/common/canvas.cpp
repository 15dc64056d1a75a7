/*
 * Scans alpha bytes row by row, stopping at the first below 255; a picture without pixels passes.
 */
#include "hosts/common/canvas.h"

namespace host {

bool allOpaque(const Pixels& pixels) {
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint8_t* p = pixels.rgba + std::size_t(y) * pixels.stride;
    for (int x = 0; x < pixels.width; ++x)
      if (p[std::size_t(x) * 4 + 3] != 255) return false;
  }
  return true;
}

}  // namespace host
