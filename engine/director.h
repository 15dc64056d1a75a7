// The scene stack: run, replace, push and pop, with fade transitions. A change requested during a
// frame is applied at the end of that frame; one requested while another is pending or a
// transition runs is dropped (the first request wins).
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/node.h"

namespace engine {

class EngineObserver;

class Director {
 public:
  struct TransitionInfo {
    std::string_view from, to;
    double fade = 0;     // seconds
    double elapsed = 0;  // seconds
  };

  Director() = default;
  ~Director();
  // Who hears of scene requests, entries and the end (the engine sets it once, at its start).
  void setObserver(EngineObserver* observer) { observer_ = observer; }

  void runWithScene(std::unique_ptr<Scene> scene);
  void replaceScene(std::unique_ptr<Scene> scene, double fadeSeconds = 0);
  // Like replaceScene, but also releases every paused scene beneath the top one.
  void replaceStack(std::unique_ptr<Scene> scene, double fadeSeconds = 0);
  void pushScene(std::unique_ptr<Scene> scene, double fadeSeconds = 0);
  void popScene();
  void end();
  // Destroys every scene (the engine does this before it goes away).
  void clear();

  // Scene taking input; null while a transition runs.
  Scene* runningScene() const;
  // The scene on top of the stack (the incoming one during a transition).
  Scene* topScene() const;
  const std::vector<std::unique_ptr<Scene>>& stack() const { return stack_; }
  std::optional<TransitionInfo> transition() const;
  // Fraction of black over the picture during a fade (0 none, 1 black) and which scene to draw.
  float fadeBlack() const;
  Scene* sceneToDraw() const;
  bool hasEnded() const { return ended_; }

  // Frame hooks, called by the engine: apply or advance a pending change (step 4).
  void applyPending();

  // Display settings the application sets at launch.
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool displayStats() const { return displayStats_; }
  void setFrameInterval(double seconds) { frameInterval_ = seconds; }
  double frameInterval() const { return frameInterval_; }

 private:
  enum class Op { Run, Replace, ReplaceStack, Push, Pop };
  struct Request {
    Op op;
    std::unique_ptr<Scene> scene;
    double fade;
  };
  struct Transition {
    Op op;
    Scene* from;
    Scene* to;
    int frames;
    int elapsed;
  };
  void request(Op op, std::unique_ptr<Scene> scene, double fade);
  void apply(Request r);
  void finishTransition();
  void destroyBelowTop(std::size_t keepFrom);

  EngineObserver* observer_ = nullptr;
  std::vector<std::unique_ptr<Scene>> stack_;
  std::optional<Request> pending_;
  std::optional<Transition> transition_;
  std::unique_ptr<Scene> leaving_;  // a replaced scene still running until its fade ends
  std::vector<std::unique_ptr<Scene>> leavingBelow_;  // scenes released by replaceStack
  bool ended_ = false;
  bool displayStats_ = true;
  double frameInterval_ = 1.0 / 60;
};

}  // namespace engine
