/*
 * Converts pixels both ways between straight RGBA bytes and cairo's 32-bit words, which hold alpha
 * in the top byte and colours multiplied by it. Both directions step through the surface by its
 * stride, since cairo may pad its rows, and build or split whole words, so the machine's byte
 * order does not matter.
 */
#include "assets/cairo_image.h"

#include <algorithm>

namespace art {

// Premultiplied cairo pixels from straight RGBA.
cairo_surface_t* surfaceOf(const placeholder::Image& image) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      const unsigned a = p[3];
      // Adding 127 rounds to nearest: 128 at alpha 128 is (16384 + 127) / 255 = 64.
      auto pre = [a](unsigned v) { return (v * a + 127) / 255; };
      row[x] = a << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

placeholder::Image imageOf(cairo_surface_t* s) {
  cairo_surface_flush(s);
  placeholder::Image image;
  image.width = cairo_image_surface_get_width(s);
  image.height = cairo_image_surface_get_height(s);
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < image.height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      std::uint8_t* o = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      // The reverse, again rounded: 64 at alpha 128 is (16320 + 64) / 128 = 128. Alpha 0 has no
      // colour to recover and would divide by zero, so it gives black.
      auto straight = [a](unsigned v) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a));
      };
      o[0] = straight((p >> 16) & 0xff);
      o[1] = straight((p >> 8) & 0xff);
      o[2] = straight(p & 0xff);
      o[3] = static_cast<std::uint8_t>(a);
    }
  }
  return image;
}

}  // namespace art
