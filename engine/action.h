// Timed actions: the motions a node runs over frames. A step returns the time it left over, so
// sequences and repeats hand unused time to their next part within the same frame.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

// Returned by Action::step while the action still has time to run.
inline constexpr double kStillRunning = -1.0;

class Action {
 public:
  virtual ~Action() = default;
  // Captures the target's starting values; called before the first step and on every restart.
  virtual void start(Node& target) { (void)target; }
  // Advances by dt seconds; returns the leftover time (>= 0) once finished, else kStillRunning.
  virtual double step(Node& target, double dt) = 0;
  // Total length in seconds (0 for instant actions, a negative value for endless ones).
  virtual double duration() const { return 0; }
};

using ActionPtr = std::unique_ptr<Action>;

// An action that interpolates from the value captured at start to its target over a duration.
class IntervalAction : public Action {
 public:
  explicit IntervalAction(double seconds) : duration_(seconds) {}
  void start(Node& target) override;
  double step(Node& target, double dt) final;
  double duration() const override { return duration_; }

 protected:
  // Called with progress t in [0, 1]; begin() captures the starting values.
  virtual void begin(Node& target) { (void)target; }
  virtual void update(Node& target, float t) = 0;

 private:
  double duration_;
  double elapsed_ = 0;
};

// True while the action being stepped has been stopped (or its node destroyed) from inside a
// callback; composite actions check it after each part so nothing touches a dead node.
bool currentActionCancelled();

// Composite actions, public so the builders in motion.h can make them.
class Sequence final : public Action {
 public:
  explicit Sequence(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {}
  void start(Node& target) override;
  double step(Node& target, double dt) override;
  double duration() const override;

 private:
  std::vector<ActionPtr> parts_;
  std::size_t index_ = 0;
};

class Spawn final : public Action {
 public:
  explicit Spawn(std::vector<ActionPtr> parts)
      : parts_(std::move(parts)), done_(parts_.size(), 0) {}
  void start(Node& target) override;
  double step(Node& target, double dt) override;
  double duration() const override;

 private:
  std::vector<ActionPtr> parts_;
  std::vector<char> done_;  // one flag a part; sized once, so restarts never allocate
};

class Repeat final : public Action {
 public:
  // times < 0 repeats forever.
  Repeat(ActionPtr inner, int times) : inner_(std::move(inner)), times_(times) {}
  void start(Node& target) override;
  double step(Node& target, double dt) override;
  double duration() const override;

 private:
  ActionPtr inner_;
  int times_;
  int done_ = 0;
};

class CallFunc final : public Action {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  double step(Node& target, double dt) override;

 private:
  std::function<void()> fn_;
};

}  // namespace engine
