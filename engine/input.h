// Touch and key dispatch to the listeners of the running scene.
#pragma once

#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;
class Scene;

inline constexpr int kKeyBack = 6;  // the Back key (Escape on a desktop)

struct Touch {
  int id = 0;
  Vec2 location;  // design points
  Vec2 previous;
  Vec2 start;
};

class InputDispatcher {
 public:
  // Events for the given running scene (null during a transition: nothing is delivered).
  void touchBegan(Scene* running, const Touch& t);
  void touchMoved(Scene* running, const Touch& t);
  void touchEnded(Scene* running, const Touch& t);
  void keyReleased(Scene* running, int keyCode);
  // Drops claims of a node that goes away.
  void forget(const Node* node);
  void reset() { claims_.clear(); }

 private:
  struct Claim {
    int touchId;
    Node* node;
  };
  std::vector<Claim> claims_;
  std::vector<Claim>* ended_ = nullptr;  // claims being told of an end, cleared by forget()
};

}  // namespace engine
