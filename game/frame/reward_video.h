// The layer pushed over a store scene while the platform plays a rewarded video. It shows
// nothing of its own and pops itself after 0.5 s, or at once when the platform answers.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/frame/layer_scene.h"

class Reward_Video : public frame::LayerScene<Reward_Video> {
 public:
  static constexpr std::string_view kClassName = "Reward_Video";
  using Answer = std::map<std::string, std::string>;

  bool init();

  // The platform's answer about the video; taken once, while this layer is on top.
  bool platformAnswer(const Answer& value) override;
  // Handler of that answer. sender is ignored; a null value (not a map) does nothing. An answer
  // that comes after this layer has asked to leave is ignored, so it can never pop the game.
  // True when the answer was taken.
  bool gameTestMethod(engine::Node* sender, const Answer* value);

 private:
  bool onTop() const;
  void leave();  // pops this scene, once

  bool leaving_ = false;
};
