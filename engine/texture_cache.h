// Picture sizes by file name, read once from the asset folder (the pixels are the renderer's).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/geometry.h"

namespace engine {

class TextureCache {
 public:
  explicit TextureCache(std::string assetRoot = {}) : root_(std::move(assetRoot)) {}
  void setRoot(std::string root);
  const std::string& root() const { return root_; }
  // Pixel size of a picture; 0 x 0 when it is missing, unreadable, not a regular file or larger
  // than kMaxPictureSide a side. Cached after the first look.
  Size sizeOf(std::string_view picture);
  std::string pathOf(std::string_view file) const;  // file inside the asset folder

 private:
  std::string root_;
  std::unordered_map<std::string, Size> sizes_;
};

}  // namespace engine
