// SDL's software renderer draws turned, blended triangles about ten times slower than a frame may
// take; this canvas keeps a busy scene within a few milliseconds on one core.
#include "hosts/common/raster_canvas.h"

#include <algorithm>

#include "hosts/common/rasterizer.h"

namespace host {
namespace {

using raster::Pixel;
using raster::PixelImage;

class RasterCanvas final : public Canvas {
 public:
  explicit RasterCanvas(const raster::Target& target) : target_(target) {}

  int width() const override { return target_.width; }
  int height() const override { return target_.height; }

  std::unique_ptr<Image> image(const Pixels& pixels) override {
    return PixelImage::fromPixels(pixels);
  }

  // The clear waits for the first drawing: a full-screen opaque background makes it needless.
  void clear(Color c) override {
    clearPending_ = true;
    clearColour_ = 0xFF000000u | (Pixel(c.r) << 16) | (Pixel(c.g) << 8) | c.b;
  }

  void flush() override { clearNow(); }

  void fill(const Rect* area, Color c) override {
    clearNow();
    if (c.a == 0) return;
    // The colour premultiplied by its alpha, blended like a texel.
    const Pixel colour =
        raster::premultiplied((Pixel(c.a) << 24) | (Pixel(c.r) << 16) | (Pixel(c.g) << 8) | c.b);
    raster::fillRect(target_, area ? *area : Rect{0, 0, target_.width, target_.height}, colour);
  }

  void draw(const Image& image, Blend blend, const Quad* quads, std::size_t count) override {
    const auto& img = static_cast<const PixelImage&>(image);
    if (clearPending_ && count > 0 && raster::coversTarget(target_, img, blend, quads[0])) {
      clearPending_ = false;
    }
    clearNow();
    for (std::size_t i = 0; i < count; ++i) raster::drawQuad(target_, img, blend, quads[i]);
  }

 private:
  void clearNow() {
    if (!clearPending_) return;
    clearPending_ = false;
    for (int y = 0; y < target_.height; ++y)
      std::fill_n(target_.row(y), target_.width, clearColour_);
  }

  raster::Target target_;
  bool clearPending_ = false;
  Pixel clearColour_ = 0xFF000000u;
};

}  // namespace

std::unique_ptr<Canvas> makeRasterCanvas(const raster::Target& target) {
  if (!target.pixels || target.width <= 0 || target.height <= 0 ||
      target.stride < std::size_t(target.width)) {
    return nullptr;
  }
  return std::make_unique<RasterCanvas>(target);
}

}  // namespace host
