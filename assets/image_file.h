// Pictures in memory and on disk, shared by both pack generators.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace placeholder {

// Straight (not premultiplied) RGBA pixels, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Writes a PNG, or a JPEG when the name ends in .jpg, through a temporary name that is renamed
// at the end, so a reader never sees half a file.
bool writePicture(const Image& image, const std::filesystem::path& target);

// Writes text the same way.
bool writeText(const std::string& text, const std::filesystem::path& target);

}  // namespace placeholder
