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
  // What the sub-game lays over the backdrop: its board and its objects.
  virtual void buildBoard() = 0;

  // The backdrop first, then the sub-game's board.
  void buildContent() final {
    background = frame::place(this, kBackground, "background");
    panel = frame::place(this, {"sscs_popUpbg.png", layout::kCenter, 1}, "panel");
    buildBoard();
  }
  void doneButtonPressed() final { engine::get().director().popScene(); }
};

}  // namespace customer
