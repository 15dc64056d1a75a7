// The seven-day bonus: a board of seven day boxes with ticks on the claimed days, a coin counter
// and a collect button. Collect credits the next day's coins and moves on to the age scene.
#pragma once

#include <array>
#include <string_view>

#include "game/frame/coin_counter.h"
#include "game/frame/layer_scene.h"
#include "game/frame/scene_flow.h"

namespace engine {
class Button;
class Label;
class ParticleSystem;
class Sprite;
}  // namespace engine

class Scene_DailyBonus : public frame::LayerScene<Scene_DailyBonus> {
 public:
  static constexpr std::string_view kClassName = "Scene_DailyBonus";
  static constexpr int kDays = 7;

  bool init();
  // The collect button: claims the bonus once.
  void menuCloseCallback(engine::Button* sender);

  // Read-only views for tests and tools; d = 1..7.
  engine::Button* collect() const { return collectButton; }
  engine::Sprite* tick(int d) const { return dayTick[d - 1]; }
  engine::Sprite* coin() const { return coinCounter.coin; }
  engine::Label* counter() const { return coinCounter.label; }
  engine::ParticleSystem* burst() const { return coinCounter.burst; }
  bool isClaimed() const { return claimed; }

 private:
  void onKey(int code);
  // Asks for the next scene once; a later request builds nothing.
  void leaveFor(SceneFactory next);

  bool backPressed = false;
  bool claimed = false;
  bool leaving = false;  // a scene change has been asked for; later ones are not built
  int day = 0;           // days claimed so far ("DAY" at build)
  int balance = 0;       // "coin"
  std::array<engine::Sprite*, kDays> dayTick{};
  frame::CoinCounter coinCounter;
  engine::Button* collectButton = nullptr;
  engine::Sprite* dimOverlay = nullptr;
  engine::Sprite* board = nullptr;
};
