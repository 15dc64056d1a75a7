// The host's own rasterizer as a canvas: draws on rows of 32-bit ARGB (or XRGB) pixels in memory
// (screenshots, windows without a GPU renderer).
#pragma once

#include <memory>

#include "hosts/common/canvas.h"
#include "hosts/common/raster_pixels.h"

namespace host {

// A canvas drawing into target's rows, which must outlive it; null for an empty target. Images
// it makes belong to no one target: a canvas made later for other rows may draw them too.
std::unique_ptr<Canvas> makeRasterCanvas(const raster::Target& target);

}  // namespace host
