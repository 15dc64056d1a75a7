// Where frames are drawn: one small contract with two sides, an SDL renderer (a window) and the
// host's own rasterizer on a memory surface (screenshots, and windows without a GPU renderer).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

namespace desktop {

enum class Blend {
  Alpha,  // over what is there, by the picture's alpha
  Add,    // light added to what is there
};

// A corner of a quad: output pixels (origin top left, y down) and texture position (0..1).
struct Corner {
  float x, y;
  float u, v;
};

// A parallelogram of a picture: corners in order around it (the picture's bottom left, bottom
// right, top right, top left), every texel multiplied by color.
struct Quad {
  Corner corners[4];
  SDL_Color color;
};

// A picture the canvas can draw; made by the canvas from a surface.
class Image {
 public:
  virtual ~Image() = default;
  int width() const { return width_; }
  int height() const { return height_; }

 protected:
  Image(int w, int h) : width_(w), height_(h) {}

 private:
  int width_, height_;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Output size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // A drawable copy of a surface of any format; null when it cannot be made.
  virtual std::unique_ptr<Image> image(SDL_Surface* surface) = 0;
  // Sets every output pixel to an opaque colour.
  virtual void clear(SDL_Color color) = 0;
  // Draws count quads of one image.
  virtual void draw(const Image& image, Blend blend, const Quad* quads, std::size_t count) = 0;
  // Blends a colour over an area of the output (null: all of it).
  virtual void fill(const SDL_Rect* area, SDL_Color color) = 0;
  // Carries out everything drawn so far.
  virtual void flush() {}
};

// The canvas of an SDL renderer: quads become textured triangles (SDL_RenderGeometry).
std::unique_ptr<Canvas> makeRendererCanvas(SDL_Renderer* renderer);
// The host's rasterizer writing into a 32-bit surface of SDL_PIXELFORMAT_ARGB8888 or RGB888
// (ARGB or XRGB); null for another format. The surface must outlive the canvas.
std::unique_ptr<Canvas> makeSurfaceCanvas(SDL_Surface* target);

}  // namespace desktop
