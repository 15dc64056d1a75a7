/*
 * Two per-frame runners: one steps trees of action steps on nodes, the other calls plain functions
 * at intervals. Both put additions in a pending area that joins the main list when the next step
 * begins, and both only mark entries dead while stepping, removing them afterwards, so callbacks
 * may add and stop freely. Entries hold raw node pointers, and the node holds counts and the head
 * of its action list. A node's entries must therefore be stopped before the node is destroyed.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

namespace {
// Slack in seconds for rounding: sixty additions of 1/60 may land just under 1, which would
// otherwise delay a call by a frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

// The new entry becomes the head of the node's list. With head 3 and new index 7, entry 7 gets
// next 3, entry 3 gets prev 7, and firstAction_ becomes 7.
void ActionManager::add(Node* target, ActionPtr action) {
  if (!target || !action) return;
  ++target->runningActions_;
  const std::vector<ActionOp>& ops = action->ops();
  const auto index = static_cast<std::int32_t>(entries_.size());
  // Steps go to the pending list: the shared one may be in use by a step under way.
  entries_.push_back({target, static_cast<std::uint32_t>(pendingSteps_.size()), true, false, true});
  links_.push_back(
      {static_cast<std::uint32_t>(ops.size()), -1, target->firstAction_, action->takeCallbacks()});
  pendingSteps_.insert(pendingSteps_.end(), ops.begin(), ops.end());
  if (target->firstAction_ >= 0) links_[std::size_t(target->firstAction_)].prev = index;
  target->firstAction_ = index;
}

// Call once per live entry, since a second call would count it twice in dead_ and runningActions_.
// The entry keeps its slot until compaction, so other indices stay valid.
void ActionManager::end(std::uint32_t i) {
  Entry& e = entries_[i];
  Links& l = links_[i];
  e.alive = false;
  ++dead_;
  Node* t = e.target;
  --t->runningActions_;
  if (l.prev >= 0) {
    links_[std::size_t(l.prev)].next = l.next;
  } else {
    t->firstAction_ = l.next;
  }
  if (l.next >= 0) links_[std::size_t(l.next)].prev = l.prev;
  // Tells step() that this entry is already ended. Outside a step current_ is -1, which no index
  // equals.
  if (std::int64_t(i) == current_) cancelled_ = true;
  // A callback of this entry may be the one running now: it is released after the step.
  if (stepping_) {
    ended_.push_back(i);
  } else {
    l.callbacks.clear();
  }
}

void ActionManager::stopAll(Node* target) {
  if (!target || target->runningActions_ == 0) return;
  for (std::int32_t i = target->firstAction_; i >= 0;) {
    const std::int32_t next = links_[std::size_t(i)].next;
    end(std::uint32_t(i));
    i = next;
  }
  // Compaction renumbers entries, so it waits for the walk above to finish; during a step, step()
  // does it at its end.
  if (!stepping_) compactIfWorthIt();
}

// Pending entries are the tail from admitted_ on. With 10 steps in steps_, a pending tree of 3 is
// copied to 10..12 and its first becomes 10.
void ActionManager::admitPending() {
  if (admitted_ == entries_.size()) return;
  for (std::size_t i = admitted_; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    e.pending = false;
    if (!e.alive) {
      links_[i].count = 0;
      continue;
    }
    const auto at = static_cast<std::uint32_t>(steps_.size());
    const auto from = pendingSteps_.begin() + std::ptrdiff_t(e.first);
    steps_.insert(steps_.end(), from, from + std::ptrdiff_t(links_[i].count));
    e.first = at;
  }
  pendingSteps_.clear();
  admitted_ = entries_.size();
}

void ActionManager::step(double dt) {
  admitPending();
  stepping_ = true;
  // Adds during the loop are pending, so steps_ stays where it is while trees are stepped.
  for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = entries_[i];
    // An entry of an inactive node is kept but gets no time, so it continues where it left off.
    if (!e.alive || !e.target->active()) continue;
    current_ = std::int64_t(i);
    cancelled_ = false;
    ActionStepper run(*e.target, cancelled_);
    ActionOp* ops = steps_.data() + e.first;
    if (!e.started) {
      e.started = true;
      run.start(ops, 0);
    }
    // e may have moved (entries added by a callback): only its index is used after the step.
    if (run.step(ops, 0, dt) >= 0 && !cancelled_) end(std::uint32_t(i));
  }
  current_ = -1;
  stepping_ = false;
  // Must precede compaction, because ended_ holds the indices from before it.
  for (std::uint32_t i : ended_) links_[i].callbacks.clear();
  ended_.clear();
  compactIfWorthIt();
}

void ActionManager::compactIfWorthIt() {
  // With 100 entries, 24 dead ones wait and the 25th triggers compaction.
  if (dead_ > 0 && dead_ * 4 >= entries_.size()) compact();
}

// Works in two passes: entries slide forward while remap_ records old to new index, then links are
// translated. For live, dead, live, remap_ is 0, -1, 1. Live entries never link to dead ones,
// because end() unlinked them, so no -1 is read as a neighbour.
void ActionManager::compact() {
  remap_.assign(entries_.size(), -1);
  std::size_t kept = 0, admitted = 0;
  std::uint32_t stepsKept = 0;
  for (std::size_t r = 0; r < entries_.size(); ++r) {
    Entry& e = entries_[r];
    if (!e.alive) continue;
    remap_[r] = static_cast<std::int32_t>(kept);
    // A pending entry's first points into pendingSteps_, which is not compacted, so it stays as it
    // is.
    if (!e.pending) {
      // Trees lie in entry order, so every move is towards the front.
      const std::uint32_t count = links_[r].count;
      std::copy_n(steps_.begin() + std::ptrdiff_t(e.first), count,
                  steps_.begin() + std::ptrdiff_t(stepsKept));
      e.first = stepsKept;
      stepsKept += count;
      ++admitted;
    }
    if (kept != r) {
      entries_[kept] = e;
      links_[kept] = std::move(links_[r]);
    }
    ++kept;
  }
  entries_.resize(kept);
  links_.erase(links_.begin() + std::ptrdiff_t(kept), links_.end());
  steps_.resize(stepsKept);
  for (std::size_t k = 0; k < kept; ++k) {
    Links& l = links_[k];
    if (l.prev >= 0) {
      l.prev = remap_[std::size_t(l.prev)];
    } else {
      entries_[k].target->firstAction_ = static_cast<std::int32_t>(k);
    }
    if (l.next >= 0) l.next = remap_[std::size_t(l.next)];
  }
  dead_ = 0;
  admitted_ = admitted;
}

// An interval of 0 calls the function on every frame in which the node is active.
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
  // During a step the function being removed may be the one running, so it is only marked here and
  // erased at the end of step().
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
      // The remainder carries over: interval 1 and a frame of 2.5 leave 1.5, so the next frame
      // calls again. The max stops the epsilon from leaving a negative remainder.
      e.elapsed = std::max(0.0, e.elapsed - e.interval);
      e.fn();
    }
  }
  stepping_ = false;
  auto dead = [](const Entry& e) { return !e.alive; };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

}  // namespace engine
