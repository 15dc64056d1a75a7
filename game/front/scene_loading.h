// The timed screen before a mini-game: a flickering picture, a bar that fills in steps, an
// interstitial request, then the mini-game stored under "level". It loads nothing itself.
#pragma once

#include <memory>
#include <string_view>

#include "engine/node.h"

namespace engine {
class ProgressBar;
class Sprite;
}  // namespace engine

class Scene_Loading : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  bool init();
  std::string_view className() const override { return "Scene_Loading"; }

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
