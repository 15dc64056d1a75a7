/*
 * Turns a touch into a button press through selected_, which the three touch handlers share. Began
 * selects the button under the finger, moved shifts the selection or drops it off the buttons, and
 * ended activates what is still selected.
 */
#include "engine/menu.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input.h"

namespace engine {

Button::Button(std::string_view normal, std::string_view pressed, ButtonCallback callback)
    : callback_(std::move(callback)) {
  setAnchor({0.5f, 0.5f});
  setPictures(normal, pressed);
}

void Button::setPictures(std::string_view normal, std::string_view pressed) {
  normal_ = normal;
  pressed_ = pressed;
  // The size, and with it the touch area, follows the normal picture alone, also while the pressed
  // one shows.
  setContentSize(get().textures().sizeOf(normal_));
}

void Button::activate() {
  if (!enabled_ || !callback_) return;
  // Copy: the callback may replace this button's callback or destroy the button.
  ButtonCallback cb = callback_;
  cb(this);
}

Menu::Menu() {
  setContentSize({640, 1096});
  TouchHandlers h;
  h.swallow = true;
  h.began = [this](const Touch& t) {
    if (!visibleWithAncestors()) return false;
    selected_ = buttonAt(t.location);
    if (!selected_) return false;
    selected_->setSelected(true);
    return true;
  };
  h.moved = [this](const Touch& t) {
    Button* now = buttonAt(t.location);
    if (now == selected_) return;
    if (selected_) selected_->setSelected(false);
    selected_ = now;
    if (selected_) selected_->setSelected(true);
  };
  h.ended = [this](const Touch&) {
    Button* b = selected_;
    // Cleared before activate(), because the callback may destroy this menu, so no member is used
    // after it.
    selected_ = nullptr;
    if (!b) return;
    b->setSelected(false);
    b->activate();
  };
  setTouchHandlers(std::move(h));
}

Button* Menu::addButton(std::unique_ptr<Button> button, int z, std::string_view name) {
  return add(std::move(button), z, name);
}

Button* Menu::buttonAt(Vec2 world) const {
  Vec2 local = toNodeSpace(world);
  std::vector<Node*> order = sortedChildren();
  // Goes through the drawing order backwards, so of two overlapping buttons the one on top gets
  // the touch.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Node* n = *it;
    if (n->kind() != NodeKind::Button || !n->visible()) continue;
    auto* b = static_cast<Button*>(n);
    if (b->enabled() && b->boundingBox().contains(local)) return b;
  }
  return nullptr;
}

}  // namespace engine
