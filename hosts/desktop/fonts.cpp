/*
 * Opens fonts on demand and measures text with them. A request is looked up first by asset name
 * and then by full path, so names that end at the fallback font share one handle for each size.
 * The path map owns the handles, which stay open until the root changes or the library is
 * destroyed.
 */
#include "hosts/desktop/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// Glyphs beyond this are not worth a texture; the cap also bounds what a bad size can allocate.
constexpr int kMaxPixelSize = 512;

}  // namespace

// Rounds to the nearest pixel: 20 points at scale 1.28 give 25.6, so 26.
int fontPixelSize(float pointSize, float scale) {
  float px = pointSize * scale;
  if (!(px >= 1)) return 1;  // also catches NaN
  return std::min(kMaxPixelSize, static_cast<int>(std::lround(px)));
}

FontLibrary::FontLibrary(std::string assetRoot) : root_(std::move(assetRoot)) {
  initialised_ = TTF_Init() == 0;
}

FontLibrary::~FontLibrary() {
  // Fonts have to be closed before TTF_Quit shuts the library down.
  closeAll();
  if (initialised_) TTF_Quit();
}

void FontLibrary::closeAll() {
  for (auto& [key, font] : opened_)
    if (font) TTF_CloseFont(font);
  opened_.clear();
  // Holds the pointers just closed, so it must be emptied as well.
  resolved_.clear();
}

void FontLibrary::setRoot(const std::string& root) {
  if (root == root_) return;
  closeAll();
  root_ = root;
}

TTF_Font* FontLibrary::open(const std::string& path, int pixelSize) {
  auto key = std::make_pair(path, pixelSize);
  if (auto it = opened_.find(key); it != opened_.end()) return it->second;
  TTF_Font* f = initialised_ ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
  // A failed open is kept as null, so the file is not tried again until closeAll.
  opened_.emplace(std::move(key), f);
  return f;
}

TTF_Font* FontLibrary::font(std::string_view file, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto key = std::make_pair(std::string(file), pixelSize);
  if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  TTF_Font* f = nullptr;
  // An empty name or one containing ".." goes straight to the fallback font.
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

engine::Size FontLibrary::textSize(TTF_Font* font, std::string_view text) {
  if (!font) return {};
  int lines = 0, widest = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? end : end - start));
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
    // Empty lines count towards the height but add no width, and a trailing newline adds one more
    // line.
    ++lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // With height 20 and line skip 24, three lines give 20 + 2 * 24 = 68.
  float height = float(TTF_FontHeight(font)) + float(lines - 1) * float(TTF_FontLineSkip(font));
  return {float(widest), height};
}

engine::Size TtfTextMeasurer::measure(std::string_view text, std::string_view font,
                                      float pointSize) {
  TTF_Font* f = fonts_.font(font, fontPixelSize(pointSize, 1.0f));
  if (!f) return TextMeasurer::measure(text, font, pointSize);
  return fonts_.textSize(f, text);
}

}  // namespace desktop
