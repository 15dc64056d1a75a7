#include "engine/action_manager.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

namespace {
ActionManager* steppingManager = nullptr;
constexpr double kEpsilon = 1e-6;
}  // namespace

bool currentActionCancelled() {
  return steppingManager && steppingManager->current_ && !steppingManager->current_->alive;
}

void ActionManager::add(Node* target, ActionPtr action) {
  if (!target || !action) return;
  ++target->runningActions_;
  pending_.push_back({target, std::move(action), true, false});
}

void ActionManager::stopAll(Node* target) {
  if (!target || target->runningActions_ == 0) return;
  for (auto* list : {&entries_, &pending_}) {
    for (Entry& e : *list) {
      if (e.alive && e.target == target) {
        e.alive = false;
        --target->runningActions_;
        anyDead_ = true;
      }
    }
  }
  if (!stepping_) compact();
}

void ActionManager::step(double dt) {
  if (!pending_.empty()) {
    for (Entry& e : pending_) entries_.push_back(std::move(e));
    pending_.clear();
  }
  stepping_ = true;
  ActionManager* outer = steppingManager;
  steppingManager = this;
  // Adds during the loop go to pending_, so entries_ does not move while we walk it.
  for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.alive || !e.target->active()) continue;
    current_ = &e;
    if (!e.started) {
      e.started = true;
      e.action->start(*e.target);
    }
    double left = e.action->step(*e.target, dt);
    if (left >= 0 && e.alive) {
      e.alive = false;
      --e.target->runningActions_;
      anyDead_ = true;
    }
  }
  current_ = nullptr;
  steppingManager = outer;
  stepping_ = false;
  compact();
}

void ActionManager::compact() {
  if (!anyDead_) return;
  anyDead_ = false;
  auto dead = [](const Entry& e) { return !e.alive; };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), dead), pending_.end());
}

void Scheduler::add(Node* target, std::function<void()> fn, double interval) {
  if (!target || !fn) return;
  ++target->scheduledCount_;
  pending_.push_back({target, std::move(fn), interval, 0.0, true});
}

void Scheduler::removeAll(Node* target) {
  if (!target || target->scheduledCount_ == 0) return;
  for (auto* list : {&entries_, &pending_}) {
    for (Entry& e : *list) {
      if (e.alive && e.target == target) {
        e.alive = false;
        --target->scheduledCount_;
      }
    }
  }
  if (!stepping_) {
    auto dead = [](const Entry& e) { return !e.alive; };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), dead), pending_.end());
  }
}

void Scheduler::step(double dt) {
  if (!pending_.empty()) {
    for (Entry& e : pending_) entries_.push_back(std::move(e));
    pending_.clear();
  }
  stepping_ = true;
  for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.alive || !e.target->active()) continue;
    e.elapsed += dt;
    // Once per frame at most: a long frame does not call the function in a burst.
    if (e.elapsed + kEpsilon >= e.interval) {
      e.elapsed = std::max(0.0, e.elapsed - e.interval);
      e.fn();
    }
  }
  stepping_ = false;
  auto dead = [](const Entry& e) { return !e.alive; };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

}  // namespace engine
