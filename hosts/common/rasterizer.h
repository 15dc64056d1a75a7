// Draws quads of premultiplied pictures onto pixel rows: upright pictures drawn at a steady
// size are copied from a copy resampled once; everything else is filtered pixel by pixel.
#pragma once

#include "hosts/common/canvas.h"
#include "hosts/common/raster_pixels.h"

namespace host::raster {

// Draws one quad of image onto target (corners in target pixels).
void drawQuad(const Target& target, const PixelImage& image, Blend blend, const Quad& quad);
// True when drawQuad would set every pixel of target to an opaque texel (a full-screen
// background), so clearing the target first is wasted work.
bool coversTarget(const Target& target, const PixelImage& image, Blend blend, const Quad& quad);
// Blends a premultiplied colour over a rectangle of target (clipped to it).
void fillRect(const Target& target, Rect area, Pixel colour);

}  // namespace host::raster
