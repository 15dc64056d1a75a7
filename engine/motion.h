// Builders for actions, so a scripted motion reads as one line:
//   node->run(seq(delay(0.3), moveTo(0.4, slot), call([this] { bounceDone(); })));
// Durations are seconds, positions design points, angles degrees clockwise, opacity 0..255.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/action.h"

namespace engine {

class Sprite;

ActionPtr delay(double seconds);
ActionPtr moveTo(double seconds, Vec2 to);
ActionPtr moveBy(double seconds, Vec2 by);
ActionPtr scaleTo(double seconds, float scale);
ActionPtr scaleTo(double seconds, float sx, float sy);
ActionPtr rotateTo(double seconds, float degrees);  // the shorter way round
ActionPtr rotateBy(double seconds, float degrees);
ActionPtr fadeIn(double seconds);
ActionPtr fadeOut(double seconds);
ActionPtr fadeTo(double seconds, float opacity);
ActionPtr tintTo(double seconds, Color3 colour);
ActionPtr call(std::function<void()> fn);
ActionPtr show();
ActionPtr hide();
ActionPtr place(Vec2 at);
ActionPtr setScale(float scale);
ActionPtr setPicture(std::string picture);  // target must be a Sprite
ActionPtr forever(ActionPtr inner);
ActionPtr repeat(int times, ActionPtr inner);

namespace detail {
template <class... A>
std::vector<ActionPtr> pack(A&&... parts) {
  std::vector<ActionPtr> v;
  v.reserve(sizeof...(parts));
  (v.push_back(std::forward<A>(parts)), ...);
  return v;
}
}  // namespace detail

// Parts one after another on one continuous clock.
template <class... A>
ActionPtr seq(A&&... parts) {
  return std::make_unique<Action>(ActionKind::Sequence, detail::pack(std::forward<A>(parts)...));
}
inline ActionPtr seq(std::vector<ActionPtr> parts) {
  return std::make_unique<Action>(ActionKind::Sequence, std::move(parts));
}

// Parts started at once; ends when the longest ends.
template <class... A>
ActionPtr together(A&&... parts) {
  return std::make_unique<Action>(ActionKind::Spawn, detail::pack(std::forward<A>(parts)...));
}
inline ActionPtr together(std::vector<ActionPtr> parts) {
  return std::make_unique<Action>(ActionKind::Spawn, std::move(parts));
}

}  // namespace engine
