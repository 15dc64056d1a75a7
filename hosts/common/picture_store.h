// Pictures of the asset folder as images of one canvas, decoded once by file name (PNG, JPEG and
// the other formats stb_image reads).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hosts/common/canvas.h"

namespace host {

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
  using Images = std::unordered_map<std::string, std::unique_ptr<Image>>;
  // Keeps the canvas image of decoded stb_image pixels (null: nothing decoded) under key.
  const Image* keep(Images& into, const std::string& key, std::uint8_t* decoded, int w, int h);
  Canvas& canvas_;
  std::string root_;
  Images pictures_;
  Images embedded_;
  std::unique_ptr<Image> dot_;
  bool dotTried_ = false;
};

}  // namespace host
