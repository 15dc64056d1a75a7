/*
 * Owns the scenes in a stack whose last element is on top. Changes pass through request(), which
 * holds at most one until applyPending() hands it to apply(). Except for a pop, that starts a
 * transition counted in frames, which finishTransition() closes, at once when there is no fade.
 * The transition holds raw scene pointers, so a replaced scene is kept in leaving_ until it is
 * over.
 */
#include "engine/director.h"

#include <cmath>

#include "engine/services.h"

namespace engine {

namespace {
int framesOf(double seconds) {
  return std::max(1, int(std::lround(seconds * 60)));
}
}  // namespace

Director::~Director() {
  clear();
}

void Director::clear() {
  // Top first, like a pop, so a layer never outlives the scenes it sits on.
  pending_.reset();
  transition_.reset();
  leaving_.reset();
  while (!leavingBelow_.empty()) leavingBelow_.pop_back();
  while (!stack_.empty()) stack_.pop_back();
}

// Enters the scene immediately rather than at the end of a frame, and does nothing once the stack
// holds a scene.
void Director::runWithScene(std::unique_ptr<Scene> scene) {
  if (!scene || !stack_.empty()) return;
  if (observer_) observer_->sceneRequested("run", scene->className(), 0);
  Scene* s = scene.get();
  stack_.push_back(std::move(scene));
  s->onEnter();
  if (observer_) observer_->sceneEntered(s->className());
}

void Director::replaceScene(std::unique_ptr<Scene> scene, double fade) {
  request(Op::Replace, std::move(scene), fade);
}

void Director::replaceStack(std::unique_ptr<Scene> scene, double fade) {
  request(Op::ReplaceStack, std::move(scene), fade);
}

void Director::pushScene(std::unique_ptr<Scene> scene, double fade) {
  request(Op::Push, std::move(scene), fade);
}

void Director::popScene() {
  request(Op::Pop, nullptr, 0);
}

void Director::end() {
  if (ended_) return;
  ended_ = true;
  if (observer_) observer_->ended(0);
}

void Director::request(Op op, std::unique_ptr<Scene> scene, double fade) {
  if (ended_ || pending_ || transition_) return;  // the first request wins
  if (op != Op::Pop && !scene) return;
  // The last scene cannot be popped; apply() relies on one being beneath.
  if (op == Op::Pop && stack_.size() < 2) return;
  if (stack_.empty()) {
    runWithScene(std::move(scene));
    return;
  }
  if (observer_) {
    // Indexed by Op, so the order must match the enum; both kinds of replace are reported alike.
    static constexpr std::string_view names[] = {"run", "replace", "replace", "push", "pop"};
    std::string_view top =
        op == Op::Pop ? stack_[stack_.size() - 2]->className() : scene->className();
    observer_->sceneRequested(names[int(op)], top, fade > 0 ? fade : 0);
  }
  pending_ = Request{op, std::move(scene), fade > 0 ? fade : 0};
}

void Director::applyPending() {
  if (transition_) {
    // A 30-frame fade applied in frame N finishes in frame N + 30.
    if (++transition_->elapsed >= transition_->frames) finishTransition();
    return;
  }
  if (!pending_) return;
  Request r = std::move(*pending_);
  // Emptied before apply(), so a scene hook may request the next change; it then waits until any
  // fade is over.
  pending_.reset();
  apply(std::move(r));
}

void Director::apply(Request r) {
  Scene* incoming = r.scene.get();
  if (r.op == Op::Pop) {
    stack_.back()->onExit();
    stack_.pop_back();
    Scene* below = stack_.back().get();
    below->setPausedTree(false);
    below->onEnter();
    if (observer_) observer_->sceneEntered(below->className());
    return;
  }
  Scene* outgoing = stack_.back().get();
  incoming->onEnter();
  if (r.op == Op::Push) {
    stack_.push_back(std::move(r.scene));
  } else {
    leaving_ = std::move(stack_.back());
    stack_.back() = std::move(r.scene);
    // Replacing the stack A, B, C with D leaves C in leaving_, A and B in leavingBelow_, and only
    // D on the stack.
    if (r.op == Op::ReplaceStack) {
      for (std::size_t i = 0; i + 1 < stack_.size(); ++i)
        leavingBelow_.push_back(std::move(stack_[i]));
      stack_.erase(stack_.begin(), stack_.end() - 1);
    }
  }
  transition_ = Transition{r.op, outgoing, incoming, r.fade > 0 ? framesOf(r.fade) : 0, 0};
  if (r.fade <= 0) finishTransition();
}

void Director::finishTransition() {
  Transition t = *transition_;
  transition_.reset();
  if (t.op == Op::Push) {
    // Paused only now, so the covered scene keeps running during the fade.
    t.from->setPausedTree(true);
  } else {
    if (leaving_) leaving_->onExit();
    leaving_.reset();
    // Paused scenes beneath go top first.
    while (!leavingBelow_.empty()) leavingBelow_.pop_back();
  }
  if (observer_) observer_->sceneEntered(t.to->className());
}

Scene* Director::runningScene() const {
  if (transition_ || stack_.empty()) return nullptr;
  return stack_.back().get();
}

Scene* Director::topScene() const {
  return stack_.empty() ? nullptr : stack_.back().get();
}

std::optional<Director::TransitionInfo> Director::transition() const {
  if (!transition_) return std::nullopt;
  return TransitionInfo{transition_->from->className(), transition_->to->className(),
                        transition_->frames / 60.0, transition_->elapsed / 60.0};
}

// Rises to full black at the midpoint and falls again: of 30 frames, frame 6 gives 0.4, frame 15
// gives 1 and frame 24 gives 0.4.
float Director::fadeBlack() const {
  if (!transition_ || transition_->frames == 0) return 0;
  float p = float(transition_->elapsed) / float(transition_->frames);
  return p < 0.5f ? p * 2 : (1 - p) * 2;
}

Scene* Director::sceneToDraw() const {
  if (!transition_) return topScene();
  // The picture switches at the same midpoint, when it is fully black: frame 14 of 30 still draws
  // the old scene, frame 15 the new one.
  return transition_->elapsed * 2 < transition_->frames ? transition_->from : transition_->to;
}

}  // namespace engine
