/*
 * Renders texts in white and caches the images by text, font and pixel size, releasing those long
 * unused. endFrame must run once a frame, since its counter is what ages the entries.
 */
#include "hosts/desktop/text_images.h"

#include <SDL_ttf.h>

#include "hosts/desktop/fonts.h"

namespace desktop {
namespace {

constexpr long kKeepUnusedFrames = 120;  // two seconds of frames
constexpr std::size_t kKeepAlways = 64;  // below this many texts nothing is released

}  // namespace

const Image* TextImages::get(const std::string& text, const std::string& font, int pixelSize) {
  auto key = std::make_tuple(text, font, pixelSize);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Text t;
    TTF_Font* f = fonts_.font(font, pixelSize);
    // A missing font or empty text leaves the image null, and that result is cached too.
    if (f && !text.empty()) {
      const SDL_Color white{255, 255, 255, 255};
      SDL_Surface* s = nullptr;
      if (text.find('\n') == std::string::npos) {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
      } else {
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);  // breaks at '\n' only
      }
      if (s) {
        t.image = canvas_.image(s);
        SDL_FreeSurface(s);
      }
    }
    it = texts_.emplace(std::move(key), std::move(t)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.image.get();
}

void TextImages::endFrame() {
  ++frame_;
  if (texts_.size() <= kKeepAlways) return;
  std::erase_if(texts_, [this](const auto& entry) {
    // A text last used in frame 10 goes when the counter reaches 131, as 121 exceeds 120.
    return frame_ - entry.second.lastUsed > kKeepUnusedFrames;
  });
}

}  // namespace desktop
