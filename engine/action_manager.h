// Runs every action in the order it was started; an action started during a step first runs on
// the next frame. Steady-state frames do not allocate.
#pragma once

#include <functional>
#include <vector>

#include "engine/action.h"

namespace engine {

class Node;

class ActionManager {
 public:
  void add(Node* target, ActionPtr action);
  void stopAll(Node* target);  // also safe from inside one of the target's callbacks
  void step(double dt);
  std::size_t size() const { return entries_.size() + pending_.size(); }

 private:
  friend bool currentActionCancelled();
  struct Entry {
    Node* target;
    ActionPtr action;
    bool alive;
    bool started;
  };
  void compact();
  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  Entry* current_ = nullptr;
  bool stepping_ = false;
  bool anyDead_ = false;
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
