/*
 * Looks label images up in a map, rendering a text on its first request, and stamps every request
 * with the frame counter that endFrame advances and checks.
 */
#include "hosts/common/text_images.h"

#include "hosts/common/fonts.h"

namespace host {
namespace {

constexpr long kKeepUnusedFrames = 120;  // two seconds of frames
constexpr std::size_t kKeepAlways = 64;  // below this many texts nothing is released

}  // namespace

const Image* TextImages::get(const std::string& text, const std::string& font, int pixelSize) {
  auto key = std::make_tuple(text, font, pixelSize);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Text t;
    const Font* f = fonts_.font(font, pixelSize);
    if (f && !text.empty()) {
      const Bitmap b = f->render(text);
      if (b.width > 0) t.image = canvas_.image(b.view());
    }
    // A text without an image is stored too, so it is not rendered again on each request.
    it = texts_.emplace(std::move(key), std::move(t)).first;
  }
  it->second.lastUsed = frame_;
  return it->second.image.get();
}

void TextImages::endFrame() {
  ++frame_;
  if (texts_.size() <= kKeepAlways) return;
  std::erase_if(texts_, [this](const auto& entry) {
    // A text last used in frame 10 goes when the counter reaches 131.
    return frame_ - entry.second.lastUsed > kKeepUnusedFrames;
  });
}

}  // namespace host
