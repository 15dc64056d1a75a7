#include "hosts/common/png.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace host {
namespace {

constexpr int kRgb = 3;

}  // namespace

bool writePng(const raster::Target& frame, const std::string& path, std::string& error) {
  if (frame.width <= 0 || frame.height <= 0) {
    error = "nothing to write to " + path;
    return false;
  }
  std::vector<std::uint8_t> rgb(std::size_t(frame.width) * std::size_t(frame.height) * kRgb);
  std::uint8_t* out = rgb.data();
  for (int y = 0; y < frame.height; ++y) {
    const raster::Pixel* row = frame.row(y);
    for (int x = 0; x < frame.width; ++x, out += kRgb) {
      out[0] = std::uint8_t(row[x] >> 16), out[1] = std::uint8_t(row[x] >> 8);
      out[2] = std::uint8_t(row[x]);
    }
  }
  errno = 0;
  if (!stbi_write_png(path.c_str(), frame.width, frame.height, kRgb, rgb.data(),
                      frame.width * kRgb)) {
    error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
    return false;
  }
  return true;
}

}  // namespace host
