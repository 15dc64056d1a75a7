/*
 * Turns recipes into pixels. loadLibrary fills a Library with the SVG texts the recipes name, and
 * has to succeed before renderRecipe is called. renderRecipe draws each layer on a surface of its
 * own through drawSvg, drawEmoji or drawText, then paints that surface onto the picture, so later
 * layers cover earlier ones. Pixels stay premultiplied until imageOf converts the finished
 * picture. Rendering keeps its surfaces local and only reads the Library, so several threads can
 * share one.
 */
#include "assets/art_render.h"

#include "assets/cairo_image.h"
#include "assets/manifest.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace fs = std::filesystem;

namespace art {
namespace {

// Lets unique_ptr release cairo's objects, so the early error returns below need no clean-up of
// their own.
struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

// How far a pressed button's face and content sink, as a share of its height.
constexpr double kPressedDrop = 0.04;
// A pressed button's colours, as a share of the normal ones.
constexpr double kPressedShade = 0.86;

struct Colour {
  double r = 0, g = 0, b = 0;
};

// On false, out keeps its old value; drawingParams uses that result to tell colours from plain
// values. #ff8000 gives r = 255/255 = 1, g = 128/255 = 0.502 and b = 0.
bool parseHex(std::string_view text, Colour& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned value = 0;
  if (std::sscanf(std::string(text.substr(1)).c_str(), "%6x", &value) != 1) return false;
  out = {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
  return true;
}

// Rounds to the nearest step: 0.5 x 255 = 127.5 becomes 128, written 80. The clamp holds a channel
// to two digits, so the text and its closing zero fit in eight bytes.
std::string hexOf(Colour c) {
  auto channel = [](double v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

Colour scaled(Colour c, double k) {
  return {c.r * k, c.g * k, c.b * k};
}
Colour towardsWhite(Colour c, double k) {
  return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k};
}

// The parameters a drawing sees: its own, each colour's shades (NAME_dark, NAME_deep,
// NAME_light, NAME_pale), its box size W x H, S (one hundredth of its smaller side) and P (1
// when pressed).
Params drawingParams(const Layer& layer, double w, double h, bool pressed) {
  Params params;
  for (const auto& [key, value] : layer.params) {
    Colour c;
    if (!parseHex(value, c)) {
      params[key] = value;
      continue;
    }
    // Shading comes before the derived colours, so they darken with it: a pressed #ff0000 becomes
    // #db0000 (255 x 0.86 = 219) and its _dark shade #ab0000 (255 x 0.86 x 0.78 = 171).
    if (pressed) c = scaled(c, kPressedShade);
    params[key] = hexOf(c);
    params[key + "_dark"] = hexOf(scaled(c, 0.78));
    params[key + "_deep"] = hexOf(scaled(c, 0.58));
    params[key + "_light"] = hexOf(towardsWhite(c, 0.4));
    params[key + "_pale"] = hexOf(towardsWhite(c, 0.75));
  }
  // Written last, so W, H, S and P win over a layer parameter of the same name. A 200 x 80 box
  // gives S = 0.800.
  char number[32];
  std::snprintf(number, sizeof number, "%.3f", w);
  params["W"] = number;
  std::snprintf(number, sizeof number, "%.3f", h);
  params["H"] = number;
  std::snprintf(number, sizeof number, "%.3f", std::min(w, h) / 100);
  params["S"] = number;
  params["P"] = pressed ? "1" : "0";
  return params;
}

bool drawSvg(cairo_t* cr, const std::string& svg, double x, double y, double w, double h,
             std::string& error) {
  // librsvg allocates the GError on failure, so it is freed here once its message has been copied
  // into error.
  GError* gerror = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  if (!handle) {
    error = std::string("unreadable SVG: ") + (gerror ? gerror->message : "?");
    if (gerror) g_error_free(gerror);
    return false;
  }
  const RsvgRectangle viewport{x, y, w, h};
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  if (!ok) {
    error = std::string("cannot draw SVG: ") + (gerror ? gerror->message : "?");
    if (gerror) g_error_free(gerror);
  }
  g_object_unref(handle);
  return ok;
}

Surface newSurface(int w, int h) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1)));
}

// Turns the hue of premultiplied pixels by a rotation about the grey axis (the usual
// hue-rotate matrix), which keeps light and dark where they were.
void turnHue(cairo_surface_t* surface, double degrees) {
  const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
  // Each row sums to 1 at any angle, so a grey pixel stays grey; at 0 degrees the matrix is the
  // identity.
  const double m[3][3] = {
      {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928},
      {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283},
      {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715,
       0.072 + c * 0.928 + s * 0.072}};
  // The flush completes pending drawing before the pixels are touched directly, and mark_dirty
  // afterwards tells cairo that they changed.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      const double alpha = p >> 24;
      if (alpha == 0) continue;
      const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // The matrix is linear, so it works on premultiplied values without dividing by alpha. The
      // upper bound is alpha, not 255, because a premultiplied channel may not exceed it: at alpha
      // 128 a result of 140 becomes 128.
      auto channel = [&](int k) {
        return static_cast<std::uint32_t>(
            std::clamp(m[k][0] * r + m[k][1] * g + m[k][2] * b, 0.0, alpha));
      };
      row[x] = (p & 0xff000000u) | channel(0) << 16 | channel(1) << 8 | channel(2);
    }
  }
  cairo_surface_mark_dirty(surface);
}

// An emoji fitted into a w x h surface: cropped, turned in hue, with its sticker edge and
// its shadow.
bool drawEmoji(const Layer& layer, const std::string& svg, cairo_t* cr, int w, int h,
               std::string& error) {
  // The outline needs room on both sides: a 100 x 80 box with an outline of 4 leaves a square of
  // 80 - 8 = 72, placed at x = 14, y = 4.
  const double side = std::min(w, h) - 2 * layer.outline;
  if (side <= 1) {
    error = "emoji box too small";
    return false;
  }
  Surface art = newSurface(w, h);
  {
    Context c(cairo_create(art.get()));
    const double x = (w - side) / 2, y = (h - side) / 2;
    // crop is the share of the width kept from the left, so 0.5 shows the left half. The SVG is
    // still drawn at full size, so it is cut and not squeezed.
    cairo_rectangle(c.get(), x, y, side * layer.crop, side);
    cairo_clip(c.get());
    if (!drawSvg(c.get(), svg, x, y, side, side, error)) return false;
  }
  if (layer.hue != 0) turnHue(art.get(), layer.hue);
  // Painted from the bottom up: shadow, edge, art. The first two use the art's alpha as a mask and
  // so follow its cropped shape.
  if (layer.shadow) {
    cairo_set_source_rgba(cr, 0.25, 0.15, 0.05, 0.28);
    cairo_mask_surface(cr, art.get(), 0, side * 0.05);
  }
  if (layer.outline > 0) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    constexpr int kSteps = 24;
    // Stamps the shape in white every 15 degrees around a circle. With an outline of 4,
    // neighbouring stamps lie about 1 pixel apart and merge into one band.
    for (int k = 0; k < kSteps; ++k) {
      const double a = 2 * std::numbers::pi * k / kSteps;
      cairo_mask_surface(cr, art.get(), layer.outline * std::cos(a), layer.outline * std::sin(a));
    }
  }
  cairo_set_source_surface(cr, art.get(), 0, 0);
  cairo_paint(cr);
  return true;
}

void drawText(const Layer& layer, cairo_t* cr, int w, int h) {
  PangoLayout* text = pango_cairo_create_layout(cr);
  pango_layout_set_text(text, layer.source.c_str(), -1);
  pango_layout_set_alignment(text, PANGO_ALIGN_CENTER);
  PangoFontDescription* font = pango_font_description_from_string(layer.font.c_str());
  // For h = 100 the sizes tried are 80, 74.4, 69.2 and so on. The limit of 60 tries ends the loop
  // even for a text that never fits, near 1.3% of the first size.
  double size = h * 0.8;
  PangoRectangle ink{}, logical{};
  // Shrinks the lettering until it fits its box with room for its edge.
  for (int tries = 0; tries < 60; ++tries) {
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(text, font);
    pango_layout_get_pixel_extents(text, &ink, &logical);
    // The stroke is centred on the letters' outline, so half its width sticks out on each side,
    // one full width in all: 9 pixels at size 50.
    const double edge = layer.edge.empty() ? 0 : size * 0.18;
    if (logical.width + edge <= w * 0.94 && logical.height + edge <= h * 0.98) break;
    size *= 0.93;
  }
  cairo_move_to(cr, (w - logical.width) / 2.0 - logical.x, (h - logical.height) / 2.0 - logical.y);
  pango_cairo_layout_path(cr, text);
  Colour fill, edge;
  parseHex(layer.colour, fill);
  // The edge is stroked first so that the fill covers its inner half; stroke_preserve keeps the
  // path for that fill.
  if (!layer.edge.empty() && parseHex(layer.edge, edge)) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.18);
    cairo_set_source_rgb(cr, edge.r, edge.g, edge.b);
    cairo_stroke_preserve(cr);
  }
  cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
  cairo_fill(cr);
  pango_font_description_free(font);
  g_object_unref(text);
}

}  // namespace

bool loadLibrary(const RecipeTable& table, const fs::path& templatesDir, const fs::path& emojiDir,
                 Library& library, std::vector<std::string>& errors) {
  // Carries on after a failed read so that one run reports them all. The [] lookup makes the entry
  // before the read, so only the return value tells whether the texts are there.
  bool ok = true;
  for (const std::string& name : templatesUsed(table)) {
    const fs::path path = templatesDir / (name + ".svg");
    if (!placeholder::readTextFile(path.string(), library.templates[name])) {
      errors.push_back(path.string() + ": cannot read the drawing");
      ok = false;
    }
  }
  for (const std::string& code : emojiUsed(table)) {
    const fs::path path = emojiDir / (code + ".svg");
    if (!placeholder::readTextFile(path.string(), library.emoji[code])) {
      errors.push_back(path.string() + ": cannot read the emoji (run the emoji refresh script)");
      ok = false;
    }
  }
  return ok;
}

bool renderRecipe(const Recipe& recipe, int width, int height, const Library& library,
                  placeholder::Image& out, std::string& error) {
  Surface picture = newSurface(width, height);
  Context cr(cairo_create(picture.get()));
  for (const Layer& layer : recipe.layers) {
    // A pressed button's first layer is its plate: darker, its face sunk by the drawing itself
    // (P); everything on it sinks with the face.
    const bool plate = &layer == &recipe.layers.front();
    const bool pressedPlate = recipe.pressed && plate;
    Box box = layer.box;
    if (recipe.pressed && !plate) box.y += kPressedDrop;
    const double bw = box.w * width, bh = box.h * height;
    // Rounded up so that the last part of a pixel is not cut off: a width of 50.4 gets a surface
    // 51 wide, while the placing below still uses 50.4.
    const int lw = static_cast<int>(std::ceil(bw)), lh = static_cast<int>(std::ceil(bh));
    Surface part = newSurface(lw, lh);
    Context pc(cairo_create(part.get()));
    switch (layer.kind) {
      case LayerKind::kSvg: {
        const auto found = library.templates.find(layer.source);
        if (found == library.templates.end()) {
          error = "no drawing " + layer.source;
          return false;
        }
        const std::string svg =
            fillTemplate(found->second, drawingParams(layer, bw, bh, pressedPlate), error);
        // Failure of the fill is read from the text in error. gen_art passes a fresh string for
        // each picture, so no earlier message can be mistaken for one.
        if (!error.empty()) {
          error = layer.source + ".svg: " + error;
          return false;
        }
        if (!drawSvg(pc.get(), svg, 0, 0, bw, bh, error)) {
          error = layer.source + ".svg: " + error;
          return false;
        }
        break;
      }
      case LayerKind::kEmoji: {
        const auto found = library.emoji.find(layer.source);
        if (found == library.emoji.end()) {
          error = "no emoji " + layer.source;
          return false;
        }
        if (!drawEmoji(layer, found->second, pc.get(), lw, lh, error)) {
          error = "emoji " + layer.source + ": " + error;
          return false;
        }
        break;
      }
      case LayerKind::kText:
        drawText(layer, pc.get(), lw, lh);
        break;
    }
    pc.reset();
    cairo_save(cr.get());
    // These act on the part in reverse order: flip, turn, move. With the origin at the box's
    // centre, the flip and the turn leave the box in place. In a picture 200 wide, x = 0.25 and w
    // = 0.5 put the centre at 50 + 50 = 100.
    cairo_translate(cr.get(), box.x * width + bw / 2, box.y * height + bh / 2);
    cairo_rotate(cr.get(), layer.rotation * std::numbers::pi / 180);
    if (layer.flip) cairo_scale(cr.get(), -1, 1);
    cairo_set_source_surface(cr.get(), part.get(), -bw / 2, -bh / 2);
    cairo_paint_with_alpha(cr.get(), layer.alpha);
    cairo_restore(cr.get());
  }
  cr.reset();
  out = imageOf(picture.get());
  return true;
}

}  // namespace art
