#include "engine/services.h"

namespace engine {

Size TextMeasurer::measure(std::string_view text, std::string_view, float pointSize) {
  // Without a font renderer: an average glyph is about 0.55 em wide, a line 1.2 em high.
  std::size_t glyphs = 0;
  for (unsigned char ch : text)
    if ((ch & 0xC0) != 0x80) ++glyphs;  // count UTF-8 lead bytes only
  return {0.55f * pointSize * float(glyphs), 1.2f * pointSize};
}

}  // namespace engine
