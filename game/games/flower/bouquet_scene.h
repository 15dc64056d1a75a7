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
#include "game/frame/mini_store.h"
#include "game/frame/numbered.h"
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

  // Places row[n] = sprite n + 1 of the numbered row (picture prefix, offset from `at`, z), named
  // name + (n + 1).
  template <std::size_t N>
  void placeRow(std::array<engine::Sprite*, N>& row, const frame::Placed& numbered,
                const std::array<engine::Vec2, N>& at, const char* name) {
    for (std::size_t n = 0; n < N; ++n)
      row[n] = frame::placeNumbered(this, numbered, int(n) + 1, at[n], name);
  }
  // The store's badges over items 3..6 of store row `category` (1-based), items at `at`.
  void placeBadges(std::array<engine::Sprite*, kLockedItems>& badges, int category,
                   const std::array<engine::Vec2, kRowItems>& at, float scale, int z) {
    for (int j = kFirstLockedItem; j <= kRowItems; ++j)
      badges[j - kFirstLockedItem] =
          this->miniStore()->addBadge(category, j, at[j - 1] + kBadgeOffset, scale, z);
  }

  void buildEffects() override {
    touchTrail = frame::placeStopped(this, {"p_touch.plist", layout::kCenter, 50}, "touchTrail");
  }
  // Touch began starts with trailDown(p); moved and ended only move and stop the trail.
  void trailDown(engine::Vec2 p) { frame::trailDown(touchTrail, touchParticleOn, p); }
  void onTouchMoved(const engine::Touch& touch) override {
    frame::trailFollow(touchTrail, touchParticleOn, touch.location);
  }
  void onTouchEnded(const engine::Touch&) override { frame::trailUp(touchTrail, touchParticleOn); }
};

}  // namespace flower
