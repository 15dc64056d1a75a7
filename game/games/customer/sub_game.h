// The frame of the counter's two pushed sub-games (salad, lunch pack): the done button pops the
// sub-game, which shows the counter again.
#pragma once

#include "engine/director.h"
#include "engine/engine.h"
#include "game/frame/mini_game.h"

namespace customer {

template <class Derived>
class SubGameScene : public frame::MiniGameScene<Derived> {
 protected:
  explicit SubGameScene(const frame::MiniGameConfig& config)
      : frame::MiniGameScene<Derived>(config) {}
  void doneButtonPressed() final { engine::get().director().popScene(); }
};

}  // namespace customer
