/*
 * Saves pictures and text by writing a .part file beside the target and renaming it over the
 * target once the write has succeeded. Both functions report failure by returning false, and until
 * the rename an existing target is untouched.
 */
#include "assets/image_file.h"

#include <stb_image_write.h>

#include <fstream>

namespace fs = std::filesystem;

namespace placeholder {
namespace {

constexpr int kJpegQuality = 90;

}  // namespace

bool writePicture(const Image& image, const fs::path& target) {
  const fs::path temporary = target.string() + ".part";
  int written = 0;
  if (target.extension() == ".jpg") {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(image.width) * image.height * 3);
    // JPEG has no alpha, so the fourth byte is dropped without blending; a fully clear pixel from
    // imageOf comes out black.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
      rgb.insert(rgb.end(), image.rgba.begin() + i, image.rgba.begin() + i + 3);
    written =
        stbi_write_jpg(temporary.c_str(), image.width, image.height, 3, rgb.data(), kJpegQuality);
  } else {
    written = stbi_write_png(temporary.c_str(), image.width, image.height, 4, image.rgba.data(),
                             image.width * 4);
  }
  std::error_code ec;
  if (written) fs::rename(temporary, target, ec);
  if (!written || ec) {
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

bool writeText(const std::string& text, const fs::path& target) {
  const fs::path temporary = target.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first makes a full disk show up here, before the rename. The stream closes with
    // this block.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temporary, target, ec);
  return !ec;
}

}  // namespace placeholder
