// The frame of the counter's two pushed sub-games (salad, lunch pack): both start with the
// counter's background under a pop-up panel, and the done button pops the sub-game, which shows
// the counter again.
#pragma once

#include "engine/director.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/frame/mini_game.h"
#include "game/frame/placed.h"
#include "game/games/customer/customer_build.h"

namespace customer {

template <class Derived>
class SubGameScene : public frame::MiniGameScene<Derived> {
 public:
  // --- The backdrop's nodes (debug names are these names).
  engine::Sprite* background = nullptr;
  engine::Sprite* panel = nullptr;

 protected:
  explicit SubGameScene(const frame::MiniGameConfig& config)
      : frame::MiniGameScene<Derived>(config) {}
  // The first two sprites of a sub-game's build.
  void buildBackdrop() {
    background = frame::place(this, kBackground, "background");
    panel = frame::place(this, {"sscs_popUpbg.png", layout::kCenter, 1}, "panel");
  }
  void doneButtonPressed() final { engine::get().director().popScene(); }
};

}  // namespace customer
