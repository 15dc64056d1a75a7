// Text in a TrueType/OpenType font; the size is measured by the engine's text measurer.
#pragma once

#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {

class Label : public Node {
 public:
  Label(std::string_view text, std::string_view font, float pointSize);
  static std::unique_ptr<Label> create(std::string_view text, std::string_view font,
                                       float pointSize) {
    return std::make_unique<Label>(text, font, pointSize);
  }
  NodeKind kind() const override { return NodeKind::Label; }
  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  const std::string& font() const { return font_; }
  float pointSize() const { return pointSize_; }

 private:
  void measure();
  std::string text_;
  std::string font_;
  float pointSize_;
};

}  // namespace engine
