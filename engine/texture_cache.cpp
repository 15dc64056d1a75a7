#include "engine/texture_cache.h"

#include <stb/stb_image.h>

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
    int w = 0, h = 0, comp = 0;
    if (stbi_info(pathOf(picture).c_str(), &w, &h, &comp)) s = {float(w), float(h)};
  }
  sizes_.emplace(std::move(key), s);
  return s;
}

}  // namespace engine
