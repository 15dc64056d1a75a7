#include "game/frame/reward_video.h"

#include <algorithm>
#include <climits>

#include "engine/engine.h"
#include "engine/label.h"
#include "game/base/layout.h"
#include "game/bridge/private_message.h"
#include "game/frame/script.h"

namespace {

constexpr double kStaySeconds = 0.5;  // the layer never waits longer for the platform
constexpr int kRewardCoins = 100;     // a watched video's credit, collected by the game beneath

}  // namespace

bool Reward_Video::init() {
  run(frame::beats({{kStaySeconds, [this] { leave(); }}}));
  return true;
}

bool Reward_Video::platformAnswer(const Answer& value) {
  return gameTestMethod(nullptr, &value);
}

bool Reward_Video::gameTestMethod(engine::Node* sender, const Answer* value) {
  (void)sender;
  if (!value || leaving_ || !onTop()) return false;
  auto it = value->find("test_response");
  const std::string text = it == value->end() ? std::string() : it->second;

  add(engine::Label::create(text, "Arial", 24), 11, "answerLabel")->setPosition(layout::kCenter);

  engine::SettingsStore& s = engine::get().settings();
  if (text == "video_watched") {
    privateMessage("showSlot3");
    s.setBool("Video_Watched", true);
    // Added to what is pending, not written over it: coins the shell credited while the game
    // beneath is paused (and not collecting) stay there too.
    s.transaction([&s] {
      long long pending = static_cast<long long>(s.getInt("COINS", 0)) + kRewardCoins;
      s.setInt("COINS", static_cast<int>(std::min<long long>(pending, INT_MAX)));
    });
  } else {
    s.setBool("Video_Watched", false);
  }
  leave();
  return true;
}

bool Reward_Video::onTop() const {
  engine::Scene* mine = scene();
  return mine && engine::get().director().topScene() == mine;
}

void Reward_Video::leave() {
  if (leaving_) return;
  leaving_ = true;
  // Only ever pops itself: when something else has taken the top meanwhile, nothing is popped.
  if (onTop()) engine::get().director().popScene();
}
