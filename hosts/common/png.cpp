#include "hosts/common/png.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace host {
namespace {

constexpr int kRgb = 3;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Keeps libpng's message for the caller instead of printing it, and unwinds by longjmp as
// libpng requires.
void onError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// Writes the frame through png; false when libpng gave up (its message is then kept).
bool encode(png_structp png, png_infop info, std::FILE* file, const raster::Target& frame,
            std::uint8_t* row) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Drawn frames are flat colour and smooth gradients: the left-neighbour filter with run-length
  // coding packs them nearly as well as the slow settings, at a fraction of the time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    const raster::Pixel* src = frame.row(y);
    std::uint8_t* out = row;
    for (int x = 0; x < frame.width; ++x, out += kRgb) {
      out[0] = std::uint8_t(src[x] >> 16), out[1] = std::uint8_t(src[x] >> 8);
      out[2] = std::uint8_t(src[x]);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool writePng(const raster::Target& frame, const std::string& path, std::string& error) {
  if (frame.width <= 0 || frame.height <= 0) {
    error = "nothing to write to " + path;
    return false;
  }
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
    return false;
  }
  std::string message;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // One row at a time: a shot's PNG never needs a second copy of the frame.
  std::vector<std::uint8_t> row(std::size_t(frame.width) * kRgb);
  bool written = info && encode(png, info, file.get(), frame, row.data());
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  if (written && std::fflush(file.get()) != 0) written = false, message = std::strerror(errno);
  if (!written) {
    error = "cannot write " + path + (message.empty() ? "" : ": " + message);
    return false;
  }
  return true;
}

}  // namespace host
