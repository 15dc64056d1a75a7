// Where frames are drawn: the one contract every host's drawing side implements (the host's own
// rasterizer on memory rows, an SDL renderer, WebGL). It names no platform type.
//
// Units: output pixels, origin at the top left corner of the output, x right, y down. Texture
// positions run 0..1 over a picture, (0, 0) at its top left texel's corner. Colours are 8-bit
// channels, not premultiplied; alpha 255 is opaque.
//
// Lifetimes: an Image belongs to the canvas that made it and is drawn only on that canvas; it must
// be released before the canvas is. The pixels passed to Canvas::image are copied: the caller may
// free them when the call returns. A canvas draws on one thread, the one that made it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace host {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A rectangle of output pixels: its top left corner and its size.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

enum class Blend {
  Alpha,  // over what is there, by the picture's alpha
  Add,    // light added to what is there
};

// A corner of a quad: output position and texture position.
struct Corner {
  float x, y;
  float u, v;
};

// A parallelogram of a picture: corners in order around it (the picture's bottom left, bottom
// right, top right, top left), every texel multiplied by color.
struct Quad {
  Corner corners[4];
  Color color;
};

// Rows of straight-alpha RGBA bytes (R first in memory), top row first; stride in bytes. Not
// owned: a view of pixels someone else keeps.
struct Pixels {
  const std::uint8_t* rgba = nullptr;
  int width = 0, height = 0;
  std::size_t stride = 0;
};

// A picture a canvas can draw.
class Image {
 public:
  virtual ~Image() = default;
  int width() const { return width_; }
  int height() const { return height_; }
  // Every texel has alpha 255, so what the image covers does not show through (false when the
  // canvas does not know).
  bool opaque() const { return opaque_; }

 protected:
  Image(int w, int h, bool opaque = false) : width_(w), height_(h), opaque_(opaque) {}
  void setOpaque(bool opaque) { opaque_ = opaque; }

 private:
  int width_, height_;
  bool opaque_;
};

// True when every pixel has alpha 255.
bool allOpaque(const Pixels& pixels);

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Output size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // A drawable copy of the pixels; null when it cannot be made (empty pixels, no memory).
  virtual std::unique_ptr<Image> image(const Pixels& pixels) = 0;
  // Sets every output pixel to an opaque colour (alpha ignored).
  virtual void clear(Color color) = 0;
  // Draws count quads of one image, in order; image was made by this canvas.
  virtual void draw(const Image& image, Blend blend, const Quad* quads, std::size_t count) = 0;
  // Blends a colour over an area of the output (null: all of it).
  virtual void fill(const Rect* area, Color color) = 0;
  // Carries out everything drawn so far (before the output is read or shown).
  virtual void flush() {}
};

}  // namespace host
