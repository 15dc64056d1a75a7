// The jam toast's objects as its build places them, and the homes its intro and its touch rules
// bring them to.
#pragma once

#include "engine/geometry.h"
#include "game/base/layout.h"
#include "game/frame/placed.h"

namespace lunch_pack {

using engine::Vec2;

// A sprite as the scene builds it.
using frame::Placed;

// Homes of the slices, the bottles and the knife: where the intro and the knife's way in bring
// them, and where a tool let go returns.
struct Homes {
  Vec2 slice[2]{{290, 648}, {440, 648}};
  Vec2 bottle[2]{{245, 373}, {395, 373}};
  Vec2 knife{320, 318};
};
inline constexpr Homes kHome{};
inline constexpr Vec2 kBottleAway{-700, 0};  // bottles wait and leave this far left of home

// The scene's objects in build order after the sub-games' backdrop. The slices' and the bottles'
// rows stand at their own slice's or bottle's home + `at`.
struct Objects {
  Placed board{"ssalad_cutting_board.png", layout::kCenter, 3};
  Placed tray{"sp_rect.png", {375, 448}, 1};
  Placed slice{"slp_slice.png", {0, 600}, 4};    // above the screen until the intro
  Placed sliceArrow{"c_arrow.png", {0, 90}, 4};  // hidden and flipped, bobbing
  Placed jamPool[2]{{"slp_jam_sauce_1.png", {}, 4}, {"slp_jam_sauce_2.png", {}, 4}};  // opacity 0
  Placed spreadJam[2]{{"slp_jam_drop_1.png", {}, 4}, {"slp_jam_drop_2.png", {}, 4}};  // opacity 0
  Placed jamBottle[2]{{"slp_jam_bottle_1.png", kBottleAway, 4},
                      {"slp_jam_bottle_2.png", kBottleAway, 4}};
  Placed knife{"sss_knife.png", {1020, 318}, 10};  // wobbling and bobbing from the start
  Placed touchParticle{"p_touch.plist", layout::kCenter, 50};  // stopped
};
inline constexpr Objects kObjects{};

}  // namespace lunch_pack
