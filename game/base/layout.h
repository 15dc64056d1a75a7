// The shared table of design-space points used by the scenes.
#pragma once

#include "engine/geometry.h"

namespace layout {

inline constexpr engine::Vec2 kCenter{320, 548};
// A full-screen side bar one screen width to the left: where it waits before its intro (and
// where the skateboard's and the bouquet's bars leave to at the end).
inline constexpr engine::Vec2 kBarOffLeft{-320, 548};
// Home scene.
inline constexpr engine::Vec2 kHomeExitYes{260, 613};
inline constexpr engine::Vec2 kHomeExitNo{375, 613};
inline constexpr engine::Vec2 kHomeIcons[4] = {{117, 555}, {517, 555}, {117, 410}, {517, 410}};
// Level-complete menu buttons in board coordinates: home, rate, replay, next, more games.
inline constexpr engine::Vec2 kCompleteButtons[5] = {
    {220, 583}, {100, 430}, {460, 583}, {320, 430}, {547, 430}};
// Daily bonus scene.
inline constexpr engine::Vec2 kDailyBonusCoins{90, 948};

}  // namespace layout
