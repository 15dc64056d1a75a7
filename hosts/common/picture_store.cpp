#include "hosts/common/picture_store.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "hosts/common/bitmap.h"

namespace host {
namespace {

constexpr int kDotSize = 32;  // pixels of the generated particle dot
constexpr int kRgba = 4;      // channels asked of the decoder

}  // namespace

void PictureStore::clear() {
  pictures_.clear();
  embedded_.clear();
  dot_.reset();
  dotTried_ = false;
}

void PictureStore::setRoot(const std::string& root) {
  if (root == root_) return;
  clear();
  root_ = root;
}

const Image* PictureStore::keep(Images& into, const std::string& key, std::uint8_t* decoded, int w,
                                int h) {
  std::unique_ptr<Image> image;
  if (decoded) {
    image = canvas_.image(Pixels{decoded, w, h, std::size_t(w) * kRgba});
    stbi_image_free(decoded);
  }
  return into.emplace(key, std::move(image)).first->second.get();
}

const Image* PictureStore::picture(const std::string& file) {
  if (auto it = pictures_.find(file); it != pictures_.end()) return it->second.get();
  std::uint8_t* decoded = nullptr;
  int w = 0, h = 0, channels = 0;
  // The same rule as the engine's picture sizes: nothing outside the asset folder is read.
  if (!file.empty() && file.find("..") == std::string::npos) {
    std::string path = root_;
    if (!path.empty() && path.back() != '/') path += '/';
    path += file;
    decoded = stbi_load(path.c_str(), &w, &h, &channels, kRgba);
  }
  return keep(pictures_, file, decoded, w, h);
}

const Image* PictureStore::fromMemory(const std::string& key,
                                      const std::vector<std::uint8_t>& bytes) {
  if (auto it = embedded_.find(key); it != embedded_.end()) return it->second.get();
  std::uint8_t* decoded = nullptr;
  int w = 0, h = 0, channels = 0;
  if (!bytes.empty() && bytes.size() <= std::size_t(INT_MAX)) {
    decoded = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, kRgba);
  }
  return keep(embedded_, key, decoded, w, h);
}

const Image* PictureStore::dot() {
  if (dotTried_) return dot_.get();
  dotTried_ = true;
  Bitmap b(kDotSize, kDotSize);
  const float r = kDotSize / 2.0f;
  for (int y = 0; y < kDotSize; ++y) {
    for (int x = 0; x < kDotSize; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      std::uint8_t* p = b.at(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(a * a * 255.0f);
    }
  }
  dot_ = canvas_.image(b.view());
  return dot_.get();
}

}  // namespace host
