/*
 * Looks pictures up by key in two caches, one for files of the asset folder and one for bytes held
 * in memory, and decodes them on a miss. Both share one byte count and one frame counter, and each
 * lookup stamps its entry with the current frame. The end of a frame uses those stamps to evict,
 * so pointers handed out earlier may dangle after it.
 */
#include "hosts/common/picture_store.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/picture_header.h"
#include "engine/regular_file.h"
#include "hosts/common/bitmap.h"

namespace host {
namespace {

constexpr int kDotSize = 32;  // pixels of the generated particle dot
constexpr int kRgba = 4;      // channels asked of the decoder

// Decodes bytes as a picture when the header's size is within the limit; null otherwise.
std::uint8_t* decodeChecked(const std::vector<std::uint8_t>& bytes, int& w, int& h) {
  int channels = 0;
  if (!engine::pictureHeader(bytes.data(), bytes.size(), w, h)) return nullptr;
  // The pixels come back as four channels whatever the file holds; keep frees them.
  return stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, kRgba);
}

}  // namespace

void PictureStore::clear() {
  pictures_.clear();
  embedded_.clear();
  bytes_ = 0;
  dot_.reset();
  dotTried_ = false;
}

void PictureStore::setRoot(const std::string& root) {
  if (root == root_) return;
  clear();
  root_ = root;
}

// Takes over decoded and frees it even if the canvas makes no image. Call it only after a failed
// lookup: replacing an entry would leave its old bytes in the count.
const Image* PictureStore::keep(Images& into, const std::string& key, std::uint8_t* decoded, int w,
                                int h) {
  Kept kept;
  if (decoded) {
    kept.image = canvas_.image(Pixels{decoded, w, h, std::size_t(w) * kRgba});
    stbi_image_free(decoded);
    if (kept.image) kept.bytes = std::size_t(w) * std::size_t(h) * kRgba;
  }
  bytes_ += kept.bytes;
  return use(into.insert_or_assign(key, std::move(kept)).first->second);
}

const Image* PictureStore::use(Kept& kept) {
  kept.lastFrame = frame_;
  return kept.image.get();
}

const Image* PictureStore::picture(const std::string& file) {
  if (auto it = pictures_.find(file); it != pictures_.end()) return use(it->second);
  std::uint8_t* decoded = nullptr;
  int w = 0, h = 0;
  // The same rule as the engine's picture sizes: nothing outside the asset folder is read.
  if (!file.empty() && file.find("..") == std::string::npos) {
    std::string path = root_;
    if (!path.empty() && path.back() != '/') path += '/';
    path += file;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (engine::readRegularFile(path, engine::kMaxPictureFileBytes, bytes, error))
      decoded = decodeChecked(bytes, w, h);
  }
  return keep(pictures_, file, decoded, w, h);
}

const Image* PictureStore::fromMemory(const std::string& key,
                                      const std::vector<std::uint8_t>& bytes) {
  // Only the key is compared, so other bytes under a known key return the first picture.
  if (auto it = embedded_.find(key); it != embedded_.end()) return use(it->second);
  int w = 0, h = 0;
  std::uint8_t* decoded = decodeChecked(bytes, w, h);
  return keep(embedded_, key, decoded, w, h);
}

void PictureStore::endFrame() {
  // The counter moves on, while drawn keeps the number that this frame's lookups stamped.
  const long drawn = frame_++;
  if (bytes_ <= budget_) return;
  // The oldest first; what this frame drew stays (the canvas may still refer to it).
  std::vector<std::pair<long, std::pair<Images*, std::string>>> order;
  // Entries of zero bytes are remembered failures; dropping them would free no pixels and cause
  // another read.
  for (Images* images : {&pictures_, &embedded_})
    for (const auto& [key, kept] : *images)
      if (kept.bytes > 0 && kept.lastFrame < drawn)
        order.push_back({kept.lastFrame, {images, key}});
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [frame, where] : order) {
    // Stops as soon as the total fits; if this frame's pictures alone exceed the budget, it stays
    // exceeded.
    if (bytes_ <= budget_) break;
    auto it = where.first->find(where.second);
    bytes_ -= it->second.bytes;
    where.first->erase(it);
  }
}

const Image* PictureStore::dot() {
  // A failed attempt is remembered too, and the dot is not counted in bytes_.
  if (dotTried_) return dot_.get();
  dotTried_ = true;
  Bitmap b(kDotSize, kDotSize);
  const float r = kDotSize / 2.0f;
  for (int y = 0; y < kDotSize; ++y) {
    for (int x = 0; x < kDotSize; ++x) {
      // Distance of the pixel's centre from the middle, in radii; corners exceed 1 and are clamped
      // to clear.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      std::uint8_t* p = b.at(x, y);
      p[0] = p[1] = p[2] = 255;
      // Squaring softens the edge: halfway out, alpha is 63 rather than 127.
      p[3] = static_cast<std::uint8_t>(a * a * 255.0f);
    }
  }
  dot_ = canvas_.image(b.view());
  return dot_.get();
}

}  // namespace host
