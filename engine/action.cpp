/*
 * Runs action trees on a node by walking their flat step list with indexes and subtree sizes.
 * Building a composite copies its parts' steps behind a head step and takes over their callbacks.
 * Starting a step resets its progress and captures what it interpolates from, so a step must be
 * started before it is advanced. Advancing passes the frame's time down through the composites to
 * the leaves, and the unused time comes back up, with a negative result meaning still running.
 * Progress lives in the steps themselves, so one list serves one run at a time.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {

namespace {
// Time within this of a part's end counts as the end, so 60 steps of 1/60 finish a 1 s part.
constexpr double kEpsilon = 1e-6;

// Relies on the enum's order: a new interval kind must be declared before TintTo, or it would be
// neither captured nor interpolated.
bool isTween(ActionKind k) {
  return k <= ActionKind::TintTo;
}

// Captures what an interval action interpolates from.
void begin(ActionOp& op, Node& n) {
  ActionTween& w = op.tween;
  switch (op.kind) {
    case ActionKind::MoveTo:
      w.from[0] = n.position().x, w.from[1] = n.position().y;
      break;
    case ActionKind::ScaleTo:
      w.from[0] = n.scaleX(), w.from[1] = n.scaleY();
      break;
    case ActionKind::RotateTo: {
      // Normalise the start into (-180, 180] and take the shorter way to the target.
      float from = std::fmod(n.rotation(), 360.0f);
      if (from > 180) from -= 360;
      if (from <= -180) from += 360;
      float delta = std::fmod(w.to[0] - from, 360.0f);
      if (delta > 180) delta -= 360;
      if (delta < -180) delta += 360;
      // The second slot holds the signed turn, not a value read from the node. From 350 to 10, the
      // start becomes -10 and the turn 20; from 170 to -170 the turn is also 20, so the node ends
      // at 190.
      w.from[0] = from, w.from[1] = delta;
      break;
    }
    case ActionKind::FadeTo:
      w.from[0] = n.opacity();
      break;
    case ActionKind::TintTo: {
      const Color3 c = n.color();
      w.from[0] = c.r, w.from[1] = c.g, w.from[2] = c.b;
      break;
    }
    case ActionKind::MoveBy:
    case ActionKind::RotateBy:
      w.from[0] = w.from[1] = 0;  // nothing applied yet
      break;
    default:
      break;
  }
}

// Both ends are cut to whole bytes before blending, then the result is rounded: 255 to 0 at half
// way gives 127.5, stored as 128.
std::uint8_t mix(float a, float b, float t) {
  const auto from = static_cast<std::uint8_t>(a), to = static_cast<std::uint8_t>(b);
  return static_cast<std::uint8_t>(std::lround(from + (float(to) - float(from)) * t));
}

// Applies an interval action at progress t in [0, 1].
[[gnu::always_inline]] inline void update(ActionOp& op, Node& n, float t) {
  ActionTween& w = op.tween;
  switch (op.kind) {
    case ActionKind::MoveTo: {
      const Vec2 from{w.from[0], w.from[1]}, to{w.to[0], w.to[1]};
      n.setPosition(from + (to - from) * t);
      break;
    }
    case ActionKind::MoveBy: {
      // Only the change since the previous step, so concurrent relative moves add up.
      const Vec2 now = Vec2{w.to[0], w.to[1]} * t, done{w.from[0], w.from[1]};
      n.setPosition(n.position() + (now - done));
      w.from[0] = now.x, w.from[1] = now.y;
      break;
    }
    case ActionKind::ScaleTo:
      n.setScale(w.from[0] + (w.to[0] - w.from[0]) * t, w.from[1] + (w.to[1] - w.from[1]) * t);
      break;
    case ActionKind::RotateTo:
      n.setRotation(w.from[0] + w.from[1] * t);
      break;
    // With a change of 8, progress 0.25 adds 2 and progress 0.5 adds 2 more.
    case ActionKind::RotateBy: {
      const float now = w.to[0] * t;
      n.setRotation(n.rotation() + (now - w.from[0]));
      w.from[0] = now;
      break;
    }
    case ActionKind::FadeTo:
      n.setOpacity(w.from[0] + (w.to[0] - w.from[0]) * t);
      break;
    case ActionKind::TintTo:
      n.setColor(
          {mix(w.from[0], w.to[0], t), mix(w.from[1], w.to[1], t), mix(w.from[2], w.to[2], t)});
      break;
    default:
      break;  // a wait changes nothing
  }
}

// Advances an interval action by dt: the leftover time once it ended, else kStillRunning.
[[gnu::always_inline]] inline double stepTween(ActionOp& op, Node& n, double dt) {
  ActionTween& w = op.tween;
  w.elapsed += dt;
  // A zero duration ends here too, so the division below is not reached with it.
  if (w.elapsed + kEpsilon >= w.duration) {
    update(op, n, 1.0f);
    // The tolerance can end a part slightly early; without the clamp that tiny negative remainder
    // would read as still running.
    return std::max(0.0, w.elapsed - w.duration);
  }
  update(op, n, static_cast<float>(w.elapsed / w.duration));
  return kStillRunning;
}

}  // namespace

Action::Action(const ActionOp& op, Callback fn) : ops_{op} {
  callbacks_.push_back(std::make_unique<Callback>(std::move(fn)));
  // The step points at the heap object, so the pointer stays good when the owning list is moved
  // into a composite.
  ops_[0].call = callbacks_[0].get();
}

Action::Action(ActionKind kind, std::vector<std::unique_ptr<Action>> parts, std::int32_t times) {
  std::size_t total = 1;
  for (const auto& p : parts)
    if (p) total += p->ops_.size();
  ops_.reserve(total);
  ActionOp head{};
  head.kind = kind;
  head.size = static_cast<std::uint32_t>(total);
  if (kind == ActionKind::Repeat) head.repeat = {times, 0};
  ops_.push_back(head);
  for (auto& p : parts) {
    if (!p) continue;
    // Steps can be copied unchanged because sizes and offsets are relative: a sequence of two
    // leaves becomes three steps with a head size of 3.
    ops_.insert(ops_.end(), p->ops_.begin(), p->ops_.end());
    for (auto& c : p->callbacks_) callbacks_.push_back(std::move(c));
  }
}

void ActionStepper::start(ActionOp* ops, std::uint32_t i) {
  ActionOp& op = ops[i];
  if (isTween(op.kind)) {
    op.tween.elapsed = 0;
    begin(op, n_);
    return;
  }
  switch (op.kind) {
    case ActionKind::Sequence:
      // Offset 0 is the head itself. Only the first part is started now; later ones capture their
      // values when reached, after earlier parts have moved the node.
      op.current = 1;
      if (op.size > 1) start(ops, i + 1);
      break;
    case ActionKind::Spawn:
      // Adding a part's size skips its whole subtree and lands on its next sibling.
      for (std::uint32_t p = i + 1; p < i + op.size; p += ops[p].size) {
        ops[p].finished = false;
        start(ops, p);
      }
      break;
    case ActionKind::Repeat:
      op.repeat.done = 0;
      if (op.size > 1) start(ops, i + 1);
      break;
    default:
      break;  // instant actions capture nothing
  }
}

[[gnu::always_inline]] inline double ActionStepper::part(ActionOp* ops, std::uint32_t i,
                                                         double dt) {
  return isTween(ops[i].kind) ? stepTween(ops[i], n_, dt) : step(ops, i, dt);
}

// Parts of 0.5 s and 1 s given 0.6 s: the first leaves 0.1 s, which the second receives in the
// same frame.
[[gnu::always_inline]] inline double ActionStepper::sequence(ActionOp* ops, std::uint32_t i,
                                                             double dt) {
  ActionOp& op = ops[i];
  while (op.current < op.size) {
    const std::uint32_t at = i + op.current;
    const double left = part(ops, at, dt);
    // A callback step returns leftover time even if it stopped the tree, so the sign alone is not
    // enough.
    if (left < 0 || cancelled_) return kStillRunning;
    op.current += ops[at].size;
    // Leaves before the start below, which would otherwise index past this subtree.
    if (op.current == op.size) return left;
    start(ops, i + op.current);
    dt = left;
  }
  return dt;
}

// The part that ends last decides the leftover: parts of 0.2 s and 0.5 s given 0.6 s leave 0.4 and
// 0.1, so 0.1 is returned. With no parts, all the time is handed back.
[[gnu::always_inline]] inline double ActionStepper::spawn(ActionOp* ops, std::uint32_t i,
                                                          double dt) {
  double left = dt;
  bool allDone = true;
  for (std::uint32_t p = i + 1; p < i + ops[i].size; p += ops[p].size) {
    if (ops[p].finished) continue;
    const double l = part(ops, p, dt);
    if (cancelled_) return kStillRunning;
    if (l < 0) {
      allDone = false;
    } else {
      ops[p].finished = true;
      left = std::min(left, l);
    }
  }
  return allDone ? left : kStillRunning;
}

// Repeats the single part after the head. A 0.5 s part repeated forever and given 1.2 s finishes
// twice, leaving 0.7 and then 0.2, and is 0.2 s into its third pass when the frame ends.
[[gnu::always_inline]] inline double ActionStepper::repeat(ActionOp* ops, std::uint32_t i,
                                                           double dt) {
  ActionRepeat& r = ops[i].repeat;
  if (r.times == 0 || ops[i].size == 1) return dt;
  for (;;) {
    const double left = part(ops, i + 1, dt);
    if (left < 0 || cancelled_) return kStillRunning;
    ++r.done;
    if (r.times > 0 && r.done >= r.times) return left;
    // Restarted before the check below, so a pass put off to the next frame begins with freshly
    // captured values.
    start(ops, i + 1);
    // An inner action that takes no time would spin forever: run it once per frame instead.
    if (r.times < 0 && left >= dt) return kStillRunning;
    dt = left;
  }
}

double ActionStepper::step(ActionOp* ops, std::uint32_t i, double dt) {
  ActionOp& op = ops[i];
  if (isTween(op.kind)) return stepTween(op, n_, dt);
  switch (op.kind) {
    case ActionKind::Show:
      n_.setVisible(true);
      return dt;
    case ActionKind::Hide:
      n_.setVisible(false);
      return dt;
    case ActionKind::Place:
      n_.setPosition({op.value[0], op.value[1]});
      return dt;
    case ActionKind::SetScale:
      n_.setScale(op.value[0]);
      return dt;
    // The callback may destroy the node, so nothing after it here may use the node.
    case ActionKind::Call:
      (*op.call)(n_);
      return dt;
    case ActionKind::Sequence:
      return sequence(ops, i, dt);
    case ActionKind::Spawn:
      return spawn(ops, i, dt);
    case ActionKind::Repeat:
      return repeat(ops, i, dt);
    default:
      return dt;  // interval actions are stepped above
  }
}

}  // namespace engine
