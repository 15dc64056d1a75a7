// Conversions between the packs' straight RGBA pictures and cairo's premultiplied surfaces.
#pragma once

#include <cairo.h>

#include "assets/image_file.h"

namespace art {

// A new surface the caller destroys.
cairo_surface_t* surfaceOf(const placeholder::Image& image);
placeholder::Image imageOf(cairo_surface_t* surface);

}  // namespace art
