// Draws an engine frame onto a canvas: the scene the director shows, stretched from the design
// area over the whole output (x and y apart, y up), then the black of a fade.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "hosts/common/canvas.h"
#include "hosts/common/occlusion.h"
#include "hosts/common/picture_store.h"
#include "hosts/common/text_images.h"

namespace engine {
class Engine;
class Node;
class Sprite;
class Label;
class Button;
class ProgressBar;
class ParticleSystem;
}  // namespace engine

namespace host {

class FontLibrary;

class FrameRenderer {
 public:
  FrameRenderer(Canvas& canvas, FontLibrary& fonts);
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Clears the output and draws the current frame of the engine; the caller presents it.
  void draw(engine::Engine& engine);
  // Draws one node tree over what is there, pictures from assetRoot, design area of size design.
  void drawTree(const engine::Node& root, const std::string& assetRoot, engine::Size design);
  // Draws text centred at an output point (the host's own overlays); height in output pixels.
  void drawText(const std::string& text, float x, float y, float height, Color color);

  Canvas& canvas() { return canvas_; }
  PictureStore& pictures() { return pictures_; }
  TextImages& texts() { return texts_; }

 private:
  // A rectangle of a node's own space with its texture positions.
  struct Local {
    float x, y;
    float u, v;
  };
  void walk(const engine::Node& node, const engine::Affine& parentToOutput);
  void drawSelf(const engine::Node& node, const engine::Affine& toOutput);
  void drawSprite(const engine::Sprite& s, const engine::Affine& t);
  void drawButton(const engine::Button& b, const engine::Affine& t);
  void drawLabel(const engine::Label& l, const engine::Affine& t);
  void drawProgress(const engine::ProgressBar& p, const engine::Affine& t);
  void drawParticles(const engine::ParticleSystem& p, const engine::Affine& t);
  const Image* particleImage(const engine::ParticleSystem& p);
  // Queues a quad (corners: bottom left, bottom right, top right, top left of node space) of an
  // image, or of a picture decoded only if the quad turns out to show.
  void quad(const Image* image, const std::string* picture, Blend blend, const engine::Affine& t,
            const Local (&corners)[4], Color color);
  // Paints what is queued, bottom up, leaving out what opaque pictures above hide.
  void flush();
  void paint(const Image* image, Blend blend);

  Canvas& canvas_;
  FontLibrary& fonts_;
  PictureStore pictures_;
  TextImages texts_;
  std::string root_;
  float outputScaleY_ = 1;  // output pixels per design point, vertically
  struct Item {
    const Image* image;          // null until the picture is wanted
    const std::string* picture;  // the picture to decode then (sprites, bars)
    Blend blend;
    bool shown;
    Quad quad;
  };
  std::vector<Item> items_;  // the quads queued, in drawing order
  Occlusion occlusion_;
  std::vector<Quad> batch_;  // consecutive quads of one image and blend, drawn in one call
};

// The affine map from design points to output pixels (exact fit, y flipped).
engine::Affine designToOutput(engine::Size design, int outputWidth, int outputHeight);

}  // namespace host
