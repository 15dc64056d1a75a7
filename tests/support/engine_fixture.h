// A test engine with recording services and an in-memory store, driven frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/recording.h"

namespace testing_support {

// Where a finger presses a node: the centre of its box in design points.
inline engine::Vec2 centreOf(const engine::Node* n) {
  return n->boxIn(nullptr).center();
}

// Positions reached through bounces (relative moves) are exact only to float rounding.
inline void expectAt(const engine::Node* n, engine::Vec2 at) {
  EXPECT_NEAR(n->position().x, at.x, 0.01) << n->name();
  EXPECT_NEAR(n->position().y, at.y, 0.01) << n->name();
}

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  // Runs n frames of 1/60 s.
  void frames(int n);
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
  // Touch helpers: each queues input that the next frame delivers.
  void down(engine::Vec2 p) { engine().touchBegan(0, finger = p); }
  void fingerTo(engine::Vec2 p) { engine().touchMoved(0, finger = p); }
  void up() { engine().touchEnded(0, finger); }
  void tap(engine::Vec2 p) {
    down(p);
    frames(6);
    up();
    frames(1);
  }
  // Drags the finger to p over n frames, one move per frame, then lifts it.
  void drag(engine::Vec2 from, engine::Vec2 to, int n = 20);
  void back() { engine().keyReleased(engine::kKeyBack); }
  // The finger goes down (or up) and one frame handles it.
  void press(engine::Vec2 p) {
    down(p);
    frames(1);
  }
  void release() {
    up();
    frames(1);
  }

  // The layer of the scene on top of the stack, as S (null when it is something else).
  template <class S>
  S* layer() {
    engine::Scene* top = engine().director().topScene();
    if (!top || top->children().empty()) return nullptr;
    return dynamic_cast<S*>(top->children().front().get());
  }

  engine::Engine& engine() { return *engine_; }
  engine::SettingsStore& store() { return store_; }
  engine::Scene* running() { return engine_->director().runningScene(); }
  std::string runningName();
  // Calls of one kind made since the last clearLog(): "sound", "ads", "url", "music", ...
  std::vector<std::string> calls(const std::string& kind) const { return log_.details(kind); }
  std::vector<std::string> messages() const { return log_.details("message"); }
  void clearLog() { log_.clear(); }

  engine::CallLog log_;
  engine::RecordingAudio audio_{log_};
  engine::RecordingAds ads_{log_};
  engine::RecordingUrls urls_{log_};
  engine::SettingsStore store_;
  engine::Vec2 finger{};

 private:
  class MessageObserver;
  std::unique_ptr<MessageObserver> observer_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
