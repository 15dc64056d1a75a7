// The rasterizer's row kernels: filtered (bilinear) rows of turned or scaled pictures, and rows
// copied one texel per pixel. Compiled for the best vector unit the processor has.
#pragma once

#include <cstdint>

#include "hosts/common/raster_pixels.h"

namespace host::raster {

// One output row of a filtered quad: texel positions in 16.16 fixed point (texel centres at
// whole numbers), stepping by du, dv per pixel.
struct Span {
  Pixel* out;
  int count;
  std::int32_t u, v, du, dv;
};

// Draws a filtered row of img.
void filterRow(const PixelImage& img, const Span& s, Tint tint, const TintFactors& k, Blend blend);
// Draws count texels from src onto out, stepping through src by step (1, or -1 for a mirror).
void copyRow(Pixel* out, const Pixel* src, int count, int step, bool opaque, Tint tint,
             const TintFactors& k, Blend blend);
// Blends a premultiplied colour over count pixels.
void fillRow(Pixel* out, int count, Pixel colour);

}  // namespace host::raster
