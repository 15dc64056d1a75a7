/*
 * Wraps the pixels of a suitable SDL surface, without copying them, in the host's rasterizer
 * canvas.
 */
#include "hosts/common/raster_canvas.h"
#include "hosts/desktop/sdl_canvas.h"

namespace desktop {

std::unique_ptr<host::Canvas> makeSurfaceCanvas(SDL_Surface* target) {
  using host::raster::Pixel;
  if (!target || SDL_MUSTLOCK(target) ||
      (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
       target->format->format != SDL_PIXELFORMAT_RGB888) ||
      target->pitch % int(sizeof(Pixel)) != 0) {
    return nullptr;
  }
  // SDL's pitch counts bytes but the rasterizer wants pixels per row, hence the divisibility check
  // above.
  return host::makeRasterCanvas({static_cast<Pixel*>(target->pixels),
                                 std::size_t(target->pitch) / sizeof(Pixel), target->w, target->h});
}

}  // namespace desktop
