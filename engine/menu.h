// Image buttons and the menu that dispatches touches to them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {

class Button;
using ButtonCallback = std::function<void(Button* sender)>;

// Normal and pressed pictures; the callback gets the button itself as sender.
class Button : public Node {
 public:
  Button(std::string_view normal, std::string_view pressed, ButtonCallback callback);
  static std::unique_ptr<Button> create(std::string_view normal, std::string_view pressed,
                                        ButtonCallback callback) {
    return std::make_unique<Button>(normal, pressed, std::move(callback));
  }
  NodeKind kind() const override { return NodeKind::Button; }
  const std::string& normalPicture() const { return normal_; }
  const std::string& pressedPicture() const { return pressed_; }
  // The picture drawn now: pressed while selected.
  const std::string& currentPicture() const { return selected_ ? pressed_ : normal_; }
  void setPictures(std::string_view normal, std::string_view pressed);
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  bool selected() const { return selected_; }
  void setSelected(bool s) { selected_ = s; }
  void activate();
  void setCallback(ButtonCallback callback) { callback_ = std::move(callback); }

 private:
  std::string normal_, pressed_;
  ButtonCallback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// Holds buttons; its own touch listener selects on began, re-selects on move, activates on end.
class Menu : public Node {
 public:
  Menu();
  static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }
  NodeKind kind() const override { return NodeKind::Menu; }
  Button* addButton(std::unique_ptr<Button> button, int z = 0, std::string_view name = {});
  Button* selectedButton() const { return selected_; }

 private:
  Button* buttonAt(Vec2 world) const;
  Button* selected_ = nullptr;
};

}  // namespace engine
