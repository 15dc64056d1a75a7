/*
 * Keeps a label's content size equal to its measured text: the constructor and each setText() that
 * changes the string measure again.
 */
#include "engine/label.h"

#include "engine/engine.h"

namespace engine {

Label::Label(std::string_view text, std::string_view font, float pointSize)
    : text_(text), font_(font), pointSize_(pointSize) {
  setAnchor({0.5f, 0.5f});
  measure();
}

void Label::setText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  measure();
}

void Label::measure() {
  setContentSize(get().text().measure(text_, font_, pointSize_));
}

}  // namespace engine
