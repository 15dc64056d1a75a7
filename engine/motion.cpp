#include "engine/motion.h"

#include <cmath>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

namespace {

class Wait final : public IntervalAction {
 public:
  using IntervalAction::IntervalAction;
  void update(Node&, float) override {}
};

class MoveTo final : public IntervalAction {
 public:
  MoveTo(double s, Vec2 to) : IntervalAction(s), to_(to) {}
  void begin(Node& n) override { from_ = n.position(); }
  void update(Node& n, float t) override { n.setPosition(from_ + (to_ - from_) * t); }

 private:
  Vec2 from_{}, to_;
};

// Applies only the change since its previous step, so concurrent relative moves add up.
class MoveBy final : public IntervalAction {
 public:
  MoveBy(double s, Vec2 by) : IntervalAction(s), by_(by) {}
  void begin(Node&) override { done_ = {}; }
  void update(Node& n, float t) override {
    Vec2 now = by_ * t;
    n.setPosition(n.position() + (now - done_));
    done_ = now;
  }

 private:
  Vec2 by_, done_{};
};

class ScaleTo final : public IntervalAction {
 public:
  ScaleTo(double s, float sx, float sy) : IntervalAction(s), toX_(sx), toY_(sy) {}
  void begin(Node& n) override { fromX_ = n.scaleX(), fromY_ = n.scaleY(); }
  void update(Node& n, float t) override {
    n.setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
  }

 private:
  float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class RotateTo final : public IntervalAction {
 public:
  RotateTo(double s, float deg) : IntervalAction(s), to_(deg) {}
  void begin(Node& n) override {
    from_ = n.rotation();
    // Normalise the start into (-180, 180] and take the shorter way to the target.
    from_ = std::fmod(from_, 360.0f);
    if (from_ > 180) from_ -= 360;
    if (from_ <= -180) from_ += 360;
    delta_ = std::fmod(to_ - from_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
  }
  void update(Node& n, float t) override { n.setRotation(from_ + delta_ * t); }

 private:
  float to_, from_ = 0, delta_ = 0;
};

class RotateBy final : public IntervalAction {
 public:
  RotateBy(double s, float deg) : IntervalAction(s), by_(deg) {}
  void begin(Node&) override { done_ = 0; }
  void update(Node& n, float t) override {
    float now = by_ * t;
    n.setRotation(n.rotation() + (now - done_));
    done_ = now;
  }

 private:
  float by_, done_ = 0;
};

class FadeTo final : public IntervalAction {
 public:
  FadeTo(double s, float to) : IntervalAction(s), to_(to) {}
  void begin(Node& n) override { from_ = n.opacity(); }
  void update(Node& n, float t) override { n.setOpacity(from_ + (to_ - from_) * t); }

 private:
  float to_, from_ = 255;
};

class TintTo final : public IntervalAction {
 public:
  TintTo(double s, Color3 to) : IntervalAction(s), to_(to) {}
  void begin(Node& n) override { from_ = n.color(); }
  void update(Node& n, float t) override {
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(std::lround(a + (float(b) - float(a)) * t));
    };
    n.setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
  }

 private:
  Color3 to_, from_{};
};

// An instant action that applies fn to its node.
template <class F>
class Instant final : public Action {
 public:
  explicit Instant(F fn) : fn_(std::move(fn)) {}
  double step(Node& n, double dt) override {
    fn_(n);
    return dt;
  }

 private:
  F fn_;
};

template <class F>
ActionPtr instant(F fn) {
  return std::make_unique<Instant<F>>(std::move(fn));
}

}  // namespace

ActionPtr delay(double s) {
  return std::make_unique<Wait>(s);
}
ActionPtr moveTo(double s, Vec2 to) {
  return std::make_unique<MoveTo>(s, to);
}
ActionPtr moveBy(double s, Vec2 by) {
  return std::make_unique<MoveBy>(s, by);
}
ActionPtr scaleTo(double s, float f) {
  return std::make_unique<ScaleTo>(s, f, f);
}
ActionPtr scaleTo(double s, float sx, float sy) {
  return std::make_unique<ScaleTo>(s, sx, sy);
}
ActionPtr rotateTo(double s, float deg) {
  return std::make_unique<RotateTo>(s, deg);
}
ActionPtr rotateBy(double s, float deg) {
  return std::make_unique<RotateBy>(s, deg);
}
ActionPtr fadeIn(double s) {
  return std::make_unique<FadeTo>(s, 255.0f);
}
ActionPtr fadeOut(double s) {
  return std::make_unique<FadeTo>(s, 0.0f);
}
ActionPtr fadeTo(double s, float o) {
  return std::make_unique<FadeTo>(s, o);
}
ActionPtr tintTo(double s, Color3 c) {
  return std::make_unique<TintTo>(s, c);
}
ActionPtr call(std::function<void()> fn) {
  return std::make_unique<CallFunc>(std::move(fn));
}
ActionPtr show() {
  return instant([](Node& n) { n.setVisible(true); });
}
ActionPtr hide() {
  return instant([](Node& n) { n.setVisible(false); });
}
ActionPtr place(Vec2 at) {
  return instant([at](Node& n) { n.setPosition(at); });
}
ActionPtr setScale(float s) {
  return instant([s](Node& n) { n.setScale(s); });
}
ActionPtr setPicture(std::string picture) {
  return instant([picture = std::move(picture)](Node& n) {
    if (n.kind() == NodeKind::Sprite) static_cast<Sprite&>(n).setPicture(picture);
  });
}
ActionPtr forever(ActionPtr inner) {
  return std::make_unique<Repeat>(std::move(inner), -1);
}
ActionPtr repeat(int times, ActionPtr inner) {
  return std::make_unique<Repeat>(std::move(inner), times);
}

}  // namespace engine
