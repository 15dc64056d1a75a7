// Paints one placeholder picture: its look, its colour and its own name, so a person can tell
// on screen which file is where.
#pragma once

#include "assets/image_file.h"
#include "assets/manifest.h"

namespace placeholder {

// The picture a manifest row describes.
Image paintPicture(const PictureEntry& entry);

}  // namespace placeholder
