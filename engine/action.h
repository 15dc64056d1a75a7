// Timed actions: the motions a node runs over frames. A built action is its whole tree as one flat
// list of steps in pre-order (a composite, then its parts), so running trees are stepped by a
// switch over plain data, with no heap object or virtual call per part. A step returns the time
// it left over, so sequences and repeats hand unused time to their next part within the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

// Returned by a step while the action still has time to run.
inline constexpr double kStillRunning = -1.0;

enum class ActionKind : std::uint8_t {
  // Interval actions: interpolate from what they capture at their first step over a duration.
  Wait,
  MoveTo,
  MoveBy,
  ScaleTo,
  RotateTo,
  RotateBy,
  FadeTo,
  TintTo,
  // Instant actions.
  Show,
  Hide,
  Place,
  SetScale,
  Call,  // a callback of the action (call, picture swap)
  // Composites; their parts follow them.
  Sequence,
  Spawn,
  Repeat,
};

struct ActionTween {
  double duration, elapsed;
  float to[3];    // target value (or change, for the relative ones)
  float from[3];  // value captured at the first step (relative ones: change applied so far)
};

struct ActionRepeat {
  std::int32_t times;  // < 0: forever
  std::int32_t done;
};

// One step of a built action tree. Plain data: trees are copied and moved as bytes.
struct ActionOp {
  ActionKind kind;
  bool finished;       // a part of a spawn that has ended
  std::uint32_t size;  // steps of this subtree, itself included
  union {
    ActionTween tween;
    float value[3];  // place, set scale
    const std::function<void(Node&)>* call;
    std::uint32_t current;  // sequence: offset of the running part from the sequence
    ActionRepeat repeat;
  };
};

// A built action: its steps, and the callbacks they call (kept on the heap, so a callback stays
// where it is while it runs, whatever else is started meanwhile).
class Action {
 public:
  using Callback = std::function<void(Node&)>;

  // A leaf.
  explicit Action(const ActionOp& op) : ops_{op} {}
  Action(const ActionOp& op, Callback fn);
  // A composite of kind over parts (null parts are left out).
  Action(ActionKind kind, std::vector<std::unique_ptr<Action>> parts, std::int32_t times = 0);

  const std::vector<ActionOp>& ops() const { return ops_; }
  std::vector<std::unique_ptr<Callback>> takeCallbacks() { return std::move(callbacks_); }

 private:
  std::vector<ActionOp> ops_;
  std::vector<std::unique_ptr<Callback>> callbacks_;
};

using ActionPtr = std::unique_ptr<Action>;

// Starts and steps one running tree on its node. cancelled is raised when the tree is stopped
// (or its node destroyed) from inside one of its callbacks; composites check it after each part,
// so nothing touches a dead node.
class ActionStepper {
 public:
  ActionStepper(Node& target, const bool& cancelled) : n_(target), cancelled_(cancelled) {}
  // Captures the starting values of the step at ops[i] (and of the parts that start with it).
  void start(ActionOp* ops, std::uint32_t i);
  // Advances the step at ops[i] by dt; the leftover time (>= 0) once it ended, else kStillRunning.
  double step(ActionOp* ops, std::uint32_t i, double dt);

 private:
  // A part of a composite: interval actions stepped in place, others through step.
  double part(ActionOp* ops, std::uint32_t i, double dt);
  double sequence(ActionOp* ops, std::uint32_t i, double dt);
  double spawn(ActionOp* ops, std::uint32_t i, double dt);
  double repeat(ActionOp* ops, std::uint32_t i, double dt);
  Node& n_;
  const bool& cancelled_;
};

}  // namespace engine
