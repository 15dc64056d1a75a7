/*
 * Builds an engine on recording services and an in-memory store and steps it by hand. The services
 * and the observer share one log, so a test can check sounds, links, scene changes and messages
 * through the same lookup by kind.
 */
#include "tests/support/engine_fixture.h"

namespace testing_support {

// Platform messages and scene events go to the same log as the services' calls.
class EngineFixture::MessageObserver final : public engine::EngineObserver {
 public:
  explicit MessageObserver(engine::CallLog& log) : log_(log) {}
  void sceneRequested(std::string_view op, std::string_view scene, double) override {
    log_.record("scene", std::string(op) + " " + std::string(scene));
  }
  void sceneEntered(std::string_view scene) override { log_.record("enter", std::string(scene)); }
  void ended(int code) override { log_.record("exit", std::to_string(code)); }
  void message(std::string_view text) override { log_.record("message", std::string(text)); }

 private:
  engine::CallLog& log_;
};

EngineFixture::EngineFixture() {
  store_.openInMemory();
  observer_ = std::make_unique<MessageObserver>(log_);
  engine::Services s;
  s.audio = &audio_;
  s.ads = &ads_;
  s.urls = &urls_;
  s.settings = &store_;
  s.observer = observer_.get();
  engine_ = std::make_unique<engine::Engine>(s, MINICHORES_TEST_ASSETS);
}

EngineFixture::~EngineFixture() {
  // The engine was handed raw pointers to the observer, the services and the store, so it is
  // destroyed while they all still exist.
  engine_.reset();
}

void EngineFixture::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60);
}

void EngineFixture::drag(engine::Vec2 from, engine::Vec2 to, int n) {
  down(from);
  frames(1);
  for (int i = 1; i <= n; ++i) {
    // Each point is computed from the start, so rounding does not build up. With n = 20 the whole
    // drag takes 22 frames: press, 20 moves, lift.
    fingerTo(from + (to - from) * (float(i) / float(n)));
    frames(1);
  }
  up();
  frames(1);
}

std::string EngineFixture::runningName() {
  engine::Scene* s = running();
  return s ? std::string(s->className()) : std::string();
}

}  // namespace testing_support
