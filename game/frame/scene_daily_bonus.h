// The seven-day bonus: a board of seven day boxes with ticks on the claimed days, a coin counter
// and a collect button. Collect credits the next day's coins and moves on to the age scene.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/node.h"
#include "game/frame/scene_flow.h"

namespace engine {
class Button;
class Label;
class ParticleSystem;
class Sprite;
}  // namespace engine

class Scene_DailyBonus : public engine::Layer {
 public:
  static constexpr int kDays = 7;

  static std::unique_ptr<engine::Scene> createScene();
  bool init();
  std::string_view className() const override { return "Scene_DailyBonus"; }

  // The collect button: claims the bonus once.
  void menuCloseCallback(engine::Button* sender);

  // Read-only views for tests and tools; d = 1..7.
  engine::Button* collect() const { return collectButton; }
  engine::Sprite* tick(int d) const { return dayTick[d - 1]; }
  engine::Sprite* coin() const { return coinSprite; }
  engine::Label* counter() const { return coinLabel; }
  engine::ParticleSystem* burst() const { return coinBurst; }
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
  engine::Sprite* coinBar = nullptr;
  engine::Label* coinLabel = nullptr;
  engine::Sprite* coinSprite = nullptr;
  engine::ParticleSystem* coinBurst = nullptr;
  engine::Button* collectButton = nullptr;
  engine::Sprite* dimOverlay = nullptr;
  engine::Sprite* board = nullptr;
};
