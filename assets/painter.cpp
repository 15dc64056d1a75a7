#include "assets/painter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace placeholder {
namespace {

// Look of the pictures, in pixels unless said otherwise.
constexpr int kMinBorder = 2;
constexpr int kMaxBorder = 8;
constexpr int kBorderDivisor = 20;       // border = shorter side / this, within the two limits
constexpr int kTextPadding = 4;          // between the border and the name
constexpr int kTallHeight = 240;         // from this height on the name runs along the top
constexpr int kTopBandMaxHeight = 36;    // height of the name along the top of a tall picture
constexpr int kTopBandDivisor = 8;       // ... and at most this fraction of the height
constexpr float kMaxTextScale = 6.0f;    // one font pixel becomes at most this many pixels
constexpr float kMinTextScale = 1.0f;    // never below the font's own pixel
constexpr int kMaxLabelLines = 4;        // a long name may wrap at its underscores
constexpr float kWrapGain = 1.25f;       // ... when that makes it at least this much larger
constexpr float kBorderShade = 0.6f;     // border colour = fill colour times this
constexpr std::uint8_t kFrameTint = 36;  // alpha of the inside of a frame
constexpr int kStripWidth = 180;         // the visible bar of a strip picture
constexpr int kLightFill = 140;          // fills brighter than this get dark text
constexpr Rgb kDarkText{32, 32, 32};
constexpr Rgb kLightText{255, 255, 255};
constexpr int kFontQuadBytes = 64;  // four vertices of 16 bytes
constexpr int kFontBufferQuads = 8192;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;  // rows from the top
};

struct Canvas {
  Image& image;

  void fill(Rect r, Rgb c, std::uint8_t alpha) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, image.width), y1 = std::min(r.y + r.h, image.height);
    for (int y = y0; y < y1; ++y) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x0) * 4];
      for (int x = x0; x < x1; ++x, p += 4) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = alpha;
      }
    }
  }

  void outline(Rect r, int thickness, Rgb c) {
    fill({r.x, r.y, r.w, thickness}, c, 255);
    fill({r.x, r.y + r.h - thickness, r.w, thickness}, c, 255);
    fill({r.x, r.y, thickness, r.h}, c, 255);
    fill({r.x + r.w - thickness, r.y, thickness, r.h}, c, 255);
  }
};

Rgb shade(Rgb c, float factor) {
  auto part = [factor](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::lround(v * factor));
  };
  return {part(c.r), part(c.g), part(c.b)};
}

Rgb textColourOn(Rgb fill) {
  const int luminance = (299 * fill.r + 587 * fill.g + 114 * fill.b) / 1000;
  return luminance > kLightFill ? kDarkText : kLightText;
}

int borderOf(int width, int height) {
  return std::clamp(std::min(width, height) / kBorderDivisor, kMinBorder, kMaxBorder);
}

// One axis-aligned block of the font, in font pixels.
struct Quad {
  float x0, y0, x1, y1;
};

struct TextShape {
  std::vector<Quad> quads;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;  // bounds of all quads
  float width() const { return maxX - minX; }
  float height() const { return maxY - minY; }
};

TextShape shapeText(const std::string& text) {
  std::vector<char> buffer(static_cast<std::size_t>(kFontBufferQuads) * kFontQuadBytes);
  std::string mutableText = text;  // the font takes a non-const pointer
  unsigned char colour[4] = {255, 255, 255, 255};
  const int count = stb_easy_font_print(0, 0, mutableText.data(), colour, buffer.data(),
                                        static_cast<int>(buffer.size()));
  TextShape shape;
  shape.minX = shape.minY = std::numeric_limits<float>::max();
  shape.maxX = shape.maxY = std::numeric_limits<float>::lowest();
  for (int q = 0; q < count; ++q) {
    // Vertex layout: x, y, z as floats, then four colour bytes; corners 0 and 2 are opposite.
    const char* base = buffer.data() + static_cast<std::size_t>(q) * kFontQuadBytes;
    std::array<float, 2> a{}, c{};
    std::copy_n(reinterpret_cast<const float*>(base), 2, a.begin());
    std::copy_n(reinterpret_cast<const float*>(base + 32), 2, c.begin());
    Quad quad{std::min(a[0], c[0]), std::min(a[1], c[1]), std::max(a[0], c[0]),
              std::max(a[1], c[1])};
    shape.quads.push_back(quad);
    shape.minX = std::min(shape.minX, quad.x0);
    shape.minY = std::min(shape.minY, quad.y0);
    shape.maxX = std::max(shape.maxX, quad.x1);
    shape.maxY = std::max(shape.maxY, quad.y1);
  }
  if (shape.quads.empty()) shape.minX = shape.minY = shape.maxX = shape.maxY = 0;
  return shape;
}

// Pieces of a name between which a line may break: after an underscore, and between a small
// letter and a capital. Joined again they give the name unchanged.
std::vector<std::string_view> breakPieces(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= name.size(); ++i) {
    const bool atEnd = i == name.size();
    const bool afterUnderscore = !atEnd && name[i - 1] == '_';
    const bool camelStep = !atEnd && std::islower(static_cast<unsigned char>(name[i - 1])) &&
                           std::isupper(static_cast<unsigned char>(name[i]));
    if (atEnd || afterUnderscore || camelStep) {
      parts.push_back(name.substr(start, i - start));
      start = i;
    }
  }
  return parts;
}

// Splits a name into `lines` lines at its break points so that the longest line is as short
// as possible.
std::string wrapName(std::string_view name, int lines) {
  const std::vector<std::string_view> parts = breakPieces(name);
  const int n = static_cast<int>(parts.size());
  if (lines <= 1 || n <= 1) return std::string(name);
  lines = std::min(lines, n);
  // Smallest possible longest line for the first i parts in j lines, by dynamic programming.
  const std::size_t inf = std::numeric_limits<std::size_t>::max();
  std::vector<std::vector<std::size_t>> best(n + 1, std::vector<std::size_t>(lines + 1, inf));
  std::vector<std::vector<int>> from(n + 1, std::vector<int>(lines + 1, 0));
  best[0][0] = 0;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= lines; ++j) {
      std::size_t length = 0;
      for (int k = i - 1; k >= 0; --k) {
        length += parts[k].size();
        if (best[k][j - 1] == inf) continue;
        const std::size_t worst = std::max(best[k][j - 1], length);
        if (worst < best[i][j]) {
          best[i][j] = worst;
          from[i][j] = k;
        }
      }
    }
  }
  std::vector<std::string> out;
  for (int i = n, j = lines; j > 0; --j) {
    const int k = from[i][j];
    std::string line;
    for (int p = k; p < i; ++p) line += parts[p];
    out.push_back(line);
    i = k;
  }
  std::string text;
  for (auto it = out.rbegin(); it != out.rend(); ++it) {
    if (!text.empty()) text += '\n';
    text += *it;
  }
  return text;
}

// The name laid out as large as it fits into an area, centred in it.
struct NameLayout {
  TextShape shape;
  float scale = 0;
  float left = 0, top = 0;  // where font point (0, 0) lands
  Rect covers;              // pixels the inked name spans
};

NameLayout layoutName(std::string_view name, Rect area) {
  NameLayout best;
  float bestScale = -1;
  for (int lines = 1; lines <= kMaxLabelLines; ++lines) {
    TextShape shape = shapeText(wrapName(name, lines));
    if (shape.quads.empty()) continue;
    const float scale = std::min({static_cast<float>(area.w) / shape.width(),
                                  static_cast<float>(area.h) / shape.height(), kMaxTextScale});
    // Another line must pay for itself: wrapping that barely enlarges the name only hurts it.
    if (scale > bestScale * kWrapGain) {
      bestScale = scale;
      best.shape = std::move(shape);
    }
  }
  if (bestScale <= 0) return best;
  best.scale = std::max(bestScale, kMinTextScale);
  const float w = best.shape.width() * best.scale;
  const float h = best.shape.height() * best.scale;
  best.left = std::floor(area.x + (area.w - w) / 2 - best.shape.minX * best.scale);
  best.top = std::floor(area.y + (area.h - h) / 2 - best.shape.minY * best.scale);
  best.covers = {static_cast<int>(best.left + best.shape.minX * best.scale),
                 static_cast<int>(best.top + best.shape.minY * best.scale),
                 static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
  return best;
}

void inkName(Canvas& canvas, const NameLayout& layout, Rgb colour) {
  for (const Quad& q : layout.shape.quads) {
    // A block covers the pixels whose centres lie inside it once scaled, at least one pixel.
    const int x0 = static_cast<int>(std::lround(layout.left + q.x0 * layout.scale));
    const int x1 = static_cast<int>(std::lround(layout.left + q.x1 * layout.scale));
    const int y0 = static_cast<int>(std::lround(layout.top + q.y0 * layout.scale));
    const int y1 = static_cast<int>(std::lround(layout.top + q.y1 * layout.scale));
    canvas.fill({x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)}, colour, 255);
  }
}

// Where the name goes inside `body`: a band along the top for tall pictures, else the middle.
Rect labelArea(Rect body, int border) {
  const int inset = border + kTextPadding;
  Rect inner{body.x + inset, body.y + inset, body.w - 2 * inset, body.h - 2 * inset};
  if (body.h >= kTallHeight) inner.h = std::min(kTopBandMaxHeight, body.h / kTopBandDivisor);
  inner.w = std::max(inner.w, 1);
  inner.h = std::max(inner.h, 1);
  return inner;
}

void paintSolid(Canvas& canvas, const PictureEntry& e, Rect body) {
  const int border = borderOf(body.w, body.h);
  canvas.fill(body, e.colour, 255);
  canvas.outline(body, border, shade(e.colour, kBorderShade));
  inkName(canvas, layoutName(stemOf(e.name), labelArea(body, border)), textColourOn(e.colour));
}

void paintFrame(Canvas& canvas, const PictureEntry& e) {
  const Rect body{0, 0, e.width, e.height};
  const int border = borderOf(e.width, e.height);
  canvas.fill(body, e.colour, kFrameTint);
  canvas.outline(body, border, e.colour);
  // The name sits on a tag of the frame's colour so it reads over whatever lies behind.
  const NameLayout name = layoutName(stemOf(e.name), labelArea(body, border));
  const Rect tag{name.covers.x - kTextPadding, name.covers.y - kTextPadding,
                 name.covers.w + 2 * kTextPadding, name.covers.h + 2 * kTextPadding};
  canvas.fill(tag, e.colour, 255);
  inkName(canvas, name, textColourOn(e.colour));
}

// A soft white disc: particle colours multiply it, so white keeps them as written.
void paintDot(Canvas& canvas, const PictureEntry& e) {
  const float cx = e.width / 2.0f, cy = e.height / 2.0f;
  const float radius = std::min(cx, cy);
  for (int y = 0; y < e.height; ++y) {
    for (int x = 0; x < e.width; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      const float falloff = std::clamp(1.0f - d, 0.0f, 1.0f);
      const auto alpha = static_cast<std::uint8_t>(std::lround(255 * falloff * falloff));
      canvas.fill({x, y, 1, 1}, e.colour, alpha);
    }
  }
}

}  // namespace

Image paintPicture(const PictureEntry& entry) {
  Image image{
      entry.width, entry.height,
      std::vector<std::uint8_t>(static_cast<std::size_t>(entry.width) * entry.height * 4, 0)};
  Canvas canvas{image};
  switch (entry.look) {
    case Look::kSolid:
      paintSolid(canvas, entry, {0, 0, entry.width, entry.height});
      break;
    case Look::kFrame:
      paintFrame(canvas, entry);
      break;
    case Look::kStrip:
      paintSolid(canvas, entry, {0, 0, std::min(kStripWidth, entry.width), entry.height});
      break;
    case Look::kDot:
      paintDot(canvas, entry);
      break;
  }
  return image;
}

}  // namespace placeholder
