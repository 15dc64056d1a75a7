// The timed screen before a mini-game: a flickering picture, a bar that fills in steps, an
// interstitial request, then the mini-game stored under "level". It loads nothing itself.
#pragma once

#include <string_view>

#include "game/frame/layer_scene.h"

namespace engine {
class ProgressBar;
class Sprite;
}  // namespace engine

class Scene_Loading : public frame::LayerScene<Scene_Loading> {
 public:
  static constexpr std::string_view kClassName = "Scene_Loading";
  bool init();

  // Read-only views for tests and tools.
  engine::Sprite* loadingImage() const { return loadingPicture; }
  engine::ProgressBar* progressBar() const { return bar; }
  int progressValue() const { return progress; }

 private:
  void advance(int to);  // gives the bar a new percentage
  void startMiniGame();

  engine::Sprite* background = nullptr;
  engine::Sprite* loadingPicture = nullptr;
  engine::ProgressBar* bar = nullptr;
  int progress = 0;
};
