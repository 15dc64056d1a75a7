// The canvas of the host's own rasterizer on a 32-bit ARGB (or XRGB) surface. SDL's software
// renderer draws turned, blended triangles about ten times slower than a frame may take; this
// one keeps a busy scene within a few milliseconds on one core.
#include <algorithm>

#include "hosts/desktop/canvas.h"
#include "hosts/desktop/rasterizer.h"

namespace desktop {
namespace {

using raster::Pixel;
using raster::PixelImage;

class SurfaceCanvas final : public Canvas {
 public:
  explicit SurfaceCanvas(SDL_Surface* target) : surface_(target) {}

  int width() const override { return surface_->w; }
  int height() const override { return surface_->h; }

  std::unique_ptr<Image> image(SDL_Surface* surface) override {
    return PixelImage::fromSurface(surface);
  }

  // The clear waits for the first drawing: a full-screen opaque background makes it needless.
  void clear(SDL_Color c) override {
    clearPending_ = true;
    clearColour_ = 0xFF000000u | (Pixel(c.r) << 16) | (Pixel(c.g) << 8) | c.b;
  }

  void flush() override { clearNow(); }

  void fill(const SDL_Rect* area, SDL_Color c) override {
    clearNow();
    if (c.a == 0) return;
    // The colour premultiplied by its alpha, blended like a texel.
    const Pixel colour =
        raster::premultiplied((Pixel(c.a) << 24) | (Pixel(c.r) << 16) | (Pixel(c.g) << 8) | c.b);
    Locked lock(surface_);
    raster::fillRect(target(), area ? *area : SDL_Rect{0, 0, surface_->w, surface_->h}, colour);
  }

  void draw(const Image& image, Blend blend, const Quad* quads, std::size_t count) override {
    const auto& img = static_cast<const PixelImage&>(image);
    const raster::Target t = target();
    if (clearPending_ && count > 0 && raster::coversTarget(t, img, blend, quads[0])) {
      clearPending_ = false;
    }
    clearNow();
    Locked lock(surface_);
    for (std::size_t i = 0; i < count; ++i) raster::drawQuad(t, img, blend, quads[i]);
  }

 private:
  // Keeps a surface that needs it locked while pixels are written.
  struct Locked {
    explicit Locked(SDL_Surface* s) : s(s) {
      if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    }
    ~Locked() {
      if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }
    SDL_Surface* s;
  };

  void clearNow() {
    if (!clearPending_) return;
    clearPending_ = false;
    Locked lock(surface_);
    const raster::Target t = target();
    for (int y = 0; y < t.height; ++y) std::fill_n(t.row(y), t.width, clearColour_);
  }

  raster::Target target() const {
    return {static_cast<Pixel*>(surface_->pixels), std::size_t(surface_->pitch) / sizeof(Pixel),
            surface_->w, surface_->h};
  }

  SDL_Surface* surface_;
  bool clearPending_ = false;
  Pixel clearColour_ = 0xFF000000u;
};

}  // namespace

std::unique_ptr<Canvas> makeSurfaceCanvas(SDL_Surface* target) {
  if (!target ||
      (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
       target->format->format != SDL_PIXELFORMAT_RGB888) ||
      target->pitch % int(sizeof(Pixel)) != 0) {
    return nullptr;
  }
  return std::make_unique<SurfaceCanvas>(target);
}

}  // namespace desktop
