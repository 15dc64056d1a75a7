// Pixels of the host's rasterizer: premultiplied ARGB pictures, drawing targets and the packed
// channel arithmetic the row kernels share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/common/canvas.h"

namespace host::raster {

using Pixel = std::uint32_t;  // 0xAARRGGBB
inline constexpr Pixel kRedBlue = 0x00FF00FF;

// Rows of 32-bit ARGB (or XRGB) pixels to draw into.
struct Target {
  Pixel* pixels = nullptr;
  std::size_t stride = 0;  // pixels from one row to the next
  int width = 0, height = 0;
  Pixel* row(int y) const { return pixels + std::ptrdiff_t(y) * std::ptrdiff_t(stride); }
};

// A picture in premultiplied ARGB, top row first, framed by a copy of its edge pixels on every
// side, so that filtering anywhere within half a texel of the picture finds its neighbours. Keeps
// one copy of itself resampled to the size it is drawn at, while that size stays the same, and a
// map of its 16 x 16-texel tiles that hold nothing but transparent (all-zero) texels.
class PixelImage final : public Image {
 public:
  // A transparent picture of w x h (to draw into).
  PixelImage(int w, int h, bool opaque);
  // A premultiplied copy of straight-alpha RGBA rows; null when they are empty.
  static std::unique_ptr<PixelImage> fromPixels(const Pixels& pixels);

  std::size_t stride() const { return stride_; }
  // Row y (-1 to height: the frame included), from column -1 on.
  const Pixel* row(int y) const {
    return pixels_.data() + std::ptrdiff_t(y + 1) * std::ptrdiff_t(stride_) + 1;
  }
  Target target() { return {const_cast<Pixel*>(row(0)), stride_, width(), height()}; }
  // Copies the edge pixels into the frame and maps the clear tiles, after drawing into the picture.
  void repeatEdges();
  // True when every texel in columns x0..x1 and rows y0..y1 (inclusive; the frame counts as the
  // edge it repeats) is zero, so filtering there adds nothing. False until the map is made.
  bool clearWithin(int x0, int y0, int x1, int y1) const;
  // True when some tile is clear (pictures hazy all over have none: nothing to look up).
  bool hasClearTiles() const { return hasClearTiles_; }
  // This picture at w x h pixels: itself at its own size; a resampled copy when w x h was also
  // the size asked for last time (a size that changes every frame is not worth a copy).
  const PixelImage& atSize(int w, int h) const;

 private:
  std::size_t stride_;
  std::vector<Pixel> pixels_;  // (w + 2) x (h + 2), the frame included
  int tilesX_ = 0;             // tiles a row of the clear-tile map
  bool hasClearTiles_ = false;
  std::vector<std::uint32_t> usedSums_;  // tiles with a non-zero texel above and left, summed
  mutable std::unique_ptr<PixelImage> level_;
  mutable int askedWidth_ = 0, askedHeight_ = 0;
};

// Channel scale factor 0..256 of an 8-bit value, so that 255 keeps a value whole.
inline std::uint32_t factor(std::uint32_t v) {
  return v + (v >> 7);
}

// Every channel of p times f / 256 (f 0..256).
inline Pixel scaled(Pixel p, std::uint32_t f) {
  const Pixel rb = ((p & kRedBlue) * f >> 8) & kRedBlue;
  const Pixel ag = (((p >> 8) & kRedBlue) * f) & ~kRedBlue;
  return rb | ag;
}

// A straight-alpha pixel with its colour multiplied by its alpha.
inline Pixel premultiplied(Pixel p) {
  const std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  return (scaled(p, factor(a)) & 0x00FFFFFF) | (a << 24);
}

// How a quad's colour changes its texels.
enum class Tint { None, Alpha, Full };

struct TintFactors {
  std::uint32_t a = 256, r = 256, g = 256, b = 256;  // 0..256, colour already times alpha
};

// The tint of a quad colour (white opaque: none).
Tint tintOf(Color c, TintFactors& k);

}  // namespace host::raster
