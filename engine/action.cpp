#include "engine/action.h"

#include <algorithm>

namespace engine {

namespace {
// Time within this of a part's end counts as the end, so 60 steps of 1/60 finish a 1 s part.
constexpr double kEpsilon = 1e-6;
}  // namespace

void IntervalAction::start(Node& target) {
  elapsed_ = 0;
  begin(target);
}

double IntervalAction::step(Node& target, double dt) {
  elapsed_ += dt;
  if (elapsed_ + kEpsilon >= duration_) {
    update(target, 1.0f);
    return std::max(0.0, elapsed_ - duration_);
  }
  update(target, static_cast<float>(elapsed_ / duration_));
  return kStillRunning;
}

void Sequence::start(Node& target) {
  index_ = 0;
  if (!parts_.empty()) parts_[0]->start(target);
}

double Sequence::step(Node& target, double dt) {
  while (index_ < parts_.size()) {
    double left = parts_[index_]->step(target, dt);
    if (left < 0) return kStillRunning;
    if (currentActionCancelled()) return kStillRunning;
    if (++index_ == parts_.size()) return left;
    parts_[index_]->start(target);
    dt = left;
  }
  return dt;
}

double Sequence::duration() const {
  double total = 0;
  for (const auto& p : parts_) {
    double d = p->duration();
    if (d < 0) return -1;
    total += d;
  }
  return total;
}

void Spawn::start(Node& target) {
  std::fill(done_.begin(), done_.end(), 0);
  for (auto& p : parts_) p->start(target);
}

double Spawn::step(Node& target, double dt) {
  double left = dt;
  bool allDone = true;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (done_[i]) continue;
    double l = parts_[i]->step(target, dt);
    if (currentActionCancelled()) return kStillRunning;
    if (l < 0) {
      allDone = false;
    } else {
      done_[i] = 1;
      left = std::min(left, l);
    }
  }
  return allDone ? left : kStillRunning;
}

double Spawn::duration() const {
  double longest = 0;
  for (const auto& p : parts_) {
    double d = p->duration();
    if (d < 0) return -1;
    longest = std::max(longest, d);
  }
  return longest;
}

void Repeat::start(Node& target) {
  done_ = 0;
  inner_->start(target);
}

double Repeat::step(Node& target, double dt) {
  if (times_ == 0) return dt;
  for (;;) {
    double left = inner_->step(target, dt);
    if (left < 0 || currentActionCancelled()) return kStillRunning;
    ++done_;
    if (times_ > 0 && done_ >= times_) return left;
    inner_->start(target);
    // An inner action that takes no time would spin forever: run it once per frame instead.
    if (times_ < 0 && left >= dt) return kStillRunning;
    dt = left;
  }
}

double Repeat::duration() const {
  if (times_ < 0) return -1;
  double d = inner_->duration();
  return d < 0 ? -1 : d * times_;
}

double CallFunc::step(Node&, double dt) {
  if (fn_) fn_();
  return dt;
}

}  // namespace engine
