// The canvas of an SDL renderer: every batch of quads is one SDL_RenderGeometry call, two
// triangles per quad through the four transformed corners.
#include <cmath>
#include <vector>

#include "hosts/desktop/sdl_canvas.h"

namespace desktop {
namespace {

using host::Blend;
using host::Canvas;
using host::Color;
using host::Corner;
using host::Image;
using host::Quad;

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// A quad whose first edge runs this close to vertical has its texture turned by a quarter.
constexpr float kQuarterTurn = 1e-3f;

class TextureImage final : public Image {
 public:
  TextureImage(SDL_Texture* texture, int w, int h, bool opaque)
      : Image(w, h, opaque), texture_(texture) {}
  ~TextureImage() override { SDL_DestroyTexture(texture_); }
  SDL_Texture* texture() const { return texture_; }

 private:
  SDL_Texture* texture_;
};

SDL_BlendMode sdlBlend(Blend b) {
  return b == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

class RendererCanvas final : public Canvas {
 public:
  explicit RendererCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}

  int width() const override { return size().w; }
  int height() const override { return size().h; }

  std::unique_ptr<Image> image(const host::Pixels& p) override {
    if (!p.rgba || p.width <= 0 || p.height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       p.width, p.height);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, p.rgba, int(p.stride)) != 0) {
      SDL_DestroyTexture(t);
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_unique<TextureImage>(t, p.width, p.height, host::allOpaque(p));
  }

  void clear(Color c) override {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
  }

  void draw(const Image& image, Blend blend, const Quad* quads, std::size_t count) override {
    SDL_Texture* texture = static_cast<const TextureImage&>(image).texture();
    vertices_.clear();
    indices_.clear();
    for (std::size_t q = 0; q < count; ++q) add(quads[q]);
    if (vertices_.empty()) return;
    SDL_SetTextureBlendMode(texture, sdlBlend(blend));
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  }

  void fill(const host::Rect* area, Color c) override {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (!area) {
      SDL_RenderFillRect(renderer_, nullptr);
      return;
    }
    const SDL_Rect r{area->x, area->y, area->w, area->h};
    SDL_RenderFillRect(renderer_, &r);
  }

  void flush() override { SDL_RenderFlush(renderer_); }

 private:
  SDL_Rect size() const {
    SDL_Rect r{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &r.w, &r.h);
    return r;
  }

  void add(const Quad& q) {
    const int base = static_cast<int>(vertices_.size());
    const SDL_Color colour{q.color.r, q.color.g, q.color.b, q.color.a};
    for (const Corner& c : q.corners)
      vertices_.push_back(SDL_Vertex{{c.x, c.y}, colour, {c.u, c.v}});
    // SDL's software renderer copies an upright rectangle made of two triangles as a plain
    // picture, which loses a quarter turn of its texture. Such a quad is drawn as a fan around
    // its centre instead, which that shortcut does not take.
    const float ex = q.corners[1].x - q.corners[0].x, ey = q.corners[1].y - q.corners[0].y;
    if (std::abs(ex) <= kQuarterTurn * std::abs(ey)) {
      SDL_Vertex centre{{0, 0}, colour, {0, 0}};
      for (const Corner& c : q.corners) {
        centre.position.x += c.x / 4, centre.position.y += c.y / 4;
        centre.tex_coord.x += c.u / 4, centre.tex_coord.y += c.v / 4;
      }
      vertices_.push_back(centre);
      for (int i = 0; i < 4; ++i) {
        indices_.push_back(base + i);
        indices_.push_back(base + (i + 1) % 4);
        indices_.push_back(base + 4);
      }
      return;
    }
    for (int i : kQuadIndices) indices_.push_back(base + i);
  }

  SDL_Renderer* renderer_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace

std::unique_ptr<Canvas> makeRendererCanvas(SDL_Renderer* renderer) {
  return std::make_unique<RendererCanvas>(renderer);
}

}  // namespace desktop
