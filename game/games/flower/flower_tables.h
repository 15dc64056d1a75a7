// What the flower bouquet and its flower choice share: the counts, the offsets of the side bar's
// buttons and of the items' buttons and badges, the coins' starts, the two sprites both scenes
// place between their own, and the stored flower.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "game/base/layout.h"
#include "game/frame/decor_rows.h"
#include "game/frame/mini_store.h"
#include "game/frame/placed.h"

namespace flower {

using engine::Vec2;

inline constexpr int kTools = 3;
inline constexpr int kCategories = 2;  // hearts, then cards
inline constexpr int kGerms = 3;
inline constexpr int kFlowers = 6;  // the stored flower is 0..5
// Decoration rows and the flower row are store rows: six items, 3..6 locked until bought.
using frame::kFirstLockedItem;
using frame::kRowItems;
inline constexpr int kLockedItems = kRowItems - kFirstLockedItem + 1;

// Everything that starts off the screen to the left stands this far from its slot.
inline constexpr Vec2 kOffLeft{-640, 0};
inline constexpr Vec2 kItemButtonLift{0, 25};
inline constexpr Vec2 kBadgeOffset{25, 25};  // from the item's position

// Where a bought item's coin sets off, items 1..6 (items 1 and 2 are free and never bought).
inline constexpr std::array<Vec2, kRowItems> kCoinStart = {
    {layout::kCenter, layout::kCenter, {80, 476}, {80, 270}, {420, 348}, {440, 748}}};

// The single sprites both scenes add between their own: picture, position, z-order. The flower
// in the bouquet shows the flower the scene starts with (see placeSingles).
inline constexpr frame::Placed kBouquetFlower{"ssf_flower_1.png", layout::kCenter, 4};
inline constexpr frame::Placed kFlyingPiece{"ssf_flower_1.png", layout::kCenter, 6};

inline constexpr int kSparkleRange = 6;                   // of every sparkle the bouquet sets off
inline constexpr std::string_view kFlowerKey = "flower";  // the stored flower, 0..5

// "ssf_flower_" + n + ".png" for flower n = 1..6.
inline std::string flowerPicture(int n) {
  return "ssf_flower_" + std::to_string(n) + ".png";
}

}  // namespace flower
