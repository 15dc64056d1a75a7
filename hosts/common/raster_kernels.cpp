#include "hosts/common/raster_kernels.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define RASTER_AVX2 1
#endif

// The kernels are built twice where the compiler can pick the version at load time: once for
// AVX2 processors (three-operand vector code) and once for any x86-64.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define RASTER_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define RASTER_KERNEL
#endif

namespace host::raster {
namespace {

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

#if defined(__SSE2__)

// Channels in 16-bit lanes (blue, green, red, alpha per pixel): the tint, then the blend onto
// the destination pixels dst (as many as texel holds).
template <Tint T, Blend B>
inline __m128i finish(__m128i texel, __m128i dst, __m128i tint) {
  if constexpr (T != Tint::None) texel = _mm_srli_epi16(_mm_mullo_epi16(texel, tint), 8);
  if constexpr (B == Blend::Alpha) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texel, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3));
    __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    keep = _mm_add_epi16(keep, _mm_srli_epi16(keep, 7));
    return _mm_add_epi16(texel, _mm_srli_epi16(_mm_mullo_epi16(dst, keep), 8));
  } else {
    return _mm_min_epi16(_mm_add_epi16(dst, texel), _mm_set1_epi16(255));
  }
}

inline __m128i tintVector(const TintFactors& k) {
  return _mm_set_epi16(short(k.a), short(k.r), short(k.g), short(k.b), short(k.a), short(k.r),
                       short(k.g), short(k.b));
}

// a + (b - a) * f / 256 in 16-bit lanes, f given as 2 f: ((b - a) << 7) * (2 f) >> 16.
inline __m128i lerp(__m128i a, __m128i b, __m128i twiceF) {
  return _mm_add_epi16(a, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(b, a), 7), twiceF));
}

// Filtered pixels [from, to) of a span, one at a time. Clamp keeps texel positions inside the
// picture, which only the ends of a row need.
template <Tint T, Blend B, bool Clamp>
RASTER_KERNEL void filterRun(const PixelImage& img, const Span& s, const TintFactors& k, int from,
                             int to) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = tintVector(k);
  const std::int32_t maxU = (img.width() - 1) << 16, maxV = (img.height() - 1) << 16;
  // Rows by hand from the first: the vector stores below may alias anything, so the picture's
  // own row lookup would be read again after every store.
  const std::ptrdiff_t stride = std::ptrdiff_t(img.stride());
  const Pixel* const base = img.row(0);
  std::int32_t u = s.u + s.du * from, v = s.v + s.dv * from;
  for (int i = from; i < to; ++i, u += s.du, v += s.dv) {
    const std::int32_t cu = Clamp ? std::clamp(u, 0, maxU) : u;
    const std::int32_t cv = Clamp ? std::clamp(v, 0, maxV) : v;
    const Pixel* p = base + std::ptrdiff_t(cv >> 16) * stride + (cu >> 16);
    const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride));
    const __m128i col = lerp(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero),
                             _mm_set1_epi16(short((cv >> 7) & 0x1FE)));
    const __m128i texel =
        lerp(col, _mm_srli_si128(col, 8), _mm_set1_epi16(short((cu >> 7) & 0x1FE)));
    const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(s.out[i])), zero);
    s.out[i] = Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(finish<T, B>(texel, dst, tint), zero)));
  }
}

// Filtered pixels [from, to) without clamping, two at a time: each step fills all eight lanes.
// Returns where it stopped (one pixel may be left).
template <Tint T, Blend B>
RASTER_KERNEL int filterPairs(const PixelImage& img, const Span& s, const TintFactors& k, int from,
                              int to) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = tintVector(k);
  // Rows by hand from the first: the vector stores below may alias anything, so the picture's
  // own row lookup would be read again after every store.
  const std::ptrdiff_t stride = std::ptrdiff_t(img.stride());
  const Pixel* const base = img.row(0);
  std::int32_t u = s.u + s.du * from, v = s.v + s.dv * from;
  // Texel positions of both pixels in one vector (v, v + dv, u, u + du), for the weights.
  __m128i at = _mm_set_epi32(u + s.du, u, v + s.dv, v);
  const __m128i step = _mm_set_epi32(2 * s.du, 2 * s.du, 2 * s.dv, 2 * s.dv);
  const __m128i fraction = _mm_set1_epi32(0x1FE);
  int i = from;
  for (; i + 1 < to; i += 2, u += 2 * s.du, v += 2 * s.dv, at = _mm_add_epi32(at, step)) {
    const std::int32_t u1 = u + s.du, v1 = v + s.dv;
    const Pixel* p0 = base + std::ptrdiff_t(v >> 16) * stride + (u >> 16);
    const Pixel* p1 = base + std::ptrdiff_t(v1 >> 16) * stride + (u1 >> 16);
    const __m128i top = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1)));
    const __m128i bottom =
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0 + stride)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1 + stride)));
    // Twice the fractions in 16-bit lanes: fv0, fv1, fu0, fu1, then the same again.
    __m128i twice = _mm_and_si128(_mm_srli_epi32(at, 7), fraction);
    twice = _mm_packs_epi32(twice, twice);
    const __m128i fv0 = _mm_shuffle_epi32(_mm_shufflelo_epi16(twice, 0x00), 0x00);
    const __m128i fv1 = _mm_shuffle_epi32(_mm_shufflelo_epi16(twice, 0x55), 0x00);
    const __m128i uu = _mm_shufflelo_epi16(twice, _MM_SHUFFLE(3, 3, 2, 2));
    const __m128i fu = _mm_unpacklo_epi32(uu, uu);  // fu0 four times, then fu1 four times
    const __m128i col0 = lerp(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero), fv0);
    const __m128i col1 = lerp(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero), fv1);
    const __m128i texel = lerp(_mm_unpacklo_epi64(col0, col1), _mm_unpackhi_epi64(col0, col1), fu);
    __m128i* out = reinterpret_cast<__m128i*>(s.out + i);
    const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(out), zero);
    _mm_storel_epi64(out, _mm_packus_epi16(finish<T, B>(texel, dst, tint), zero));
  }
  return i;
}

#if defined(RASTER_AVX2)

// The same steps as in 16-bit lanes of 128 bits, on 256 bits (two pixels per 128-bit half).
template <Tint T, Blend B>
__attribute__((target("avx2"))) inline __m256i finish256(__m256i texel, __m256i dst, __m256i tint) {
  if constexpr (T != Tint::None) texel = _mm256_srli_epi16(_mm256_mullo_epi16(texel, tint), 8);
  if constexpr (B == Blend::Alpha) {
    const __m256i alpha = _mm256_shufflehi_epi16(
        _mm256_shufflelo_epi16(texel, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    keep = _mm256_add_epi16(keep, _mm256_srli_epi16(keep, 7));
    return _mm256_add_epi16(texel, _mm256_srli_epi16(_mm256_mullo_epi16(dst, keep), 8));
  } else {
    return _mm256_min_epi16(_mm256_add_epi16(dst, texel), _mm256_set1_epi16(255));
  }
}

// Four texels from q on, in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i texels(const Pixel* q) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)));
}

__attribute__((target("avx2"))) inline __m256i lerp256(__m256i a, __m256i b, __m256i twiceF) {
  return _mm256_add_epi16(a,
                          _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(b, a), 7), twiceF));
}

// Pixels ahead of the current ones whose texels are fetched early.
constexpr int kAhead = 32;

// Filtered pixels [from, to) without clamping, four at a time on AVX2 processors. Returns where
// it stopped (up to three pixels may be left).
template <Tint T, Blend B>
__attribute__((target("avx2"))) int filterQuads(const PixelImage& img, const Span& s,
                                                const TintFactors& k, int from, int to) {
  const __m256i zero = _mm256_setzero_si256();
  const __m128i tint128 = tintVector(k);
  const __m256i tint = _mm256_set_m128i(tint128, tint128);
  // Rows by hand from the first: the vector stores below may alias anything, so the picture's
  // own row lookup would be read again after every store.
  const std::ptrdiff_t stride = std::ptrdiff_t(img.stride());
  const Pixel* const base = img.row(0);
  const auto pair = [](const Pixel* p) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  };
  // Texel positions of the four pixels: v0..v3, then u0..u3.
  std::int32_t u = s.u + s.du * from, v = s.v + s.dv * from;
  __m256i at = _mm256_set_epi32(u + 3 * s.du, u + 2 * s.du, u + s.du, u, v + 3 * s.dv, v + 2 * s.dv,
                                v + s.dv, v);
  const __m256i step = _mm256_set_epi32(4 * s.du, 4 * s.du, 4 * s.du, 4 * s.du, 4 * s.dv, 4 * s.dv,
                                        4 * s.dv, 4 * s.dv);
  const __m256i fraction = _mm256_set1_epi32(0x1FE);
  // Which 32-bit lanes feed the weights: fv of pixels 0 and 2, of 1 and 3, and fu of all four.
  const __m256i evenRows = _mm256_set_epi32(2, 2, 2, 2, 0, 0, 0, 0);
  const __m256i oddRows = _mm256_set_epi32(3, 3, 3, 3, 1, 1, 1, 1);
  const __m256i columns = _mm256_set_epi32(7, 7, 6, 6, 5, 5, 4, 4);
  const __m256i inOrder = _mm256_set_epi32(3, 3, 2, 2, 1, 1, 0, 0);  // fv of pixels 0 to 3
  // Steps of less than two texels: four pixels spanning three texels read four neighbours.
  const bool unitStep = s.du > 0 && s.du < (2 << 16);
  Pixel* const row = s.out;  // held here: the stores below would make s.out be read again
  int i = from;
  for (; i + 3 < to; i += 4, u += 4 * s.du, v += 4 * s.dv, at = _mm256_add_epi32(at, step)) {
    // A turned picture crosses texel rows along the span, which the processor's own prefetch
    // does not follow: ask for the texels a few steps ahead.
    const Pixel* ahead =
        base + std::ptrdiff_t((v + kAhead * s.dv) >> 16) * stride + ((u + kAhead * s.du) >> 16);
    _mm_prefetch(reinterpret_cast<const char*>(ahead), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(ahead + stride), _MM_HINT_T0);
    __m256i twice = _mm256_and_si256(_mm256_srli_epi32(at, 7), fraction);
    twice = _mm256_or_si256(twice, _mm256_slli_epi32(twice, 16));  // each weight twice
    // Result lanes: pixels 0, 1 in the lower half, 2, 3 in the upper, four channels each.
    __m256i texel;
    const int x0 = u >> 16;
    if (unitStep && ((u + 3 * s.du) >> 16) == x0 + 3 && ((v + 3 * s.dv) >> 16) == (v >> 16)) {
      // The four pixels read four neighbouring texels of one pair of rows (a picture drawn near
      // its own size, at most slightly turned): two loads a row instead of one per pixel.
      const Pixel* r = base + std::ptrdiff_t(v >> 16) * stride + x0;
      const __m256i fv = _mm256_permutevar8x32_epi32(twice, inOrder);
      const __m256i left = lerp256(texels(r), texels(r + stride), fv);
      const __m256i right = lerp256(texels(r + 1), texels(r + stride + 1), fv);
      texel = lerp256(left, right, _mm256_permutevar8x32_epi32(twice, columns));
    } else {
      // Texel pointers only here: the common case above needs one, and four kept on the stack
      // cost more than the loads they feed.
      const Pixel* p[4] = {
          base + std::ptrdiff_t(v >> 16) * stride + x0,
          base + std::ptrdiff_t((v + s.dv) >> 16) * stride + ((u + s.du) >> 16),
          base + std::ptrdiff_t((v + 2 * s.dv) >> 16) * stride + ((u + 2 * s.du) >> 16),
          base + std::ptrdiff_t((v + 3 * s.dv) >> 16) * stride + ((u + 3 * s.du) >> 16)};
      // Halves: pixels 0 and 1 below, 2 and 3 above; bytes unpack to (0, 2) and (1, 3).
      const __m256i top = _mm256_set_m128i(_mm_unpacklo_epi64(pair(p[2]), pair(p[3])),
                                           _mm_unpacklo_epi64(pair(p[0]), pair(p[1])));
      const __m256i bottom =
          _mm256_set_m128i(_mm_unpacklo_epi64(pair(p[2] + stride), pair(p[3] + stride)),
                           _mm_unpacklo_epi64(pair(p[0] + stride), pair(p[1] + stride)));
      const __m256i col02 =
          lerp256(_mm256_unpacklo_epi8(top, zero), _mm256_unpacklo_epi8(bottom, zero),
                  _mm256_permutevar8x32_epi32(twice, evenRows));
      const __m256i col13 =
          lerp256(_mm256_unpackhi_epi8(top, zero), _mm256_unpackhi_epi8(bottom, zero),
                  _mm256_permutevar8x32_epi32(twice, oddRows));
      // Left and right texels of pixels 0, 1 | 2, 3.
      texel = lerp256(_mm256_unpacklo_epi64(col02, col13), _mm256_unpackhi_epi64(col02, col13),
                      _mm256_permutevar8x32_epi32(twice, columns));
    }
    __m128i* out = reinterpret_cast<__m128i*>(row + i);
    const __m256i dst = _mm256_cvtepu8_epi16(_mm_loadu_si128(out));
    const __m256i packed = _mm256_packus_epi16(finish256<T, B>(texel, dst, tint), zero);
    _mm_storeu_si128(out, _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0x08)));
  }
  return i;
}

const bool kHaveAvx2 = __builtin_cpu_supports("avx2");

#endif

// Whether a texel position stays where the picture's frame still gives both neighbours: from
// one texel before the first to the last.
inline bool framed(std::int32_t first, std::int32_t last, int size) {
  const std::int32_t lo = std::min(first, last), hi = std::max(first, last);
  return lo >= -65536 && hi < std::int32_t(size) << 16;
}

template <Tint T, Blend B>
void filterSpan(const PixelImage& img, const Span& s, const TintFactors& k) {
  // Positions change linearly along the row, so its ends tell whether all of it is framed (as
  // it is but for rounding: a quad samples within half a texel of its picture).
  const int last = s.count - 1;
  if (!framed(s.u, s.u + s.du * last, img.width()) ||
      !framed(s.v, s.v + s.dv * last, img.height())) {
    filterRun<T, B, true>(img, s, k, 0, s.count);
    return;
  }
  int done = 0;
#if defined(RASTER_AVX2)
  if (kHaveAvx2) done = filterQuads<T, B>(img, s, k, done, s.count);
#endif
  done = filterPairs<T, B>(img, s, k, done, s.count);
  filterRun<T, B, false>(img, s, k, done, s.count);
}

#if defined(RASTER_AVX2)

// Eight texels at a time onto eight pixels on AVX2 processors, as copyForward does with four.
// Returns where it stopped (up to seven pixels may be left).
template <Tint T, Blend B>
__attribute__((target("avx2"))) int copyEights(Pixel* out, const Pixel* src, int count,
                                               const TintFactors& k) {
  const __m256i zero = _mm256_setzero_si256();
  const __m128i tint128 = tintVector(k);
  const __m256i tint = _mm256_set_m128i(tint128, tint128);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (_mm256_testz_si256(s, s)) continue;
    __m256i* o = reinterpret_cast<__m256i*>(out + i);
    if constexpr (T == Tint::None && B == Blend::Alpha) {
      const __m256i alphaOnly = _mm256_or_si256(s, _mm256_set1_epi32(0x00FFFFFF));
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphaOnly, _mm256_set1_epi32(-1))) == -1) {
        _mm256_storeu_si256(o, s);
        continue;
      }
    }
    // Unpacking and packing both work within 128-bit halves, so the pixels keep their order.
    const __m256i d = _mm256_loadu_si256(o);
    const __m256i lo =
        finish256<T, B>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint);
    const __m256i hi =
        finish256<T, B>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint);
    _mm256_storeu_si256(o, _mm256_packus_epi16(lo, hi));
  }
  return i;
}

#endif

// Four texels at a time onto four pixels; fully opaque untinted groups are stored as they are,
// fully transparent ones skipped.
template <Tint T, Blend B>
RASTER_KERNEL void copyForward(Pixel* out, const Pixel* src, int count, const TintFactors& k) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = tintVector(k);
  int i = 0;
#if defined(RASTER_AVX2)
  if (kHaveAvx2) i = copyEights<T, B>(out, src, count, k);
#endif
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
    __m128i* o = reinterpret_cast<__m128i*>(out + i);
    if constexpr (T == Tint::None && B == Blend::Alpha) {
      const __m128i alphaOnly = _mm_or_si128(s, _mm_set1_epi32(0x00FFFFFF));
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphaOnly, _mm_set1_epi32(-1))) == 0xFFFF) {
        _mm_storeu_si128(o, s);
        continue;
      }
    }
    const __m128i d = _mm_loadu_si128(o);
    const __m128i lo = finish<T, B>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint);
    const __m128i hi = finish<T, B>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint);
    _mm_storeu_si128(o, _mm_packus_epi16(lo, hi));
  }
  for (; i < count; ++i)
    if (src[i] != 0) blendOnto<B>(out[i], tinted<T>(src[i], k));
}

#else  // no SSE2: the same arithmetic on packed 32-bit pixels

// p towards q by f / 256 (f 0..256), every channel.
inline Pixel mix(Pixel p, Pixel q, std::uint32_t f) {
  const std::uint32_t g = 256 - f;
  const Pixel rb = (((p & kRedBlue) * g + (q & kRedBlue) * f) >> 8) & kRedBlue;
  const Pixel ag = (((p >> 8) & kRedBlue) * g + ((q >> 8) & kRedBlue) * f) & ~kRedBlue;
  return rb | ag;
}

template <Tint T, Blend B>
void filterSpan(const PixelImage& img, const Span& s, const TintFactors& k) {
  const std::int32_t maxU = (img.width() - 1) << 16, maxV = (img.height() - 1) << 16;
  // Rows by hand from the first: the vector stores below may alias anything, so the picture's
  // own row lookup would be read again after every store.
  const std::ptrdiff_t stride = std::ptrdiff_t(img.stride());
  const Pixel* const base = img.row(0);
  std::int32_t u = s.u, v = s.v;
  for (int i = 0; i < s.count; ++i, u += s.du, v += s.dv) {
    const std::int32_t cu = std::clamp(u, 0, maxU), cv = std::clamp(v, 0, maxV);
    const Pixel* p = base + std::ptrdiff_t(cv >> 16) * stride + (cu >> 16);
    const std::uint32_t fu = (cu >> 8) & 0xFF, fv = (cv >> 8) & 0xFF;
    const Pixel texel = mix(mix(p[0], p[1], fu), mix(p[stride], p[stride + 1], fu), fv);
    if (texel != 0) blendOnto<B>(s.out[i], tinted<T>(texel, k));
  }
}

template <Tint T, Blend B>
void copyForward(Pixel* out, const Pixel* src, int count, const TintFactors& k) {
  for (int i = 0; i < count; ++i)
    if (src[i] != 0) blendOnto<B>(out[i], tinted<T>(src[i], k));
}

#endif

template <Tint T, Blend B>
void copyAny(Pixel* out, const Pixel* src, int count, int step, bool opaque, const TintFactors& k) {
  if (step == 1) {
    if (T == Tint::None && B == Blend::Alpha && opaque) {
      std::copy_n(src, count, out);  // covers what is below: a plain copy
    } else {
      copyForward<T, B>(out, src, count, k);
    }
    return;
  }
  for (int i = 0; i < count; ++i, src += step)
    if (*src != 0) blendOnto<B>(out[i], tinted<T>(*src, k));
}

template <Blend B>
void filterWith(Tint tint, const PixelImage& img, const Span& s, const TintFactors& k) {
  switch (tint) {
    case Tint::None:
      return filterSpan<Tint::None, B>(img, s, k);
    case Tint::Alpha:
      return filterSpan<Tint::Alpha, B>(img, s, k);
    case Tint::Full:
      return filterSpan<Tint::Full, B>(img, s, k);
  }
}

template <Blend B>
void copyWith(Tint tint, Pixel* out, const Pixel* src, int count, int step, bool opaque,
              const TintFactors& k) {
  switch (tint) {
    case Tint::None:
      return copyAny<Tint::None, B>(out, src, count, step, opaque, k);
    case Tint::Alpha:
      return copyAny<Tint::Alpha, B>(out, src, count, step, opaque, k);
    case Tint::Full:
      return copyAny<Tint::Full, B>(out, src, count, step, opaque, k);
  }
}

}  // namespace

Tint tintOf(Color c, TintFactors& k) {
  k = TintFactors{};
  if (c.r != 255 || c.g != 255 || c.b != 255) {
    k.a = factor(c.a);
    k.r = factor(c.r * c.a / 255), k.g = factor(c.g * c.a / 255), k.b = factor(c.b * c.a / 255);
    return Tint::Full;
  }
  if (c.a != 255) {
    k.a = k.r = k.g = k.b = factor(c.a);
    return Tint::Alpha;
  }
  return Tint::None;
}

void filterRow(const PixelImage& img, const Span& s, Tint tint, const TintFactors& k, Blend blend) {
  if (blend == Blend::Add) {
    filterWith<Blend::Add>(tint, img, s, k);
  } else {
    filterWith<Blend::Alpha>(tint, img, s, k);
  }
}

void copyRow(Pixel* out, const Pixel* src, int count, int step, bool opaque, Tint tint,
             const TintFactors& k, Blend blend) {
  if (blend == Blend::Add) {
    copyWith<Blend::Add>(tint, out, src, count, step, opaque, k);
  } else {
    copyWith<Blend::Alpha>(tint, out, src, count, step, opaque, k);
  }
}

void fillRow(Pixel* out, int count, Pixel colour) {
  for (int i = 0; i < count; ++i) blendOnto<Blend::Alpha>(out[i], colour);
}

}  // namespace host::raster
