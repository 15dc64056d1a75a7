// Pictures of the asset folder as images of one canvas, loaded once by file name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hosts/desktop/canvas.h"

namespace desktop {

class PictureStore {
 public:
  explicit PictureStore(Canvas& canvas) : canvas_(canvas) {}

  // The asset folder pictures are read from; a different folder drops every loaded picture.
  void setRoot(const std::string& root);
  // A picture of the asset folder; null when missing or unreadable (remembered, so a missing
  // file is looked for once).
  const Image* picture(const std::string& file);
  // A picture decoded from bytes in memory (embedded particle pictures), cached by key.
  const Image* fromMemory(const std::string& key, const std::vector<std::uint8_t>& bytes);
  // A soft white dot, for particles whose picture cannot be had.
  const Image* dot();
  void clear();

 private:
  const Image* keep(std::unordered_map<std::string, std::unique_ptr<Image>>& into,
                    const std::string& key, SDL_Surface* surface);
  Canvas& canvas_;
  std::string root_;
  std::unordered_map<std::string, std::unique_ptr<Image>> pictures_;
  std::unordered_map<std::string, std::unique_ptr<Image>> embedded_;
  std::unique_ptr<Image> dot_;
  bool dotTried_ = false;
};

}  // namespace desktop
