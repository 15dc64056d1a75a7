// The car cleanup's shared layout: where the tools, spots, items and decorations sit on the
// design space, used by the build, the tool steps and the decoration step alike.
#pragma once

#include <array>

#include "engine/geometry.h"

namespace car {

using engine::Vec2;

inline constexpr int kTools = 5;
inline constexpr int kDirtSpots = 4;
inline constexpr int kFungusSpots = 2;
inline constexpr int kIceCreams = 2;
inline constexpr int kLightItems = 3;
inline constexpr int kTyres = 2;  // index 0 is tyre A (right), 1 is tyre B (left)
inline constexpr int kCategories = 2;
inline constexpr int kDecorItems = 6;
inline constexpr int kLockedItems = 4;  // items 3..6 of each category

// Slots of tools 1..5 on the tool bar.
inline constexpr std::array<Vec2, kTools> kToolSlot = {
    {{85, 968}, {85, 848}, {80, 728}, {80, 608}, {80, 488}}};
inline constexpr std::array<Vec2, kDirtSpots> kDirtPos = {
    {{340, 548}, {490, 448}, {130, 348}, {380, 348}}};
inline constexpr std::array<Vec2, kFungusSpots> kFungusPos = {{{185, 728}, {455, 728}}};
inline constexpr std::array<Vec2, kIceCreams> kIceCreamPos = {{{500, 118}, {320, 78}}};
inline constexpr std::array<Vec2, kLightItems> kItemShelf = {{{170, 498}, {320, 498}, {470, 498}}};
// Decoration items 1..6 of the open category (their buttons stand 20 points higher).
inline constexpr std::array<Vec2, kDecorItems> kDecorButtonPos = {
    {{80, 968}, {75, 868}, {80, 768}, {80, 668}, {80, 568}, {80, 463}}};
inline constexpr Vec2 kDustbinHome{120, 98};
inline constexpr Vec2 kBufferHome{320, 498};  // where the buffer waits in the battery pop-up
// The lamp in its pop-up, its opening: where the items start, fall back in and are dropped.
inline constexpr Vec2 kLampOpening{320, 748};
inline constexpr std::array<Vec2, kTyres> kTyrePos = {{{540, 238}, {270, 218}}};

inline constexpr int kFullOpacity = 255;

}  // namespace car
