// The five mini-game buttons. Mini-games open one after another ("HighestLevel"); a touch on an
// open one stores the level, bursts a sparkle and moves on to the loading scene a second later.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/frame/layer_scene.h"

namespace engine {
class Button;
class ParticleSystem;
class Sprite;
}  // namespace engine

class Scene_Selection : public frame::LayerScene<Scene_Selection> {
 public:
  static constexpr std::string_view kClassName = "Scene_Selection";
  static constexpr int kLevels = 5;

  bool init();

  // Handler names of the scene's button table; no button of this scene uses them.
  void backMenuCallback(engine::Button* sender);
  void menuCloseCallback(engine::Button* sender);
  void eventHandler(engine::Button* sender);  // plays the click only

  // Read-only views for tests and tools; i = 0..4 (the level number).
  engine::Sprite* levelButton(int i) const { return button[i]; }
  engine::Sprite* levelLock(int i) const { return lock[i]; }  // null when the level is open
  engine::ParticleSystem* sparkleBurst() const { return sparkle; }
  bool isPicking() const { return picking; }

 private:
  bool onTouchBegan(const engine::Touch& touch);
  void pick(int level, engine::Vec2 at);
  void onKey(int code);

  std::array<engine::Sprite*, kLevels> button{};
  std::array<engine::Sprite*, kLevels> lock{};
  engine::ParticleSystem* sparkle = nullptr;
  int highest = 0;  // "HighestLevel" at build
  bool picking = false;
  bool keyBusy = false;
  bool leaving = false;  // Back has asked for the home scene
};
