// The title screen: play, music toggle, more games, rate, and the exit confirmation.
#pragma once

#include <memory>
#include <string_view>

#include "engine/node.h"

class Scene_Home : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  bool init();
  std::string_view className() const override { return "Scene_Home"; }
};
