// Headless pictures of engine frames on the host's rasterizer, no window and no display needed.
// One Screenshots keeps its canvas, decoded pictures, fonts and label texts from shot to shot, so
// a shot costs a frame's drawing and a PNG, not a reload of everything.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hosts/common/raster_pixels.h"

namespace engine {
class Engine;
}

namespace host {

class Canvas;
class FontLibrary;
class FrameRenderer;

inline constexpr int kShotWidth = 640;
inline constexpr int kShotHeight = 1096;

class Screenshots {
 public:
  Screenshots();
  ~Screenshots();
  Screenshots(const Screenshots&) = delete;
  Screenshots& operator=(const Screenshots&) = delete;

  // Draws the current frame at width x height; false with error set for a size no screen has.
  // The pixels stay readable through frame() until the next shot.
  bool draw(engine::Engine& engine, int width, int height, std::string& error);
  // The last frame drawn: opaque ARGB rows (empty before the first).
  const raster::Target& frame() const { return target_; }
  // Draws the current frame and writes it to path as PNG. Also switches particle simulation on,
  // so frames after the first picture show live particles.
  bool writePng(engine::Engine& engine, const std::string& path, std::string& error,
                int width = kShotWidth, int height = kShotHeight);

 private:
  std::vector<raster::Pixel> pixels_;
  raster::Target target_;
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<FrameRenderer> renderer_;
};

}  // namespace host
