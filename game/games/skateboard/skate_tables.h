// The skateboard's shared layout and counts: where the tools, spots, screws and decorations sit
// on the design space, used by the build, the repair rules and the decoration alike.
#pragma once

#include <array>

#include "engine/geometry.h"
#include "game/base/layout.h"

namespace skate {

using engine::Vec2;

inline constexpr int kTools = 3;  // duster, brush, screwdriver
inline constexpr int kDirtSpots = 5;
inline constexpr int kGrimeSpots = 2;
inline constexpr int kScrews = 2;
inline constexpr int kCategories = 2;  // 0 designs, 1 stickers
inline constexpr int kDecorItems = 6;

// Home slots of tool buttons 1..3; the tool in the hand waits on its button's slot.
inline constexpr std::array<Vec2, kTools> kToolHome = {{{85, 868}, {85, 728}, {85, 588}}};
inline constexpr std::array<Vec2, kDirtSpots> kDirtPos = {
    {{470, 628}, {440, 748}, {380, 548}, {320, 318}, {440, 278}}};
inline constexpr std::array<Vec2, kGrimeSpots> kGrimePos = {{{420, 838}, {410, 328}}};
inline constexpr std::array<Vec2, kScrews> kScrewPos = {{{427, 823}, {430, 338}}};
// Homes of decorTab 1 (designs) and 2 (stickers).
inline constexpr std::array<Vec2, kCategories> kTabHome = {{{90, 448}, {90, 308}}};
// Items 1..6 of the open category.
inline constexpr std::array<Vec2, kDecorItems> kDecorButtonPos = {
    {{90, 878}, {90, 758}, {90, 633}, {90, 516}, {90, 390}, {90, 273}}};
// Tools and tabs wait this far left of their homes before the intro.
inline constexpr Vec2 kOffLeft{-640, 0};
// Where the duster's and the brush's buttons leave to once their tool is done.
inline constexpr Vec2 kButtonOut{-215, 728};

// Pictures the build starts with and the screwing puts back.
inline constexpr const char* kDriverResting = "ssb_screw_driver_1.png";
inline constexpr const char* kScrewResting = "ssb_screw.png";

inline constexpr int kFullOpacity = 255;

// Sparkle range of a finished screw or an applied decoration.
inline constexpr int kSparkStep = 6;

}  // namespace skate
