// What the bouquet and the flower choice both stand on: the bouquet with its leaves over the
// background, the flower in it, the piece that flies in, and the trail under the finger.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/input.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/frame/mini_game.h"
#include "game/frame/placed.h"
#include "game/frame/touch_trail.h"
#include "game/games/flower/flower_tables.h"

namespace flower {

// A single sprite of a scene's stage table: its member, its debug name, its row, and whether
// it waits hidden until its step shows it.
template <class Scene>
struct Single {
  engine::Sprite* Scene::*member;
  const char* name;
  frame::Placed row;
  bool hidden;
};

template <class Self>
class BouquetScene : public frame::MiniGameScene<Self> {
 public:
  // --- Stage (debug names are these names).
  engine::Sprite* background = nullptr;
  engine::Sprite* bouquet = nullptr;
  engine::Sprite* leaves = nullptr;
  engine::Sprite* bouquetFlower = nullptr;
  engine::Sprite* flyingPiece = nullptr;  // carries a flower, the knot, a heart or a card in
  engine::ParticleSystem* touchTrail = nullptr;
  bool touchParticleOn = false;

 protected:
  explicit BouquetScene(const frame::MiniGameConfig& config) : frame::MiniGameScene<Self>(config) {}

  // The first of the content: the background, the bouquet and its leaves over it.
  void placeBouquet() {
    background = frame::place(this, {"ssf_bg.jpg", layout::kCenter, -1}, "background");
    bouquet = frame::place(this, {"ssf_bouquet.png", layout::kCenter, 0}, "bouquet");
    leaves = frame::place(this, {"ssf_leaves.png", layout::kCenter, 0}, "leaves");
  }
  // The scene's single sprites in table order; bouquetFlower shows flower n (1..6).
  template <std::size_t N>
  void placeSingles(const std::array<Single<Self>, N>& rows, int n) {
    const std::string flower = flowerPicture(n);
    for (const Single<Self>& s : rows) {
      frame::Placed row = s.row;
      if (s.member == &Self::bouquetFlower) row.picture = flower.c_str();  // the one exception
      static_cast<Self*>(this)->*s.member =
          s.hidden ? frame::placeHidden(this, row, s.name) : frame::place(this, row, s.name);
    }
  }

  void buildEffects() override {
    touchTrail = frame::placeTrail(this, {"p_touch.plist", layout::kCenter, 50}, "touchTrail");
  }
  // Touch began starts with trailDown(p); moved and ended only move and stop the trail.
  void trailDown(engine::Vec2 p) { frame::trailDown(touchTrail, touchParticleOn, p); }
  void onTouchMoved(const engine::Touch& touch) override {
    frame::trailFollow(touchTrail, touchParticleOn, touch.location);
  }
  void onTouchEnded(const engine::Touch&) override { frame::trailUp(touchTrail, touchParticleOn); }
};

}  // namespace flower
