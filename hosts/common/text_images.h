// Label texts rendered once into white images (tinted when drawn), by text, font and size.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "hosts/common/canvas.h"

namespace host {

class FontLibrary;

class TextImages {
 public:
  struct Text {
    std::unique_ptr<Image> image;  // null for text that renders to nothing
    long lastUsed = 0;             // frame number
  };

  TextImages(Canvas& canvas, FontLibrary& fonts) : canvas_(canvas), fonts_(fonts) {}

  // The image of text in a font of the asset folder at a pixel size; null when there is none.
  const Image* get(const std::string& text, const std::string& font, int pixelSize);
  // Ends a frame: texts unused for a while are released, so a counter that changes every frame
  // does not pile images up.
  void endFrame();
  void clear() { texts_.clear(); }
  std::size_t size() const { return texts_.size(); }

 private:
  Canvas& canvas_;
  FontLibrary& fonts_;
  std::map<std::tuple<std::string, std::string, int>, Text> texts_;
  long frame_ = 0;
};

}  // namespace host
