// One picture that shows every picture of the pack at a glance, each over a checkerboard (so
// clear parts show) with its name under it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "assets/image_file.h"

namespace art {

// Side of the square each picture is shrunk into on the sheet.
inline constexpr int kThumbSide = 150;

struct Thumb {
  std::string name;
  int width = 0, height = 0;  // the picture's own size, written under it
  placeholder::Image image;   // fits kThumbSide x kThumbSide
};

// A picture shrunk to fit the sheet's square.
Thumb thumbOf(const std::string& name, const placeholder::Image& image);

bool writeContactSheet(const std::vector<Thumb>& thumbs, const std::filesystem::path& target);

}  // namespace art
