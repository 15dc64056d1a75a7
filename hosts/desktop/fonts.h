// TrueType fonts by file and pixel size, and a text measurer that gives labels their real sizes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/services.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

// Used for any label whose font file is missing or unreadable.
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontLibrary {
 public:
  explicit FontLibrary(std::string assetRoot = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The asset folder font files are read from; a different folder closes every open font.
  void setRoot(const std::string& root);
  // The font of a file in the asset folder at a pixel size, or the fallback font when the file
  // is missing or unreadable; null only when neither opens.
  TTF_Font* font(std::string_view file, int pixelSize);
  // Size in pixels of text (lines split at '\n') in a font; 0 x 0 without a font.
  engine::Size textSize(TTF_Font* font, std::string_view text);

 private:
  TTF_Font* open(const std::string& path, int pixelSize);
  void closeAll();
  bool initialised_ = false;
  std::string root_;
  std::map<std::pair<std::string, int>, TTF_Font*> opened_;    // by path; null when unreadable
  std::map<std::pair<std::string, int>, TTF_Font*> resolved_;  // by asset name, not owned
};

// The pixel size a label of pointSize design points is drawn at on an output scaled by scale.
int fontPixelSize(float pointSize, float scale);

// Label sizes from the fonts themselves (design points = pixels at scale 1).
class TtfTextMeasurer final : public engine::TextMeasurer {
 public:
  explicit TtfTextMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
  engine::Size measure(std::string_view text, std::string_view font, float pointSize) override;

 private:
  FontLibrary& fonts_;
};

}  // namespace desktop
