// The canvas contract on SDL: an SDL renderer (a window with a GPU), and the host's rasterizer on
// an SDL surface (a window without one).
#pragma once

#include <SDL.h>

#include <memory>

#include "hosts/common/canvas.h"

namespace desktop {

// The canvas of an SDL renderer: quads become textured triangles (SDL_RenderGeometry).
std::unique_ptr<host::Canvas> makeRendererCanvas(SDL_Renderer* renderer);
// The host's rasterizer writing into a 32-bit surface of SDL_PIXELFORMAT_ARGB8888 or RGB888
// (ARGB or XRGB) that needs no locking; null for another surface. The surface must outlive the
// canvas.
std::unique_ptr<host::Canvas> makeSurfaceCanvas(SDL_Surface* target);

}  // namespace desktop
