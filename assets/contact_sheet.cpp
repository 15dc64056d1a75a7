/*
 * Shrinks pictures to thumbnails and lays them out in a grid on one PNG. thumbOf handles one
 * picture without shared state, so gen_art calls it from its worker threads; writeContactSheet
 * then runs once over the whole list, in list order. Each cell is painted as checkerboard,
 * picture, name and size.
 */
#include "assets/contact_sheet.h"

#include "assets/cairo_image.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace fs = std::filesystem;

namespace art {
namespace {

constexpr int kColumns = 14;
// The 14 extra pixels make a margin of 7 on either side of the square; the 40 below hold the top
// gap and two lines of lettering.
constexpr int kCellWidth = kThumbSide + 14;
constexpr int kCellHeight = kThumbSide + 40;
constexpr int kChecker = 10;

// Draws in whatever source colour the caller has set on cr. The text is centred in a width of 164
// - 4 = 160 from x, and a longer name loses its middle, so both its start and its extension stay
// readable.
void label(cairo_t* cr, const std::string& text, double x, double y, double size) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, static_cast<int>(kCellWidth - 4) * PANGO_SCALE);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

}  // namespace

Thumb thumbOf(const std::string& name, const placeholder::Image& image) {
  Thumb thumb{name, image.width, image.height, {}};
  // Capped at 1, so small pictures are not enlarged. A 600 x 200 picture gets k = 0.25 and becomes
  // 150 x 50; a very thin one keeps at least one pixel on its short side.
  const double k = std::min(1.0, std::min(static_cast<double>(kThumbSide) / image.width,
                                          static_cast<double>(kThumbSide) / image.height));
  const int w = std::max(1, static_cast<int>(std::lround(image.width * k)));
  const int h = std::max(1, static_cast<int>(std::lround(image.height * k)));
  cairo_surface_t* source = surfaceOf(image);
  cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(small);
  // Scaled by the rounded size, not by k, so that the picture fills the small surface exactly to
  // its edges.
  cairo_scale(cr, static_cast<double>(w) / image.width, static_cast<double>(h) / image.height);
  cairo_set_source_surface(cr, source, 0, 0);
  // The filter belongs to the source pattern, so it has to be set after the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  thumb.image = imageOf(small);
  cairo_surface_destroy(small);
  cairo_surface_destroy(source);
  return thumb;
}

bool writeContactSheet(const std::vector<Thumb>& thumbs, const fs::path& target) {
  // Rounds up: 15 thumbnails need (15 + 13) / 14 = 2 rows. An empty list gives a blank strip 8
  // pixels high.
  const int rows = static_cast<int>((thumbs.size() + kColumns - 1) / kColumns);
  const int width = kColumns * kCellWidth, height = rows * kCellHeight + 8;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
  cairo_paint(cr);
  for (std::size_t i = 0; i < thumbs.size(); ++i) {
    const Thumb& t = thumbs[i];
    const double cx = static_cast<double>(i % kColumns) * kCellWidth + 7;
    const double cy = static_cast<double>(i / kColumns) * kCellHeight + 6;
    const double x = cx + (kThumbSide - t.image.width) / 2.0;
    const double y = cy + (kThumbSide - t.image.height) / 2.0;
    for (int ty = 0; ty * kChecker < t.image.height; ++ty) {
      for (int tx = 0; tx * kChecker < t.image.width; ++tx) {
        const double shade = (tx + ty) % 2 ? 0.84 : 0.93;
        cairo_set_source_rgb(cr, shade, shade, shade);
        // The last square of a row or column is cut to the picture: a width of 25 gets squares of
        // 10, 10 and 5.
        cairo_rectangle(cr, x + tx * kChecker, y + ty * kChecker,
                        std::min(kChecker, t.image.width - tx * kChecker),
                        std::min(kChecker, t.image.height - ty * kChecker));
        cairo_fill(cr);
      }
    }
    cairo_surface_t* picture = surfaceOf(t.image);
    cairo_set_source_surface(cr, picture, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(picture);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    label(cr, t.name, cx - 5, cy + kThumbSide + 2, 11);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
    label(cr, std::to_string(t.width) + " x " + std::to_string(t.height), cx - 5,
          cy + kThumbSide + 17, 10);
  }
  cairo_destroy(cr);
  // Written under another name and renamed only on success, so a failed write leaves an older
  // sheet as it was.
  const fs::path temporary = target.string() + ".part";
  const bool ok = cairo_surface_write_to_png(sheet, temporary.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  std::error_code ec;
  if (ok) fs::rename(temporary, target, ec);
  return ok && !ec;
}

}  // namespace art
