// The age question: the child touches one or two of ten choice pictures, which appear in two
// answer slots; the next button, enabled by the first touch, leads to the selection scene.
// Nothing about the answer is stored.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/frame/layer_scene.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

class Scene_Age : public frame::LayerScene<Scene_Age> {
 public:
  static constexpr std::string_view kClassName = "Scene_Age";
  static constexpr int kChoices = 10;
  enum class Stage { FirstAnswer, SecondAnswer, Done };

  bool init();

  // The next button.
  void menuCloseCallback(engine::Button* sender);

  // Read-only views for tests and tools; k = 1..10.
  engine::Sprite* choice(int k) const { return choicePicture[k - 1]; }
  engine::Sprite* firstAnswer(int k) const { return firstCopy[k - 1]; }
  engine::Sprite* secondAnswer(int k) const { return secondCopy[k - 1]; }
  engine::Button* next() const { return nextButton; }
  Stage currentStage() const { return stage; }

 private:
  bool onTouchBegan(const engine::Touch& touch);
  void answer(int index);
  void onKey(int code);

  std::array<engine::Sprite*, kChoices> choicePicture{};
  std::array<engine::Rect, kChoices> choiceArea{};
  std::array<engine::Sprite*, kChoices> firstCopy{};
  std::array<engine::Sprite*, kChoices> secondCopy{};
  engine::Button* nextButton = nullptr;
  engine::Sprite* background = nullptr;
  Stage stage = Stage::FirstAnswer;
  bool touchBusy = false;
  bool keyBusy = false;
  bool leaving = false;  // a scene change has been asked for
};
