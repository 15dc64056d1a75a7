/*
 * Turns font files into cached glyphs, measures lines of text with them and draws the text into a
 * bitmap. FontLibrary reads a file once for all its pixel sizes and remembers failures too; Font
 * decodes UTF-8, looks up glyphs as they are needed and steps a pen along the line. Measuring and
 * drawing take the same pen steps, so the bitmap is sized for what is drawn. The caches change
 * without a lock, even in const methods, so a library serves one thread at a time. Pointers from
 * font() end with the library or a change of root.
 */
#include "hosts/common/fonts.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/regular_file.h"

namespace host {
namespace {

// Glyphs beyond this are not worth a texture; the cap also bounds what a bad size can allocate.
constexpr int kMaxPixelSize = 512;
// A text image larger than this (pixels) is not made: no label needs one.
constexpr std::size_t kMaxTextPixels = std::size_t(1) << 24;
constexpr char32_t kReplacement = 0xFFFD;
// Font files larger than this are not read (the largest system fonts are a few megabytes).
constexpr std::size_t kMaxFontBytes = std::size_t(64) << 20;

// Decodes one UTF-8 sequence at text[i] and moves i past it; a malformed byte reads as U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i++);
  if (b < 0x80) return b;
  int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (more < 0) return kReplacement;
  // Keeps the payload bits of the lead byte: for E2 82 AC, more is 2, the mask 0x0F leaves 2, and
  // the two following bytes make it 0x82 and then 0x20AC.
  char32_t c = b & (0x3F >> more);
  for (; more > 0; --more) {
    // The byte that breaks a sequence is not consumed, so the next call reads it as a start of its
    // own.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  return c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) ? kReplacement : c;
}

// Calls f for every line of text (split at '\n') with its index.
template <typename F>
void forEachLine(std::string_view text, F&& f) {
  // Empty text still gives one empty line, and a final '\n' gives an empty last one.
  std::size_t start = 0;
  for (int n = 0;; ++n) {
    const std::size_t end = text.find('\n', start);
    f(text.substr(start, end == std::string_view::npos ? end : end - start), n);
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

std::shared_ptr<const std::vector<unsigned char>> readFile(const std::string& path) {
  // Only a regular file is opened: a FIFO in a font's place would hang the open.
  auto bytes = std::make_shared<std::vector<unsigned char>>();
  std::string error;
  if (!engine::readRegularFile(path, kMaxFontBytes, *bytes, error) || bytes->empty())
    return nullptr;
  return bytes;
}

}  // namespace

// Keeps stb's type out of the header; the destructor is defined below it because unique_ptr needs
// the complete type to delete it.
struct Font::Info {
  stbtt_fontinfo font;
};

Font::~Font() = default;

std::unique_ptr<Font> Font::open(std::shared_ptr<const std::vector<unsigned char>> file,
                                 int pixelSize) {
  if (!file || file->empty()) return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(file->data(), 0);
  if (offset < 0) return nullptr;
  std::unique_ptr<Font> f(new Font);
  f->info_ = std::make_unique<Info>();
  if (!stbtt_InitFont(&f->info_->font, file->data(), offset)) return nullptr;
  // Moving the pointer leaves the bytes where they are; info_ points into them, so file_ must live
  // as long as the font.
  f->file_ = std::move(file);
  f->scale_ = stbtt_ScaleForMappingEmToPixels(&f->info_->font, float(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f->info_->font, &ascent, &descent, &gap);
  f->ascent_ = int(std::ceil(float(ascent) * f->scale_));
  f->descent_ = int(std::ceil(float(descent) * f->scale_));  // below the baseline: negative
  // Rounded from the sum, so it can differ from height(): at scale 1/64, ascent 1900, descent -480
  // and gap 0 give 30, -7 and 38, and a height of 37.
  f->lineSkip_ = int(std::ceil(float(ascent - descent + gap) * f->scale_));
  return f;
}

// Fills in the metrics on first use and leaves the coverage to drawLine, so measuring rasterizes
// nothing. The reference stays good while the map grows, as unordered_map does not move its
// elements.
Font::Glyph& Font::glyph(char32_t codepoint) const {
  auto [it, made] = glyphs_.try_emplace(codepoint);
  Glyph& g = it->second;
  if (!made) return g;
  const stbtt_fontinfo* info = &info_->font;
  g.index = stbtt_FindGlyphIndex(info, int(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info, g.index, &advance, &bearing);
  g.advance = int(std::lround(float(advance) * scale_));
  int x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info, g.index, scale_, scale_, &g.x0, &g.y0, &x1, &y1);
  g.w = std::max(0, x1 - g.x0), g.h = std::max(0, y1 - g.y0);
  return g;
}

int Font::kerning(int prev, int next) const {
  if (prev < 0) return 0;
  return int(std::lround(float(stbtt_GetGlyphKernAdvance(&info_->font, prev, next)) * scale_));
}

int Font::lineWidth(std::string_view line) const {
  int pen = 0, right = 0, prev = -1;
  for (std::size_t i = 0; i < line.size();) {
    const Glyph& g = glyph(nextCodepoint(line, i));
    pen += kerning(prev, g.index);
    if (g.w > 0) right = std::max(right, pen + g.x0 + g.w);
    pen += g.advance;
    prev = g.index;
  }
  // Ink may reach past the pen: a single glyph with advance 10, x0 1 and w 11 gives right 12, and
  // the line is 12 wide.
  return std::max(pen, right);
}

engine::Size Font::textSize(std::string_view text) const {
  int widest = 0, lines = 0;
  forEachLine(text, [&](std::string_view line, int) {
    widest = std::max(widest, lineWidth(line));
    ++lines;
  });
  return {float(widest), float(height() + (lines - 1) * lineSkip_)};
}

void Font::drawLine(std::string_view line, Bitmap& out, int x, int baseline) const {
  int pen = x, prev = -1;
  for (std::size_t i = 0; i < line.size();) {
    Glyph& g = glyph(nextCodepoint(line, i));
    pen += kerning(prev, g.index);
    prev = g.index;
    if (g.w > 0 && g.h > 0) {
      if (!g.drawn) {
        g.coverage.assign(std::size_t(g.w) * std::size_t(g.h), 0);
        stbtt_MakeGlyphBitmap(&info_->font, g.coverage.data(), g.w, g.h, g.w, scale_, scale_,
                              g.index);
        g.drawn = true;
      }
      // Ink over ink as alpha over alpha: touching strokes of neighbours do not double up.
      for (int gy = 0; gy < g.h; ++gy) {
        const int y = baseline + g.y0 + gy;
        if (y < 0 || y >= out.height) continue;
        for (int gx = 0; gx < g.w; ++gx) {
          const int px = pen + g.x0 + gx;
          // Ink outside the bitmap is cut off, such as that of a first glyph with a negative x0 on
          // the widest line.
          if (px < 0 || px >= out.width) continue;
          const unsigned a = g.coverage[std::size_t(gy) * g.w + gx];
          if (a == 0) continue;
          std::uint8_t& dst = out.at(px, y)[3];
          // Two half covered strokes of 128 give 128 + 128 - 64 = 192, and the result never
          // exceeds 255.
          dst = std::uint8_t(dst + a - dst * a / 255);
        }
      }
    }
    pen += g.advance;
  }
}

Bitmap Font::render(std::string_view text) const {
  const engine::Size size = textSize(text);
  const int w = int(size.width), h = int(size.height);
  if (w <= 0 || h <= 0 || std::size_t(w) * std::size_t(h) > kMaxTextPixels) return {};
  Bitmap out(w, h);
  forEachLine(text, [&](std::string_view line, int n) {
    // Centred by whole pixels: a line of 61 in a width of 100 starts at 19.
    drawLine(line, out, (w - lineWidth(line)) / 2, ascent_ + n * lineSkip_);
  });
  bool ink = false;
  for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
    // drawLine writes alpha only, so the white goes in here, under transparent pixels too.
    out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    ink = ink || out.rgba[i + 3] != 0;
  }
  return ink ? out : Bitmap{};
}

int fontPixelSize(float pointSize, float scale) {
  float px = pointSize * scale;
  if (!(px >= 1)) return 1;  // also catches NaN
  return std::min(kMaxPixelSize, static_cast<int>(std::lround(px)));
}

FontLibrary::FontLibrary(std::string assetRoot) : root_(std::move(assetRoot)) {}

FontLibrary::~FontLibrary() = default;

void FontLibrary::closeAll() {
  // Goes first because it holds plain pointers to fonts that opened_ owns.
  resolved_.clear();
  opened_.clear();
  files_.clear();
}

void FontLibrary::setRoot(const std::string& root) {
  if (root == root_) return;
  closeAll();
  root_ = root;
}

const Font* FontLibrary::open(const std::string& path, int pixelSize) {
  auto key = std::make_pair(path, pixelSize);
  // A stored null counts as found, so a font that failed is not tried again until closeAll.
  if (auto it = opened_.find(key); it != opened_.end()) return it->second.get();
  auto file = files_.find(path);
  if (file == files_.end()) file = files_.emplace(path, readFile(path)).first;
  std::unique_ptr<Font> f = Font::open(file->second, pixelSize);
  return opened_.emplace(std::move(key), std::move(f)).first->second.get();
}

const Font* FontLibrary::font(std::string_view file, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto key = std::make_pair(std::string(file), pixelSize);
  if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  const Font* f = nullptr;
  // An empty name or one containing ".." is not looked for in the folder and gets the fallback.
  if (!file.empty() && file.find("..") == std::string_view::npos) {
    std::string path = root_;
    if (!path.empty() && path.back() != '/') path += '/';
    path += file;
    f = open(path, pixelSize);
  }
  if (!f) f = open(kFallbackFont, pixelSize);
  resolved_.emplace(std::move(key), f);
  return f;
}

engine::Size FontTextMeasurer::measure(std::string_view text, std::string_view font,
                                       float pointSize) {
  const Font* f = fonts_.font(font, fontPixelSize(pointSize, 1.0f));
  // When no font opens, the base class's own measure stands in.
  if (!f) return TextMeasurer::measure(text, font, pointSize);
  return f->textSize(text);
}

namespace {

class OwnFontsMeasurer final : public engine::TextMeasurer {
 public:
  explicit OwnFontsMeasurer(const std::string& assetRoot) : fonts_(assetRoot) {}
  engine::Size measure(std::string_view text, std::string_view font, float pointSize) override {
    return measurer_.measure(text, font, pointSize);
  }

 private:
  // Declared before measurer_, which binds a reference to it.
  FontLibrary fonts_;
  FontTextMeasurer measurer_{fonts_};
};

}  // namespace

std::unique_ptr<engine::TextMeasurer> makeFontMeasurer(const std::string& assetRoot) {
  return std::make_unique<OwnFontsMeasurer>(assetRoot);
}

}  // namespace host
