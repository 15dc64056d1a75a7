/*
 * Builds actions in three basic shapes: tweens with a duration and up to three targets, instant
 * changes with up to two values, and calls that wrap a function. A repeat takes ownership of an
 * inner action. Each builder only returns a new action owned by the caller; it takes effect once
 * given to a node.
 */
#include "engine/motion.h"

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

namespace {

ActionOp leaf(ActionKind kind) {
  ActionOp op{};
  op.kind = kind;
  op.size = 1;
  return op;
}

ActionPtr tween(ActionKind kind, double seconds, float a, float b = 0, float c = 0) {
  ActionOp op = leaf(kind);
  op.tween.duration = seconds;
  op.tween.to[0] = a, op.tween.to[1] = b, op.tween.to[2] = c;
  return std::make_unique<Action>(op);
}

ActionPtr instant(ActionKind kind, float a = 0, float b = 0) {
  ActionOp op = leaf(kind);
  op.value[0] = a, op.value[1] = b;
  return std::make_unique<Action>(op);
}

}  // namespace

ActionPtr delay(double s) {
  return tween(ActionKind::Wait, s, 0);
}
ActionPtr moveTo(double s, Vec2 to) {
  return tween(ActionKind::MoveTo, s, to.x, to.y);
}
ActionPtr moveBy(double s, Vec2 by) {
  return tween(ActionKind::MoveBy, s, by.x, by.y);
}
ActionPtr scaleTo(double s, float f) {
  return tween(ActionKind::ScaleTo, s, f, f);
}
ActionPtr scaleTo(double s, float sx, float sy) {
  return tween(ActionKind::ScaleTo, s, sx, sy);
}
ActionPtr rotateTo(double s, float deg) {
  return tween(ActionKind::RotateTo, s, deg);
}
ActionPtr rotateBy(double s, float deg) {
  return tween(ActionKind::RotateBy, s, deg);
}
ActionPtr fadeIn(double s) {
  // Aims at full opacity, so a node meant to stay half transparent needs fadeTo() instead.
  return tween(ActionKind::FadeTo, s, 255.0f);
}
ActionPtr fadeOut(double s) {
  return tween(ActionKind::FadeTo, s, 0.0f);
}
ActionPtr fadeTo(double s, float o) {
  return tween(ActionKind::FadeTo, s, o);
}
ActionPtr tintTo(double s, Color3 c) {
  return tween(ActionKind::TintTo, s, c.r, c.g, c.b);
}
ActionPtr call(std::function<void()> fn) {
  return std::make_unique<Action>(leaf(ActionKind::Call), [fn = std::move(fn)](Node&) {
    // An empty function is accepted and does nothing; calling it would throw
    // std::bad_function_call.
    if (fn) fn();
  });
}
ActionPtr show() {
  return instant(ActionKind::Show);
}
ActionPtr hide() {
  return instant(ActionKind::Hide);
}
ActionPtr place(Vec2 at) {
  return instant(ActionKind::Place, at.x, at.y);
}
ActionPtr setScale(float s) {
  return instant(ActionKind::SetScale, s);
}
ActionPtr setPicture(std::string picture) {
  return std::make_unique<Action>(leaf(ActionKind::Call), [picture = std::move(picture)](Node& n) {
    // The kind is checked before the cast, so on a node that isn't a sprite this does nothing.
    if (n.kind() == NodeKind::Sprite) static_cast<Sprite&>(n).setPicture(picture);
  });
}
ActionPtr forever(ActionPtr inner) {
  // A count of -1 stands for endless repetition.
  return repeat(-1, std::move(inner));
}
ActionPtr repeat(int times, ActionPtr inner) {
  std::vector<ActionPtr> parts;
  // Pushed by hand because an initializer list can't hand over a move-only pointer.
  parts.push_back(std::move(inner));
  return std::make_unique<Action>(ActionKind::Repeat, std::move(parts), times);
}

}  // namespace engine
