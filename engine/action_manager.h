// Runs every action in the order it was started; an action started during a step first runs on
// the next frame. Steady-state frames do not allocate; every running tree is one run of plain
// steps in a shared array, stepped without a virtual call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/action.h"

namespace engine {

class Node;

class ActionManager {
 public:
  void add(Node* target, ActionPtr action);
  // Stops the target's actions, in time proportional to their number; also safe from inside one
  // of the target's callbacks.
  void stopAll(Node* target);
  void step(double dt);
  std::size_t size() const { return entries_.size() - dead_; }  // running and about to run

 private:
  using Callback = Action::Callback;
  // One running tree: what every frame reads (16 bytes, so a frame walks a dense array)...
  struct Entry {
    Node* target;
    std::uint32_t first;  // its steps in steps_ (in pendingSteps_ while pending)
    bool alive;
    bool started;
    bool pending;  // added since the last frame's step began
  };
  // ...and what only starting and stopping it read, at the same index. Entries of one node are
  // linked, so stopping them does not search.
  struct Links {
    std::uint32_t count;      // its steps
    std::int32_t prev, next;  // the target's other entries; -1 at the ends
    std::vector<std::unique_ptr<Callback>> callbacks;
  };
  // Ends entry i: unlinked from its node, its callbacks released once none can be running.
  void end(std::uint32_t i);
  void admitPending();
  // Drops ended entries and their steps once they are a quarter of all (amortised linear).
  void compactIfWorthIt();
  void compact();

  std::vector<Entry> entries_;
  std::vector<Links> links_;
  std::vector<ActionOp> steps_;         // every running tree's steps, tree after tree
  std::vector<ActionOp> pendingSteps_;  // of trees added while steps_ may be in use
  std::vector<std::uint32_t> ended_;    // entries ended during a step, callbacks not yet released
  std::vector<std::int32_t> remap_;     // compaction's new entry indices, kept to avoid allocating
  std::size_t dead_ = 0;                // ended entries not yet compacted away
  std::size_t admitted_ = 0;            // entries before this index are not pending
  std::int64_t current_ = -1;           // the entry being stepped
  bool cancelled_ = false;              // the entry being stepped was stopped
  bool stepping_ = false;
};

// Functions called every interval seconds on a node, first one interval after scheduling.
class Scheduler {
 public:
  void add(Node* target, std::function<void()> fn, double interval);
  void removeAll(Node* target);
  void step(double dt);

 private:
  struct Entry {
    Node* target;
    std::function<void()> fn;
    double interval;
    double elapsed;
    bool alive;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  bool stepping_ = false;
};

}  // namespace engine
