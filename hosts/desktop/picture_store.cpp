/*
 * Decodes picture files and in-memory bytes with SDL_image, turns them into images of one canvas
 * and caches them by name or key. Both lookups end in keep, which also stores a null image for a
 * failure, so the same request is not tried again until clear. The store owns each image, and the
 * pointers it hands out dangle after clear or after setRoot with a different folder.
 */
#include "hosts/desktop/picture_store.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr int kDotSize = 32;  // pixels of the generated particle dot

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

// Takes over the surface and frees it once the canvas has been given it; a null surface is stored
// as a null image.
const Image* PictureStore::keep(std::unordered_map<std::string, std::unique_ptr<Image>>& into,
                                const std::string& key, SDL_Surface* surface) {
  std::unique_ptr<Image> image = surface ? canvas_.image(surface) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  return into.emplace(key, std::move(image)).first->second.get();
}

const Image* PictureStore::picture(const std::string& file) {
  if (auto it = pictures_.find(file); it != pictures_.end()) return it->second.get();
  SDL_Surface* surface = nullptr;
  // The same rule as the engine's picture sizes: nothing outside the asset folder is read.
  if (!file.empty() && file.find("..") == std::string::npos) {
    std::string path = root_;
    if (!path.empty() && path.back() != '/') path += '/';
    path += file;
    surface = IMG_Load(path.c_str());
  }
  return keep(pictures_, file, surface);
}

const Image* PictureStore::fromMemory(const std::string& key,
                                      const std::vector<std::uint8_t>& bytes) {
  if (auto it = embedded_.find(key); it != embedded_.end()) return it->second.get();
  SDL_Surface* surface = nullptr;
  if (!bytes.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw itself, even when decoding fails.
    if (rw) surface = IMG_Load_RW(rw, 1);
  }
  return keep(embedded_, key, surface);
}

const Image* PictureStore::dot() {
  if (dotTried_) return dot_.get();
  // Set before the work, so a failed attempt is not repeated until clear.
  dotTried_ = true;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const float r = kDotSize / 2.0f;
  for (int y = 0; y < kDotSize; ++y) {
    for (int x = 0; x < kDotSize; ++x) {
      // Measured from the pixel's centre, in radii: pixel (16, 16) gives about 0.04 and alpha 232,
      // while corner (0, 0) gives 1.37, clamped to alpha 0.
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<Uint8>(a * a * 255.0f);
    }
  }
  dot_ = canvas_.image(s);
  SDL_FreeSurface(s);
  return dot_.get();
}

}  // namespace desktop
