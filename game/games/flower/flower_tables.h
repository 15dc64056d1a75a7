// The flower bouquet's shared layout: the side bar's slots, the decoration column and the germs'
// homes, used by the build, the tool steps and the decoration step alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "game/base/layout.h"
#include "game/frame/placed.h"

namespace flower {

using engine::Vec2;

inline constexpr int kTools = 3;
inline constexpr int kCategories = 2;   // 1 hearts, 2 cards
inline constexpr int kItems = 6;        // items of a decoration row
inline constexpr int kLockedItems = 4;  // items 3..6 of a row
inline constexpr int kFirstLockedItem = 3;
inline constexpr int kGerms = 3;
inline constexpr int kFlowers = 6;  // the stored flower is 0..5

// Slots of tools 1..3 on the side bar.
inline constexpr std::array<Vec2, kTools> kToolSlot = {{{85, 868}, {85, 728}, {85, 588}}};
// Where category buttons 1 and 2 stand on the side bar.
inline constexpr std::array<Vec2, kCategories> kCategoryHome = {{{90, 448}, {90, 308}}};
// Decoration items 1..6 (their buttons stand 25 points higher); the closing slide-out also aims
// the category buttons at these rows, off the screen.
inline constexpr std::array<Vec2, kItems> kItemPos = {
    {{90, 878}, {90, 758}, {90, 633}, {90, 516}, {90, 390}, {90, 273}}};
// Where the three germs live on the germ pop-up (their idle motions wander from here).
inline constexpr std::array<Vec2, kGerms> kGermPos = {{{420, 348}, {440, 748}, {170, 628}}};

// Everything that starts off the screen to the left stands this far from its slot.
inline constexpr Vec2 kOffLeft{-640, 0};
inline constexpr Vec2 kItemButtonLift{0, 25};
inline constexpr Vec2 kBadgeOffset{25, 25};  // from the item's position

// Where a bought item's coin sets off, items 1..6 (items 1 and 2 are free and never bought).
inline constexpr std::array<Vec2, kItems> kCoinStart = {
    {{320, 548}, {320, 548}, {80, 476}, {80, 270}, {420, 348}, {440, 748}}};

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
