// The host's own rasterizer: parallelograms of premultiplied pictures, bilinear sampling, alpha
// or additive blending, into a 32-bit ARGB (or XRGB) surface. SDL's software renderer draws
// turned, blended triangles about ten times slower than a frame may take; this one keeps a busy
// scene within a few milliseconds on one core.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "hosts/desktop/canvas.h"

namespace desktop {
namespace {

using Pixel = std::uint32_t;  // 0xAARRGGBB
constexpr Pixel kRedBlue = 0x00FF00FF;
constexpr float kFixedOne = 65536.0f;  // 16.16 fixed-point texel positions

// A picture in premultiplied ARGB, top row first, with its last column and row repeated once
// more, so that filtering always finds a right and a lower neighbour.
class PixelImage final : public Image {
 public:
  PixelImage(int w, int h, std::vector<Pixel> pixels, bool opaque)
      : Image(w, h), stride_(std::size_t(w) + 1), pixels_(std::move(pixels)), opaque_(opaque) {}
  std::size_t stride() const { return stride_; }
  bool opaque() const { return opaque_; }  // every pixel has alpha 255
  const Pixel* row(int y) const { return pixels_.data() + std::size_t(y) * stride_; }

 private:
  std::size_t stride_;
  std::vector<Pixel> pixels_;  // (w + 1) x (h + 1)
  bool opaque_;
};

// Channel scale factor 0..256 of an 8-bit value, so that 255 keeps a value whole.
inline std::uint32_t factor(std::uint32_t v) {
  return v + (v >> 7);
}

// Every channel of p times f / 256 (f 0..256).
inline Pixel scaled(Pixel p, std::uint32_t f) {
  const Pixel rb = ((p & kRedBlue) * f >> 8) & kRedBlue;
  const Pixel ag = (((p >> 8) & kRedBlue) * f) & ~kRedBlue;
  return rb | ag;
}

// A straight-alpha pixel with its colour multiplied by its alpha.
inline Pixel premultiplied(Pixel p) {
  const std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  return (scaled(p, factor(a)) & 0x00FFFFFF) | (a << 24);
}

// p towards q by f / 256 (f 0..256), every channel.
inline Pixel mix(Pixel p, Pixel q, std::uint32_t f) {
  const std::uint32_t g = 256 - f;
  const Pixel rb = (((p & kRedBlue) * g + (q & kRedBlue) * f) >> 8) & kRedBlue;
  const Pixel ag = (((p >> 8) & kRedBlue) * g + ((q >> 8) & kRedBlue) * f) & ~kRedBlue;
  return rb | ag;
}

// How the quad's colour changes its texels.
enum class Tint { None, Alpha, Full };

struct TintFactors {
  std::uint32_t a = 256, r = 256, g = 256, b = 256;  // 0..256
};

template <Tint T>
inline Pixel tinted(Pixel p, const TintFactors& k) {
  if constexpr (T == Tint::None) {
    return p;
  } else if constexpr (T == Tint::Alpha) {
    return scaled(p, k.a);
  } else {
    const Pixel a = ((p >> 24) * k.a >> 8) << 24;
    const Pixel r = (((p >> 16) & 0xFF) * k.r >> 8) << 16;
    const Pixel g = (((p >> 8) & 0xFF) * k.g >> 8) << 8;
    const Pixel b = ((p & 0xFF) * k.b >> 8);
    return a | r | g | b;
  }
}

template <Blend B>
inline void blendOnto(Pixel& d, Pixel s) {
  if constexpr (B == Blend::Alpha) {
    const std::uint32_t sa = s >> 24;
    if (sa == 255) {
      d = s;
    } else if (sa != 0) {
      d = s + scaled(d, factor(255 - sa));
    }
  } else {
    // Light adds up channel by channel and saturates; the alpha channel is kept.
    const std::uint32_t r = std::min<std::uint32_t>(255, ((d >> 16) & 0xFF) + ((s >> 16) & 0xFF));
    const std::uint32_t g = std::min<std::uint32_t>(255, ((d >> 8) & 0xFF) + ((s >> 8) & 0xFF));
    const std::uint32_t b = std::min<std::uint32_t>(255, (d & 0xFF) + (s & 0xFF));
    d = (d & 0xFF000000) | (r << 16) | (g << 8) | b;
  }
}

// One row of a quad: texel positions in 16.16 fixed point, stepping by du, dv per pixel.
struct Span {
  Pixel* out;
  int count;
  std::int32_t u, v, du, dv;
  double inverseDu, inverseDv;  // 1 / du and 1 / dv (0 for a zero step)
};

#if defined(__SSE2__)

// Filtering, tint and blending of pixels [from, to) of a span in 16-bit lanes (blue, green, red,
// alpha). Clamp keeps texel positions inside the picture; rows' middles need no clamping.
template <Tint T, Blend B, bool Clamp>
void bilinearRun(const PixelImage& img, const Span& s, const TintFactors& k, int from, int to) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = _mm_set_epi16(0, 0, 0, 0, short(k.a), short(k.r), short(k.g), short(k.b));
  const __m128i full = _mm_set1_epi16(255);
  const std::int32_t maxU = (img.width() - 1) << 16, maxV = (img.height() - 1) << 16;
  const std::size_t stride = img.stride();
  std::int32_t u = s.u + s.du * from, v = s.v + s.dv * from;
  for (int i = from; i < to; ++i, u += s.du, v += s.dv) {
    const std::int32_t cu = Clamp ? std::clamp(u, 0, maxU) : u;
    const std::int32_t cv = Clamp ? std::clamp(v, 0, maxV) : v;
    const Pixel* p = img.row(cv >> 16) + (cu >> 16);
    const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride));
    // a + (b - a) * f / 256 as a high product: ((b - a) << 7) * (2 f) >> 16.
    const __m128i fv = _mm_set1_epi16(short((cv >> 7) & 0x1FE));
    const __m128i fu = _mm_set1_epi16(short((cu >> 7) & 0x1FE));
    const __m128i a = _mm_unpacklo_epi8(top, zero);
    const __m128i col = _mm_add_epi16(
        a,
        _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(bottom, zero), a), 7), fv));
    const __m128i right = _mm_srli_si128(col, 8);
    __m128i texel =
        _mm_add_epi16(col, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(right, col), 7), fu));
    if constexpr (T != Tint::None) texel = _mm_srli_epi16(_mm_mullo_epi16(texel, tint), 8);
    const __m128i dst = _mm_cvtsi32_si128(int(s.out[i]));
    __m128i out;
    if constexpr (B == Blend::Alpha) {
      __m128i keep = _mm_sub_epi16(full, _mm_shufflelo_epi16(texel, _MM_SHUFFLE(3, 3, 3, 3)));
      keep = _mm_add_epi16(keep, _mm_srli_epi16(keep, 7));
      const __m128i below = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), keep), 8);
      out = _mm_packus_epi16(_mm_add_epi16(texel, below), zero);
    } else {
      out = _mm_adds_epu8(dst, _mm_packus_epi16(texel, zero));
    }
    s.out[i] = Pixel(_mm_cvtsi128_si32(out));
  }
}

// The pixels i of [0, count) at which start + step * i stays within [0, max]: estimated with the
// step's inverse (one per quad), then settled exactly.
void inside(std::int32_t start, std::int32_t step, double inverse, std::int32_t max, int count,
            int& from, int& to) {
  auto ok = [&](int i) {
    const std::int64_t p = std::int64_t(start) + std::int64_t(step) * i;
    return p >= 0 && p <= max;
  };
  if (step == 0) {
    from = 0, to = ok(0) ? count : 0;
    return;
  }
  double a = -double(start) * inverse, b = (double(max) - double(start)) * inverse;
  if (a > b) std::swap(a, b);
  int lo = int(std::clamp(std::ceil(a), 0.0, double(count)));
  int hi = int(std::clamp(std::floor(b) + 1, double(lo), double(count)));
  while (lo > 0 && ok(lo - 1)) --lo;
  while (lo < hi && !ok(lo)) ++lo;
  if (hi < lo) hi = lo;
  while (hi < count && ok(hi)) ++hi;
  while (hi > lo && !ok(hi - 1)) --hi;
  from = lo, to = hi;
}

// Like bilinearRun without clamping, two pixels at a time: each step fills all eight lanes.
template <Tint T, Blend B>
int bilinearPairs(const PixelImage& img, const Span& s, const TintFactors& k, int from, int to) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint1 = _mm_set_epi16(0, 0, 0, 0, short(k.a), short(k.r), short(k.g), short(k.b));
  const __m128i tint = _mm_unpacklo_epi64(tint1, tint1);
  const __m128i full = _mm_set1_epi16(255);
  const std::size_t stride = img.stride();
  std::int32_t u = s.u + s.du * from, v = s.v + s.dv * from;
  int i = from;
  for (; i + 1 < to; i += 2, u += 2 * s.du, v += 2 * s.dv) {
    const std::int32_t u1 = u + s.du, v1 = v + s.dv;
    const Pixel* p0 = img.row(v >> 16) + (u >> 16);
    const Pixel* p1 = img.row(v1 >> 16) + (u1 >> 16);
    const __m128i top = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1)));
    const __m128i bottom =
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0 + stride)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1 + stride)));
    const __m128i fv0 = _mm_set1_epi16(short((v >> 7) & 0x1FE));
    const __m128i fv1 = _mm_set1_epi16(short((v1 >> 7) & 0x1FE));
    const __m128i fu = _mm_unpacklo_epi64(_mm_set1_epi16(short((u >> 7) & 0x1FE)),
                                          _mm_set1_epi16(short((u1 >> 7) & 0x1FE)));
    const __m128i a0 = _mm_unpacklo_epi8(top, zero), a1 = _mm_unpackhi_epi8(top, zero);
    const __m128i b0 = _mm_unpacklo_epi8(bottom, zero), b1 = _mm_unpackhi_epi8(bottom, zero);
    const __m128i col0 =
        _mm_add_epi16(a0, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(b0, a0), 7), fv0));
    const __m128i col1 =
        _mm_add_epi16(a1, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(b1, a1), 7), fv1));
    const __m128i left = _mm_unpacklo_epi64(col0, col1), right = _mm_unpackhi_epi64(col0, col1);
    __m128i texel =
        _mm_add_epi16(left, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(right, left), 7), fu));
    if constexpr (T != Tint::None) texel = _mm_srli_epi16(_mm_mullo_epi16(texel, tint), 8);
    __m128i* out = reinterpret_cast<__m128i*>(s.out + i);
    const __m128i dst = _mm_loadl_epi64(out);
    __m128i result;
    if constexpr (B == Blend::Alpha) {
      const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texel, _MM_SHUFFLE(3, 3, 3, 3)),
                                                _MM_SHUFFLE(3, 3, 3, 3));
      __m128i keep = _mm_sub_epi16(full, alpha);
      keep = _mm_add_epi16(keep, _mm_srli_epi16(keep, 7));
      const __m128i below = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), keep), 8);
      result = _mm_packus_epi16(_mm_add_epi16(texel, below), zero);
    } else {
      result = _mm_adds_epu8(dst, _mm_packus_epi16(texel, zero));
    }
    _mm_storel_epi64(out, result);
  }
  return i;
}

template <Tint T, Blend B>
void spanBilinear(const PixelImage& img, const Span& s, const TintFactors& k) {
  int uFrom, uTo, vFrom, vTo;
  inside(s.u, s.du, s.inverseDu, (img.width() - 1) << 16, s.count, uFrom, uTo);
  inside(s.v, s.dv, s.inverseDv, (img.height() - 1) << 16, s.count, vFrom, vTo);
  const int from = std::max(uFrom, vFrom), to = std::max(from, std::min(uTo, vTo));
  bilinearRun<T, B, true>(img, s, k, 0, from);
  const int paired = bilinearPairs<T, B>(img, s, k, from, to);
  bilinearRun<T, B, false>(img, s, k, paired, to);
  bilinearRun<T, B, true>(img, s, k, to, s.count);
}

#else

template <Tint T, Blend B>
void spanBilinear(const PixelImage& img, const Span& s, const TintFactors& k) {
  const std::int32_t maxU = (img.width() - 1) << 16, maxV = (img.height() - 1) << 16;
  const std::size_t stride = img.stride();
  std::int32_t u = s.u, v = s.v;
  for (int i = 0; i < s.count; ++i, u += s.du, v += s.dv) {
    const std::int32_t cu = std::clamp(u, 0, maxU), cv = std::clamp(v, 0, maxV);
    const Pixel* p = img.row(cv >> 16) + (cu >> 16);
    const std::uint32_t fu = (cu >> 8) & 0xFF, fv = (cv >> 8) & 0xFF;
    const Pixel texel = mix(mix(p[0], p[1], fu), mix(p[stride], p[stride + 1], fu), fv);
    if (texel == 0) continue;  // fully transparent (premultiplied)
    blendOnto<B>(s.out[i], tinted<T>(texel, k));
  }
}

#endif

// A row that maps one output pixel onto one texel exactly: no filtering needed.
template <Tint T, Blend B>
void spanExact(const PixelImage& img, const Span& s, const TintFactors& k) {
  const Pixel* src = img.row(s.v >> 16) + (s.u >> 16);
  if (T == Tint::None && B == Blend::Alpha && img.opaque()) {
    std::copy_n(src, s.count, s.out);  // covers what is below: a plain copy
    return;
  }
  for (int i = 0; i < s.count; ++i) {
    const Pixel texel = src[i];
    if (texel == 0) continue;
    blendOnto<B>(s.out[i], tinted<T>(texel, k));
  }
}

using SpanFn = void (*)(const PixelImage&, const Span&, const TintFactors&);

template <Blend B>
SpanFn pick(Tint t, bool exact) {
  switch (t) {
    case Tint::None:
      return exact ? spanExact<Tint::None, B> : spanBilinear<Tint::None, B>;
    case Tint::Alpha:
      return exact ? spanExact<Tint::Alpha, B> : spanBilinear<Tint::Alpha, B>;
    default:
      return exact ? spanExact<Tint::Full, B> : spanBilinear<Tint::Full, B>;
  }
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

// Fixed point 16.16 of a texel position (round to nearest, without a library call).
std::int32_t fixed(float v) {
  const float f = v * kFixedOne;
  return std::int32_t(f >= 0 ? f + 0.5f : f - 0.5f);
}

bool isWhole(float v) {
  return v == std::floor(v);
}

class SurfaceCanvas final : public Canvas {
 public:
  explicit SurfaceCanvas(SDL_Surface* target) : target_(target) {}

  int width() const override { return target_->w; }
  int height() const override { return target_->h; }

  std::unique_ptr<Image> image(SDL_Surface* surface) override {
    if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    const std::size_t w = std::size_t(argb->w), h = std::size_t(argb->h), stride = w + 1;
    std::vector<Pixel> pixels(stride * (h + 1));
    SDL_LockSurface(argb);
    bool opaque = true;
    for (std::size_t y = 0; y < h; ++y) {
      const auto* src = reinterpret_cast<const Pixel*>(static_cast<const Uint8*>(argb->pixels) +
                                                       y * std::size_t(argb->pitch));
      Pixel* dst = pixels.data() + y * stride;
      for (std::size_t x = 0; x < w; ++x) {
        dst[x] = premultiplied(src[x]);
        opaque = opaque && (src[x] >> 24) == 255;
      }
      dst[w] = dst[w - 1];
    }
    std::copy_n(pixels.data() + (h - 1) * stride, stride, pixels.data() + h * stride);
    SDL_UnlockSurface(argb);
    auto made = std::make_unique<PixelImage>(argb->w, argb->h, std::move(pixels), opaque);
    SDL_FreeSurface(argb);
    return made;
  }

  void clear(SDL_Color c) override {
    const Pixel p = 0xFF000000u | (Pixel(c.r) << 16) | (Pixel(c.g) << 8) | c.b;
    Locked lock(target_);
    for (int y = 0; y < target_->h; ++y) std::fill_n(row(y), target_->w, p);
  }

  void fill(const SDL_Rect* area, SDL_Color c) override {
    SDL_Rect r{0, 0, target_->w, target_->h};
    if (area && !SDL_IntersectRect(area, &r, &r)) return;
    if (c.a == 0) return;
    // The colour premultiplied by its alpha, blended like a texel.
    const Pixel s = scaled(0xFF000000u | (Pixel(c.r) << 16) | (Pixel(c.g) << 8) | c.b, factor(c.a));
    Locked lock(target_);
    for (int y = r.y; y < r.y + r.h; ++y) {
      Pixel* out = row(y) + r.x;
      for (int x = 0; x < r.w; ++x) blendOnto<Blend::Alpha>(out[x], s);
    }
  }

  void draw(const Image& image, Blend blend, const Quad* quads, std::size_t count) override {
    const auto& img = static_cast<const PixelImage&>(image);
    Locked lock(target_);
    for (std::size_t i = 0; i < count; ++i) drawQuad(img, blend, quads[i]);
  }

 private:
  // Keeps a surface that needs it locked while pixels are written.
  struct Locked {
    explicit Locked(SDL_Surface* s) : s(s) {
      if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    }
    ~Locked() {
      if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }
    SDL_Surface* s;
  };

  Pixel* row(int y) const {
    return reinterpret_cast<Pixel*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch);
  }

  void drawQuad(const PixelImage& img, Blend blend, const Quad& q) {
    const SDL_Color c = q.color;
    if (c.a == 0) return;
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
    for (const Corner& k : q.corners) {
      minX = std::min(minX, k.x), maxX = std::max(maxX, k.x);
      minY = std::min(minY, k.y), maxY = std::max(maxY, k.y);
    }
    const int bx0 = std::max(0, int(std::floor(minX))),
              bx1 = std::min(target_->w, int(std::ceil(maxX)));
    const int by0 = std::max(0, int(std::floor(minY))),
              by1 = std::min(target_->h, int(std::ceil(maxY)));
    if (bx0 >= bx1 || by0 >= by1) return;

    TintFactors k;
    Tint tint = Tint::None;
    if (c.r != 255 || c.g != 255 || c.b != 255) {
      tint = Tint::Full;
      k.a = factor(c.a);
      k.r = factor(c.r * c.a / 255), k.g = factor(c.g * c.a / 255), k.b = factor(c.b * c.a / 255);
    } else if (c.a != 255) {
      tint = Tint::Alpha;
      k.a = factor(c.a);
    }
    // One output pixel per texel, on texel centres: copy without filtering.
    const bool exact = std::abs(udx) == 1.0f && vdx == 0 && udy == 0 && std::abs(vdy) == 1.0f &&
                       isWhole(c0.u * w - 0.5f + udx * (bx0 + 0.5f - c0.x)) &&
                       isWhole(c0.v * h - 0.5f + vdy * (by0 + 0.5f - c0.y)) && udx > 0;
    const SpanFn span =
        blend == Blend::Add ? pick<Blend::Add>(tint, exact) : pick<Blend::Alpha>(tint, exact);

    const float isdx = sdx != 0 ? 1 / sdx : 0, itdx = tdx != 0 ? 1 / tdx : 0;
    const std::int32_t du = fixed(udx), dv = fixed(vdx);
    const double inverseDu = du != 0 ? 1.0 / du : 0, inverseDv = dv != 0 ? 1.0 / dv : 0;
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
      Span sp{row(y) + xa, xb - xa, fixed(u), fixed(v), du, dv, inverseDu, inverseDv};
      if (exact) {
        const int maxU = img.width() - sp.count, maxV = img.height() - 1;
        if ((sp.u >> 16) < 0 || (sp.u >> 16) > maxU || (sp.v >> 16) < 0 || (sp.v >> 16) > maxV) {
          continue;  // rounding at an edge: the row lies outside the picture
        }
      }
      span(img, sp, k);
    }
  }

  SDL_Surface* target_;
};

}  // namespace

std::unique_ptr<Canvas> makeSurfaceCanvas(SDL_Surface* target) {
  if (!target || (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                  target->format->format != SDL_PIXELFORMAT_RGB888)) {
    return nullptr;
  }
  return std::make_unique<SurfaceCanvas>(target);
}

}  // namespace desktop
