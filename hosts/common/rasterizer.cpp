#include "hosts/common/rasterizer.h"

#include <algorithm>
#include <cmath>

#include "hosts/common/raster_kernels.h"

namespace host::raster {
namespace {

constexpr float kFixedOne = 65536.0f;        // 16.16 fixed-point texel positions
constexpr float kUpright = 0.01f;            // pixels an upright quad's edge may lean
constexpr std::size_t kMaxLevel = 1u << 24;  // pixels of a resampled copy at most
constexpr int kTileShift = 4;                // clear-tile map: tiles of 16 x 16 texels
constexpr int kChunk = 16;                   // pixels of a row checked against that map at once

// Fixed point 16.16 of a texel position (round to nearest, without a library call).
std::int32_t fixed(float v) {
  const float f = v * kFixedOne;
  return std::int32_t(f >= 0 ? f + 0.5f : f - 0.5f);
}

// Narrows the pixel-centre interval [lo, hi) to where a + d * x lies in [0, 1); inverse is 1 / d.
bool within(float a, float d, float inverse, float& lo, float& hi) {
  if (d > 0) {
    lo = std::max(lo, -a * inverse);
    hi = std::min(hi, (1 - a) * inverse);
  } else if (d < 0) {
    lo = std::max(lo, (1 - a) * inverse);
    hi = std::min(hi, -a * inverse);
  } else if (a < 0 || a >= 1) {
    return false;
  }
  return lo < hi;
}

// The whole picture on the quad, in any orientation (sprites, buttons, texts, particles).
bool wholePicture(const Quad& q) {
  const Corner &c0 = q.corners[0], &c1 = q.corners[1], &c3 = q.corners[3];
  return std::abs(c1.u - c0.u) == 1 && c1.v == c0.v && std::abs(c3.v - c0.v) == 1 && c3.u == c0.u;
}

// A filtered row with the stretches whose texels are all clear left out: they would blend
// nothing onto the target, and mostly see-through pictures are mostly such stretches.
void filterVisible(const PixelImage& img, const Span& s, Tint tint, const TintFactors& k,
                   Blend blend) {
  if (!img.hasClearTiles()) {
    filterRow(img, s, tint, k, blend);
    return;
  }
  const auto draw = [&](int from, int to) {
    const Span part{s.out + from, to - from, s.u + s.du * from, s.v + s.dv * from, s.du, s.dv};
    filterRow(img, part, tint, k, blend);
  };
  int run = -1;  // first pixel of the stretch being gathered, -1 while none
  for (int a = 0; a < s.count; a += kChunk) {
    const int b = std::min(s.count, a + kChunk) - 1;
    // Positions change linearly, so the chunk's ends bound the texels it reads (and the right
    // and lower neighbours of those).
    const std::int32_t ua = s.u + s.du * a, ub = s.u + s.du * b;
    const std::int32_t va = s.v + s.dv * a, vb = s.v + s.dv * b;
    const bool clear = img.clearWithin(std::min(ua, ub) >> 16, std::min(va, vb) >> 16,
                                       (std::max(ua, ub) >> 16) + 1, (std::max(va, vb) >> 16) + 1);
    if (!clear && run < 0) run = a;
    if (clear && run >= 0) draw(run, a), run = -1;
  }
  if (run >= 0) draw(run, s.count);
}

// Any parallelogram, sampled bilinearly at pixel centres.
void filtered(const Target& target, const PixelImage& img, Blend blend, const Quad& q, Tint tint,
              const TintFactors& k) {
  const Corner &c0 = q.corners[0], &c1 = q.corners[1], &c3 = q.corners[3];
  // s and t run 0..1 along the first edge (c0 to c1) and the second (c0 to c3).
  const float e1x = c1.x - c0.x, e1y = c1.y - c0.y, e2x = c3.x - c0.x, e2y = c3.y - c0.y;
  const float det = e1x * e2y - e1y * e2x;
  if (!(std::abs(det) > 1e-6f)) return;
  const float sdx = e2y / det, sdy = -e2x / det, tdx = -e1y / det, tdy = e1x / det;
  // Texel position (texel centres at whole numbers) as a function of the output pixel.
  const float w = float(img.width()), h = float(img.height());
  const float us = (c1.u - c0.u) * w, ut = (c3.u - c0.u) * w;
  const float vs = (c1.v - c0.v) * h, vt = (c3.v - c0.v) * h;
  const float udx = us * sdx + ut * tdx, udy = us * sdy + ut * tdy;
  const float vdx = vs * sdx + vt * tdx, vdy = vs * sdy + vt * tdy;

  float minX = c0.x, maxX = c0.x, minY = c0.y, maxY = c0.y;
  for (const Corner& c : q.corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  const int bx0 = std::max(0, int(std::floor(minX)));
  const int bx1 = std::min(target.width, int(std::ceil(maxX)));
  const int by0 = std::max(0, int(std::floor(minY)));
  const int by1 = std::min(target.height, int(std::ceil(maxY)));
  if (bx0 >= bx1 || by0 >= by1) return;

  const float isdx = sdx != 0 ? 1 / sdx : 0, itdx = tdx != 0 ? 1 / tdx : 0;
  const std::int32_t du = fixed(udx), dv = fixed(vdx);
  for (int y = by0; y < by1; ++y) {
    const float yc = y + 0.5f;
    // s and t at x = 0 of this row.
    const float s0 = sdy * (yc - c0.y) - sdx * c0.x, t0 = tdy * (yc - c0.y) - tdx * c0.x;
    float lo = bx0 + 0.5f, hi = bx1 + 0.5f;
    if (!within(s0, sdx, isdx, lo, hi) || !within(t0, tdx, itdx, lo, hi)) continue;
    const int xa = std::max(bx0, int(std::ceil(lo - 0.5f)));
    const int xb = std::min(bx1, int(std::ceil(hi - 0.5f)));
    if (xa >= xb) continue;
    const float xc = xa + 0.5f;
    const float u = c0.u * w - 0.5f + udx * (xc - c0.x) + udy * (yc - c0.y);
    const float v = c0.v * h - 0.5f + vdx * (xc - c0.x) + vdy * (yc - c0.y);
    const Span span{target.row(y) + xa, xb - xa, fixed(u), fixed(v), du, dv};
    filterVisible(img, span, tint, k, blend);
  }
}

// An upright picture exactly the quad's size: copied texel by texel, its corner on the nearest
// whole pixel (half a pixel at most from where the quad lies).
void copied(const Target& target, const PixelImage& img, Blend blend, const Quad& q, Tint tint,
            const TintFactors& k) {
  const Corner &c0 = q.corners[0], &c1 = q.corners[1], &c3 = q.corners[3];
  const int w = img.width(), h = img.height();
  const int x0 = int(std::lround(std::min(c0.x, c1.x)));
  const int y0 = int(std::lround(std::min(c0.y, c3.y)));
  // Mirrored when the picture's left column (u = 0) is on the right, or its top row on the
  // bottom.
  const bool mirrorX = (c0.x <= c1.x ? c0.u : c1.u) > 0.5f;
  const bool mirrorY = (c0.y <= c3.y ? c0.v : c3.v) > 0.5f;
  const int xs = std::max(x0, 0), xe = std::min(x0 + w, target.width);
  const int ys = std::max(y0, 0), ye = std::min(y0 + h, target.height);
  if (xs >= xe || ys >= ye) return;
  for (int y = ys; y < ye; ++y) {
    const int sy = mirrorY ? h - 1 - (y - y0) : y - y0;
    const Pixel* src = img.row(sy) + (mirrorX ? w - 1 - (xs - x0) : xs - x0);
    copyRow(target.row(y) + xs, src, xe - xs, mirrorX ? -1 : 1, img.opaque(), tint, k, blend);
  }
}

}  // namespace

PixelImage::PixelImage(int w, int h, bool opaque)
    : Image(w, h, opaque),
      stride_(std::size_t(w) + 2),
      pixels_(stride_ * (std::size_t(h) + 2), 0) {}

std::unique_ptr<PixelImage> PixelImage::fromPixels(const Pixels& pixels) {
  if (!pixels.rgba || pixels.width <= 0 || pixels.height <= 0) return nullptr;
  auto image = std::make_unique<PixelImage>(pixels.width, pixels.height, true);
  bool opaque = true;
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint8_t* src = pixels.rgba + std::size_t(y) * pixels.stride;
    Pixel* dst = image->target().row(y);
    for (int x = 0; x < pixels.width; ++x, src += 4) {
      const Pixel p = (Pixel(src[3]) << 24) | (Pixel(src[0]) << 16) | (Pixel(src[1]) << 8) | src[2];
      dst[x] = premultiplied(p);
      opaque = opaque && src[3] == 255;
    }
  }
  image->setOpaque(opaque);
  image->repeatEdges();
  return image;
}

void PixelImage::repeatEdges() {
  const Target t = target();
  for (int y = 0; y < t.height; ++y) {
    Pixel* r = t.row(y);
    r[-1] = r[0];
    r[t.width] = r[t.width - 1];
  }
  std::copy_n(t.row(0) - 1, stride_, t.row(-1) - 1);
  std::copy_n(t.row(t.height - 1) - 1, stride_, t.row(t.height) - 1);

  // Summed counts of tiles holding a non-zero texel: any box of tiles in four look-ups.
  const int tilesX = ((t.width - 1) >> kTileShift) + 1, tilesY = ((t.height - 1) >> kTileShift) + 1;
  std::vector<std::uint8_t> used(std::size_t(tilesX) * std::size_t(tilesY), 0);
  for (int y = 0; y < t.height; ++y) {
    const Pixel* r = t.row(y);
    std::uint8_t* tiles = used.data() + std::size_t(y >> kTileShift) * std::size_t(tilesX);
    for (int x = 0; x < t.width; ++x)
      if (r[x] != 0) tiles[x >> kTileShift] = 1;
  }
  const std::size_t across = std::size_t(tilesX) + 1;
  usedSums_.assign(across * (std::size_t(tilesY) + 1), 0);
  for (int ty = 0; ty < tilesY; ++ty) {
    for (int tx = 0; tx < tilesX; ++tx) {
      const std::size_t at = (std::size_t(ty) + 1) * across + std::size_t(tx) + 1;
      usedSums_[at] = used[std::size_t(ty) * std::size_t(tilesX) + std::size_t(tx)] +
                      usedSums_[at - across] + usedSums_[at - 1] - usedSums_[at - across - 1];
    }
  }
  tilesX_ = tilesX;
  hasClearTiles_ = usedSums_.back() < used.size();
}

bool PixelImage::clearWithin(int x0, int y0, int x1, int y1) const {
  if (usedSums_.empty()) return false;
  // The frame and anything beyond it repeat the edge texels.
  const int tx0 = std::clamp(x0, 0, width() - 1) >> kTileShift;
  const int tx1 = (std::clamp(x1, 0, width() - 1) >> kTileShift) + 1;
  const int ty0 = std::clamp(y0, 0, height() - 1) >> kTileShift;
  const int ty1 = (std::clamp(y1, 0, height() - 1) >> kTileShift) + 1;
  const std::size_t across = std::size_t(tilesX_) + 1;
  const auto sum = [&](int tx, int ty) { return usedSums_[std::size_t(ty) * across + tx]; };
  return sum(tx1, ty1) - sum(tx0, ty1) - sum(tx1, ty0) + sum(tx0, ty0) == 0;
}

const PixelImage& PixelImage::atSize(int w, int h) const {
  if (w == width() && h == height()) return *this;
  if (level_ && level_->width() == w && level_->height() == h) return *level_;
  if (w != askedWidth_ || h != askedHeight_ || std::size_t(w) * std::size_t(h) > kMaxLevel) {
    askedWidth_ = w, askedHeight_ = h;
    return *this;
  }
  auto level = std::make_unique<PixelImage>(w, h, opaque());
  const float fw = float(w), fh = float(h);
  const Quad whole{{{0, fh, 0, 1}, {fw, fh, 1, 1}, {fw, 0, 1, 0}, {0, 0, 0, 0}},
                   {255, 255, 255, 255}};
  filtered(level->target(), *this, Blend::Alpha, whole, Tint::None, TintFactors{});
  level->repeatEdges();
  level_ = std::move(level);
  return *level_;
}

void drawQuad(const Target& target, const PixelImage& image, Blend blend, const Quad& q) {
  TintFactors k;
  const Tint tint = tintOf(q.color, k);
  if (q.color.a == 0) return;
  if (wholePicture(q)) {
    const Corner &c0 = q.corners[0], &c1 = q.corners[1], &c3 = q.corners[3];
    const float e1x = c1.x - c0.x, e1y = c1.y - c0.y, e2x = c3.x - c0.x, e2y = c3.y - c0.y;
    const int w = int(std::lround(std::hypot(e1x, e1y)));
    const int h = int(std::lround(std::hypot(e2x, e2y)));
    if (w >= 1 && h >= 1) {
      // Drawn from the copy at the size on screen: the same texels, fewer of them to read.
      const PixelImage& source = image.atSize(w, h);
      const bool upright = std::abs(e1y) <= kUpright && std::abs(e2x) <= kUpright;
      if (upright && source.width() == w && source.height() == h) {
        copied(target, source, blend, q, tint, k);
      } else {
        filtered(target, source, blend, q, tint, k);
      }
      return;
    }
  }
  filtered(target, image, blend, q, tint, k);
}

bool coversTarget(const Target& target, const PixelImage& image, Blend blend, const Quad& q) {
  const Color c = q.color;
  if (blend != Blend::Alpha || !image.opaque() || c.r != 255 || c.g != 255 || c.b != 255 ||
      c.a != 255 || !wholePicture(q))
    return false;
  const Corner &c0 = q.corners[0], &c1 = q.corners[1], &c3 = q.corners[3];
  const float e1x = c1.x - c0.x, e1y = c1.y - c0.y, e2x = c3.x - c0.x, e2y = c3.y - c0.y;
  if (std::abs(e1y) > kUpright || std::abs(e2x) > kUpright) return false;
  const int w = int(std::lround(std::abs(e1x))), h = int(std::lround(std::abs(e2y)));
  const PixelImage& source = image.atSize(w, h);
  if (source.width() != w || source.height() != h) return false;  // filtered: edges may blend
  const int x0 = int(std::lround(std::min(c0.x, c1.x)));
  const int y0 = int(std::lround(std::min(c0.y, c3.y)));
  return x0 <= 0 && y0 <= 0 && x0 + w >= target.width && y0 + h >= target.height;
}

void fillRect(const Target& target, Rect area, Pixel colour) {
  const int xs = std::max(area.x, 0), xe = std::min(area.x + area.w, target.width);
  const int ys = std::max(area.y, 0), ye = std::min(area.y + area.h, target.height);
  for (int y = ys; y < ye && xs < xe; ++y) fillRow(target.row(y) + xs, xe - xs, colour);
}

}  // namespace host::raster
