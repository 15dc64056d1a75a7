#include "engine/texture_cache.h"

#include "engine/picture_header.h"

namespace engine {

void TextureCache::setRoot(std::string root) {
  root_ = std::move(root);
  sizes_.clear();
}

std::string TextureCache::pathOf(std::string_view file) const {
  if (root_.empty()) return std::string(file);
  std::string p = root_;
  if (p.back() != '/') p += '/';
  p += file;
  return p;
}

Size TextureCache::sizeOf(std::string_view picture) {
  std::string key(picture);
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  Size s{};
  // Names come from the game's own tables; still refuse anything that climbs out of the folder.
  if (!picture.empty() && key.find("..") == std::string::npos) {
    // Only regular files are opened (a FIFO would hang), and a header claiming more than the
    // largest picture the pack makes is no picture: an empty sprite, as for a missing one.
    int w = 0, h = 0;
    if (pictureFileHeader(pathOf(picture), w, h)) s = {float(w), float(h)};
  }
  sizes_.emplace(std::move(key), s);
  return s;
}

}  // namespace engine
