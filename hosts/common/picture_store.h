// Pictures of the asset folder as images of one canvas, decoded once by file name (PNG, JPEG and
// the other formats stb_image reads). Only regular files are read, a header claiming more than
// engine::kMaxPictureSide a side is refused before decoding, and the decoded pictures are kept
// within a memory budget: past it, pictures no frame has drawn for the longest are dropped at
// the end of a frame (and decoded again when drawn again).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hosts/common/canvas.h"

namespace host {

class PictureStore {
 public:
  static constexpr std::size_t kDefaultBudgetBytes = 128u << 20;

  explicit PictureStore(Canvas& canvas, std::size_t budgetBytes = kDefaultBudgetBytes)
      : canvas_(canvas), budget_(budgetBytes) {}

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
  // After a frame has been drawn and flushed: drops pictures over the budget, least recently
  // drawn first, never one this frame drew.
  void endFrame();
  std::size_t bytes() const { return bytes_; }  // decoded pixels held now
  void setBudget(std::size_t bytes) { budget_ = bytes; }

 private:
  struct Kept {
    std::unique_ptr<Image> image;
    std::size_t bytes = 0;
    long lastFrame = 0;
  };
  using Images = std::unordered_map<std::string, Kept>;
  // Keeps the canvas image of decoded stb_image pixels (null: nothing decoded) under key.
  const Image* keep(Images& into, const std::string& key, std::uint8_t* decoded, int w, int h);
  const Image* use(Kept& kept);
  Canvas& canvas_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  long frame_ = 1;
  std::string root_;
  Images pictures_;
  Images embedded_;
  std::unique_ptr<Image> dot_;
  bool dotTried_ = false;
};

}  // namespace host
