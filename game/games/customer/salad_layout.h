// The salad's objects and its five stages as tables: what the build places, where each
// ingredient enters, how the knife cuts it and where its pieces drop.
#pragma once

#include "engine/geometry.h"
#include "game/base/layout.h"
#include "game/frame/placed.h"

namespace salad {

using engine::Vec2;

// A sprite as the scene builds it.
using frame::Placed;

// The stages, in the order the child plays them.
enum StageIndex : int { kCucumber, kTomato, kLeaves, kChili, kOnion, kStages, kLast = kOnion };

inline constexpr Vec2 kBowlAt{190, 298};     // the bowl, its front and back and the finished salad
inline constexpr Vec2 kKnifeHome{450, 298};  // where the knife waits, and returns when let go

// The scene's objects in build order after the sub-games' backdrop, the stages' sprites between
// the board and the knife.
struct Objects {
  Placed bowlBack{"sct_bowl_2.png", kBowlAt, 15};
  Placed board{"ssalad_cutting_board.png", layout::kCenter, 25};
  // Off screen to the right until their stage; the tomato also waits hidden.
  Placed ingredient[kStages]{{"sct_cucumber_1.png", {420, 698}, 25},
                             {"sct_tammato_1.png", {1600, 748}, 25},
                             {"sct_salad_leaves.png", {1600, 648}, 25},
                             {"sct_chili.png", {1600, 748}, 25},
                             {"sct_onion.png", {1600, 748}, 25}};
  // Hidden until their cut; the leaves are their own pieces.
  Placed pieces[kStages]{{"sct_cucumber_piece_1.png", {230, 648}, 25},
                         {"sct_tommato_pieces_1.png", {230, 648}, 25},
                         {},
                         {"sct_chili_1.png", {230, 648}, 25},
                         {"sct_onion_1.png", {230, 648}, 25}};
  Placed knife{"sct_knife.png", kKnifeHome, 25};
  Placed bowlFront{"sct_bowl.png", kBowlAt, 25};
  Placed finishedSalad{"sct_salad_bowl.png", kBowlAt, 50};
};
inline constexpr Objects kObjects{};

// How the pieces fall into the bowl.
enum class Drop {
  Spin,     // bowl picture, a turn and a sway, shrinking to 0.7 in 0.3 s
  Sparkle,  // the leaves: a burst at once, then a 1 s rest
  Shrink,   // shrinking to 0.7 in 0.5 s, then a 1 s rest
};

// A stage: where its ingredient enters (the cucumber is there already), where the knife cuts and
// parks, where the pieces drop, how, and what they show in the bowl (null: as they are).
struct Stage {
  Vec2 enterAt, cutAt, park, dropAt;
  Drop drop;
  const char* bowlPicture;
};
inline constexpr Stage kStage[kStages]{
    {{420, 698}, {420, 548}, {320, 298}, {190, 318}, Drop::Spin, "sct_cucumber_piece_7.png"},
    {{430, 648}, {520, 578}, kKnifeHome, {190, 323}, Drop::Spin, "sct_tommato_pieces_6.png"},
    {{360, 648}, {430, 598}, {520, 298}, {180, 328}, Drop::Sparkle, nullptr},
    {{420, 698}, {440, 588}, {320, 298}, {180, 328}, Drop::Shrink, nullptr},
    {{430, 648}, {440, 588}, {320, 298}, {180, 328}, Drop::Shrink, nullptr}};

// The knife's move after strokes 1 to 5 of each stage (the leaves use the first three).
inline constexpr Vec2 kKnifeMoves[kStages][5]{{{0, 40}, {0, 40}, {0, 50}, {0, 50}, {0, 50}},
                                              {{10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}},
                                              {{10, 10}, {-10, -10}, {10, 10}},
                                              {{15, 10}, {15, 10}, {15, 10}, {15, 10}, {15, 10}},
                                              {{15, 10}, {15, 10}, {15, 10}, {15, 10}, {15, 10}}};

// The cutting steps of a stage (the leaves have a sequence of their own): step k shows the
// ingredient's picture prefix + (k + shift) + ".png" and, from step 2, the pieces' prefix + k +
// ".png"; step 1 shows the pieces.
struct CutSteps {
  const char* ingredient;
  int shift;
  const char* pieces;
  int steps;
};
inline constexpr CutSteps kCutSteps[kStages]{{"sct_cucumber_", 1, "sct_cucumber_piece_", 6},
                                             {"sct_tammato_", 1, "sct_tommato_pieces_", 5},
                                             {},
                                             {"sct_chili_1_", 0, "sct_chili_", 6},
                                             {"sct_onion_1_", 0, "sct_onion_", 5}};

}  // namespace salad
