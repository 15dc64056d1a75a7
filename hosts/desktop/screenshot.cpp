/*
 * Draws the engine's current frame into an SDL surface in memory and can save it as a PNG.
 * renderToPng relies on renderFrame for the picture, and both report a failure through error.
 */
#include "hosts/desktop/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/engine.h"
#include "hosts/desktop/canvas.h"
#include "hosts/desktop/fonts.h"
#include "hosts/desktop/frame_renderer.h"

namespace desktop {
namespace {

constexpr int kMaxSide = 16384;  // refuse sizes no picture of a phone screen needs

}  // namespace

// Defined here because the header only forward-declares SDL_Surface.
void SurfaceDeleter::operator()(SDL_Surface* s) const {
  SDL_FreeSurface(s);
}

SurfacePtr renderFrame(engine::Engine& engine, int width, int height, std::string& error) {
  // Checked before anything is allocated; a side of 16384 still passes, 16385 does not.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "bad picture size " + std::to_string(width) + "x" + std::to_string(height);
    return nullptr;
  }
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    error = std::string("cannot make a picture surface: ") + SDL_GetError();
    return nullptr;
  }
  // Canvas, pictures and fonts live for this one picture, so nothing stale carries over.
  std::unique_ptr<Canvas> canvas = makeSurfaceCanvas(surface.get());
  FontLibrary fonts(engine.textures().root());
  FrameRenderer frame(*canvas, fonts);
  frame.draw(engine);
  // Ownership moves to the caller, so the pixels outlive the canvas, which is destroyed on return.
  return surface;
}

bool renderToPng(engine::Engine& engine, const std::string& path, std::string& error, int width,
                 int height) {
  // Stays on after the call, even when drawing or saving fails.
  engine.setSimulateParticles(true);
  SurfacePtr surface = renderFrame(engine, width, height, error);
  if (!surface) return false;
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace desktop
