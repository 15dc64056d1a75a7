/*
 * Turns a node tree into textured quads and paints them in two stages. The walk goes down the
 * tree, multiplying transforms, and each node kind queues its quads in drawing order with corners
 * already in output pixels. A flush then runs over the queue from the top down to drop hidden
 * quads and decode the pictures still needed, and from the bottom up to paint the rest in batches.
 * Queued items hold plain pointers to images and to the nodes' own picture names, so the tree and
 * the cached images must stay as they are until the flush, which ends both drawTree and drawText.
 */
#include "hosts/common/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "hosts/common/fonts.h"

namespace host {
namespace {

// GL_ONE as a particle file's destination blend factor: the particles add light.
constexpr int kGlOne = 1;

// Adding a half before the cast truncates rounds to the nearest value: 127.5 becomes 128, while
// 255 becomes 255.5 and stays 255. The clamp comes first because casting a float outside the
// byte's range is undefined.
std::uint8_t channel(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

Color nodeColor(const engine::Node& n) {
  const engine::Color3 c = n.color();
  return {c.r, c.g, c.b, channel(n.opacity())};
}

}  // namespace

// A 640 x 1096 design on a 1280 x 2192 output gives a = 2, d = -2 and ty = 2192, so design y 0
// lands on the bottom edge at 2192 and y 1096 on the top edge at 0. A design side of zero or less
// falls back to a scale of 1 instead of dividing by it.
engine::Affine designToOutput(engine::Size design, int outputWidth, int outputHeight) {
  engine::Affine t;
  t.a = design.width > 0 ? float(outputWidth) / design.width : 1.0f;
  t.d = design.height > 0 ? -float(outputHeight) / design.height : -1.0f;
  t.ty = float(outputHeight);
  return t;
}

FrameRenderer::FrameRenderer(Canvas& canvas, FontLibrary& fonts)
    : canvas_(canvas), fonts_(fonts), pictures_(canvas), texts_(canvas, fonts) {}

void FrameRenderer::draw(engine::Engine& engine) {
  canvas_.clear({0, 0, 0, 255});
  engine::Director& director = engine.director();
  if (const engine::Scene* scene = director.sceneToDraw()) {
    drawTree(*scene, engine.textures().root(), engine.view().designResolution());
  }
  // Comes after drawTree has flushed its queue, so the black lies over the whole scene. A fade of
  // 0.5 gives alpha 128.
  if (float black = director.fadeBlack(); black > 0) {
    canvas_.fill(nullptr, {0, 0, 0, channel(black * 255.0f)});
  }
  canvas_.flush();
  // The caches may drop images at the end of a frame, so this has to follow the canvas flush.
  texts_.endFrame();
  pictures_.endFrame();
}

void FrameRenderer::drawTree(const engine::Node& root, const std::string& assetRoot,
                             engine::Size design) {
  // Text images made with the old folder's fonts would be wrong for the new one, so they go
  // together with the pictures. The comparison keeps all caches alive while the root stays the
  // same from frame to frame.
  if (assetRoot != root_) {
    root_ = assetRoot;
    pictures_.setRoot(root_);
    texts_.clear();
    fonts_.setRoot(root_);
  }
  const int w = canvas_.width(), h = canvas_.height();
  // Must be set before the walk, since drawLabel picks its glyph size from it.
  outputScaleY_ = design.height > 0 ? float(h) / design.height : 1.0f;
  walk(root, designToOutput(design, w, h));
  flush();
}

void FrameRenderer::drawText(const std::string& text, float x, float y, float height, Color color) {
  // The scale is 1 because the height is already in output pixels, unlike a label's point size.
  const Image* image = texts_.get(text, "", fontPixelSize(height, 1.0f));
  if (!image) return;
  const float w = float(image->width()), h = float(image->height());
  engine::Affine t;
  t.d = -1, t.tx = x - w / 2, t.ty = y + h / 2;  // node space y up, centred on (x, y)
  const Local corners[4] = {{0, 0, 0, 1}, {w, 0, 1, 1}, {w, h, 1, 0}, {0, h, 0, 0}};
  quad(image, nullptr, Blend::Alpha, t, corners, color);
  flush();
}

void FrameRenderer::walk(const engine::Node& node, const engine::Affine& parentToOutput) {
  // Returning here leaves out the whole subtree, not just this node.
  if (!node.visible()) return;
  const engine::Affine toOutput = node.localTransform().then(parentToOutput);
  const std::vector<engine::Node*> children = node.sortedChildren();
  std::size_t i = 0;
  // Children with negative z go under their parent, the others over it. The loop stops at the
  // first z of 0 or more and the second loop carries on from the same i, so this relies on the
  // children being sorted by z.
  for (; i < children.size() && children[i]->z() < 0; ++i) walk(*children[i], toOutput);
  drawSelf(node, toOutput);
  for (; i < children.size(); ++i) walk(*children[i], toOutput);
}

// The casts are unchecked: a node's kind must match its real class.
void FrameRenderer::drawSelf(const engine::Node& node, const engine::Affine& t) {
  switch (node.kind()) {
    case engine::NodeKind::Sprite:
      drawSprite(static_cast<const engine::Sprite&>(node), t);
      break;
    case engine::NodeKind::Button:
      drawButton(static_cast<const engine::Button&>(node), t);
      break;
    case engine::NodeKind::Label:
      drawLabel(static_cast<const engine::Label&>(node), t);
      break;
    case engine::NodeKind::ProgressBar:
      drawProgress(static_cast<const engine::ProgressBar&>(node), t);
      break;
    case engine::NodeKind::Particles:
      drawParticles(static_cast<const engine::ParticleSystem&>(node), t);
      break;
    default:
      break;  // containers draw nothing of their own
  }
}

void FrameRenderer::drawSprite(const engine::Sprite& s, const engine::Affine& t) {
  const engine::Size size = s.contentSize();
  if (size.width <= 0 || size.height <= 0) return;
  // u at x = 0 and x = w; v at y = 0 and y = h (texture rows run down, node space runs up).
  const float u[2] = {s.flipX() ? 1.0f : 0.0f, s.flipX() ? 0.0f : 1.0f};
  // Unflipped, the bottom edge gets v = 1, the last texture row; flipY swaps the two ends.
  const float v[2] = {s.flipY() ? 0.0f : 1.0f, s.flipY() ? 1.0f : 0.0f};
  const Local corners[4] = {{0, 0, u[0], v[0]},
                            {size.width, 0, u[1], v[0]},
                            {size.width, size.height, u[1], v[1]},
                            {0, size.height, u[0], v[1]}};
  // Passes the name rather than an image, so a sprite that turns out to be covered costs no
  // decoding.
  quad(nullptr, &s.picture(), Blend::Alpha, t, corners, nodeColor(s));
}

void FrameRenderer::drawButton(const engine::Button& b, const engine::Affine& t) {
  // Decoded at once, even if the button is hidden later, because the quad's size comes from the
  // image.
  const Image* image = pictures_.picture(b.currentPicture());
  if (!image) return;
  // The picture at its own size from the button's origin: a pressed picture of another size
  // than the normal one is not stretched.
  const float w = float(image->width()), h = float(image->height());
  const Local corners[4] = {{0, 0, 0, 1}, {w, 0, 1, 1}, {w, h, 1, 0}, {0, h, 0, 0}};
  quad(image, nullptr, Blend::Alpha, t, corners, nodeColor(b));
}

void FrameRenderer::drawLabel(const engine::Label& l, const engine::Affine& t) {
  // Written as a negation so that a NaN size is refused too.
  if (l.text().empty() || !(l.pointSize() > 0)) return;
  const int pixelSize = fontPixelSize(l.pointSize(), outputScaleY_);
  const Image* image = texts_.get(l.text(), l.font(), pixelSize);
  if (!image) return;
  // The text at its rendered size, centred on the label's box: where the box was measured
  // approximately (the headless host) the text still sits where the box is.
  const float k = l.pointSize() / float(pixelSize);
  const float w = float(image->width()) * k, h = float(image->height()) * k;
  const engine::Size box = l.contentSize();
  // Text larger than the box gives a negative offset and sticks out equally on both sides.
  const float x0 = (box.width - w) / 2, y0 = (box.height - h) / 2;
  const Local corners[4] = {
      {x0, y0, 0, 1}, {x0 + w, y0, 1, 1}, {x0 + w, y0 + h, 1, 0}, {x0, y0 + h, 0, 0}};
  quad(image, nullptr, Blend::Alpha, t, corners, nodeColor(l));
}

void FrameRenderer::drawProgress(const engine::ProgressBar& p, const engine::Affine& t) {
  const engine::Size size = p.contentSize();
  const float fill = p.fill();
  if (size.width <= 0 || size.height <= 0 || fill <= 0) return;
  // The bar is cropped, not squeezed: with a fill of 0.25 a 200 wide bar draws 50 units showing
  // the left quarter of the picture.
  const float w = size.width * fill;
  const Local corners[4] = {
      {0, 0, 0, 1}, {w, 0, fill, 1}, {w, size.height, fill, 0}, {0, size.height, 0, 0}};
  quad(nullptr, &p.picture(), Blend::Alpha, t, corners, nodeColor(p));
}

// Reads the config without a check, so call it only for a valid system, as drawParticles does.
const Image* FrameRenderer::particleImage(const engine::ParticleSystem& p) {
  const engine::ParticleConfig& c = *p.config();
  const Image* image = nullptr;
  if (!c.textureFileName.empty()) {
    // Beside the particle file first, as editors save them, then at the top of the folder.
    const std::string& file = p.file();
    // For "fx/a.plist" naming "b.png" this tries "fx/b.png", then "b.png".
    const std::size_t slash = file.rfind('/');
    if (slash != std::string::npos) {
      image = pictures_.picture(file.substr(0, slash + 1) + c.textureFileName);
    }
    if (!image) image = pictures_.picture(c.textureFileName);
  }
  if (!image && !c.textureImage.empty()) image = pictures_.fromMemory(p.file(), c.textureImage);
  return image ? image : pictures_.dot();
}

void FrameRenderer::drawParticles(const engine::ParticleSystem& p, const engine::Affine& t) {
  if (!p.valid() || p.particles().empty()) return;
  const Image* image = particleImage(p);
  if (!image) return;
  const Blend blend = p.config()->blendDestination == kGlOne ? Blend::Add : Blend::Alpha;
  const float opacity = p.opacity() / 255.0f;
  for (const engine::Particle& q : p.particles()) {
    if (q.size <= 0) continue;
    const float half = q.size / 2;
    // The minus makes positive angles turn clockwise with y up: at 90 degrees sn is -1, and the
    // point (half, 0) moves to half below the centre.
    const float rad = -q.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = q.rotation == 0 ? 1.0f : std::cos(rad);
    const float sn = q.rotation == 0 ? 0.0f : std::sin(rad);
    auto at = [&](float x, float y, float u, float v) {
      return Local{q.pos.x + x * cs - y * sn, q.pos.y + x * sn + y * cs, u, v};
    };
    const Local corners[4] = {at(-half, -half, 0, 1), at(half, -half, 1, 1), at(half, half, 1, 0),
                              at(-half, half, 0, 0)};
    const Color color{channel(q.color[0] * 255.0f), channel(q.color[1] * 255.0f),
                      channel(q.color[2] * 255.0f), channel(q.color[3] * opacity * 255.0f)};
    quad(image, nullptr, blend, t, corners, color);
  }
}

void FrameRenderer::quad(const Image* image, const std::string* picture, Blend blend,
                         const engine::Affine& t, const Local (&corners)[4], Color color) {
  // Tested before queueing, so a fully transparent picture is not decoded either.
  if (color.a == 0 || (!image && !picture)) return;
  Item item{image, picture, blend, false, {}};
  for (int i = 0; i < 4; ++i) {
    const engine::Vec2 p = t.apply({corners[i].x, corners[i].y});
    item.quad.corners[i] = Corner{p.x, p.y, corners[i].u, corners[i].v};
  }
  item.quad.color = color;
  items_.push_back(item);
}

void FrameRenderer::flush() {
  occlusion_.reset(canvas_.width(), canvas_.height());
  // Top first, so each quad is tested against the occluders above it before its picture is
  // decoded.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (occlusion_.hidden(it->quad)) continue;
    if (!it->image) it->image = pictures_.picture(*it->picture);
    if (!it->image) continue;  // missing or unreadable: nothing to draw
    it->shown = true;
    // Only a quad that lets nothing through may cover others: added light, alpha 254 or a picture
    // with clear texels would still show what is below.
    if (it->blend == Blend::Alpha && it->quad.color.a == 255 && it->image->opaque())
      occlusion_.cover(it->quad);
  }
  const Image* image = nullptr;
  Blend blend = Blend::Alpha;
  for (const Item& item : items_) {
    if (!item.shown) continue;
    // Only neighbours in the queue are joined, which keeps the drawing order: images A, A, B, A
    // take three draw calls. The first shown item differs from the null start, and that paint
    // finds an empty batch.
    if (item.image != image || item.blend != blend) {
      paint(image, blend);
      image = item.image, blend = item.blend;
    }
    batch_.push_back(item.quad);
  }
  // The last run has no successor to trigger its paint.
  paint(image, blend);
  items_.clear();
}

void FrameRenderer::paint(const Image* image, Blend blend) {
  if (!batch_.empty() && image) canvas_.draw(*image, blend, batch_.data(), batch_.size());
  batch_.clear();
}

}  // namespace host
