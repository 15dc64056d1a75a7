// PNG files of drawn frames.
#pragma once

#include <string>

#include "hosts/common/raster_pixels.h"

namespace host {

// Writes the rows of an opaque ARGB (or XRGB) frame to path as an RGB PNG; false with error set
// when the file cannot be written.
bool writePng(const raster::Target& frame, const std::string& path, std::string& error);

}  // namespace host
