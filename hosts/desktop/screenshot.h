// Headless pictures of an engine frame: SDL's software renderer into a surface, no window and no
// display needed.
#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {
class Engine;
}

namespace desktop {

inline constexpr int kShotWidth = 640;
inline constexpr int kShotHeight = 1096;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The current frame as a width x height surface (32-bit ARGB); null with error set on failure.
SurfacePtr renderFrame(engine::Engine& engine, int width, int height, std::string& error);

// Draws the current frame and writes it to path as PNG. Also switches particle simulation on,
// so frames after the first picture show live particles.
bool renderToPng(engine::Engine& engine, const std::string& path, std::string& error,
                 int width = kShotWidth, int height = kShotHeight);

}  // namespace desktop
