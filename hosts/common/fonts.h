// TrueType fonts by file and pixel size (stb_truetype), and a text measurer that gives labels
// their real sizes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/services.h"
#include "hosts/common/bitmap.h"

namespace host {

// Used for any label whose font file is missing or unreadable.
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One font file at one pixel size (pixels per em). Glyphs are drawn on whole pixels and kept
// once drawn, so a text that changes every frame costs copies, not rasterizing.
class Font {
 public:
  // The font in a file's bytes at a pixel size; null when the bytes are no font.
  static std::unique_ptr<Font> open(std::shared_ptr<const std::vector<unsigned char>> file,
                                    int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int height() const { return ascent_ - descent_; }  // of one line, pixels
  int lineSkip() const { return lineSkip_; }         // from one baseline to the next
  // Size in pixels of text (lines split at '\n'): the widest line by the lines' height.
  engine::Size textSize(std::string_view text) const;
  // The text in white on transparent, every line centred on the widest; empty for no ink.
  Bitmap render(std::string_view text) const;

 private:
  struct Glyph {
    int index = 0;       // in the font
    int advance = 0;     // pixels to the next pen position
    int x0 = 0, y0 = 0;  // ink box from pen and baseline, y down
    int w = 0, h = 0;
    std::vector<unsigned char> coverage;  // w x h, drawn on first use
    bool drawn = false;
  };
  struct Info;
  Font() = default;
  Glyph& glyph(char32_t codepoint) const;  // kept in glyphs_, drawn or not
  // Pixels between two glyphs beyond the first one's advance (prev -1: none before).
  int kerning(int prev, int next) const;
  // Width of one line: pen advances and kerning, and ink that reaches out of them.
  int lineWidth(std::string_view line) const;
  void drawLine(std::string_view line, Bitmap& out, int x, int baseline) const;

  std::shared_ptr<const std::vector<unsigned char>> file_;
  std::unique_ptr<Info> info_;
  float scale_ = 1;
  int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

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
  const Font* font(std::string_view file, int pixelSize);

 private:
  const Font* open(const std::string& path, int pixelSize);
  void closeAll();
  std::string root_;
  std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> files_;  // null: none
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> opened_;  // null: unreadable
  std::map<std::pair<std::string, int>, const Font*> resolved_;          // by asset name
};

// The pixel size a label of pointSize design points is drawn at on an output scaled by scale.
int fontPixelSize(float pointSize, float scale);

// Label sizes from the fonts themselves (design points = pixels at scale 1).
class FontTextMeasurer final : public engine::TextMeasurer {
 public:
  explicit FontTextMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
  engine::Size measure(std::string_view text, std::string_view font, float pointSize) override;

 private:
  FontLibrary& fonts_;
};

// The same measure with fonts of its own from an asset folder, for a host that draws nothing
// itself but must size labels as a window does (a replayed recording).
std::unique_ptr<engine::TextMeasurer> makeFontMeasurer(const std::string& assetRoot);

}  // namespace host
