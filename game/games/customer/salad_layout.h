// The salad's five stages as data: where each ingredient waits and enters, how the knife cuts it
// (strokes, the picture changes of every step, the knife's moves), and where the pieces drop.
#pragma once

#include <array>
#include <vector>

#include "engine/geometry.h"
#include "game/base/layout.h"
#include "game/frame/placed.h"

namespace salad {

using engine::Vec2;

// A sprite as the scene builds it.
using frame::Placed;

inline constexpr int kStages = 5;
inline constexpr int kLeaves = 2;  // the stage whose ingredient is its own pieces
inline constexpr int kLast = kStages - 1;

// One cutting step: what the ingredient and the pieces show after the stroke. Null leaves a
// picture as it is.
struct CutStep {
  const char* ingredient = nullptr;
  const char* pieces = nullptr;
  bool showPieces = false;
  bool hideIngredient = false;
};

// How the pieces fall into the bowl.
enum class Drop {
  Spin,     // bowl picture, a turn and a sway, shrinking to 0.7 in 0.3 s
  Sparkle,  // the leaves: a burst at once, then a 1 s rest
  Shrink,   // shrinking to 0.7 in 0.5 s, then a 1 s rest
};

// What the knife does when its stage's pieces are in the bowl.
enum class KnifeCue { None, Wobble, WobbleAndBob };

struct Stage {
  Placed ingredient;
  Placed pieces;  // unused for the leaves (the ingredient is the pieces)
  bool ingredientHidden;
  Vec2 enterAt;  // where the ingredient slides when its stage comes (stage 0 is there already)
  Vec2 cutAt;    // where the knife stands for the cut
  std::vector<CutStep> steps;
  std::vector<Vec2> moves;  // the knife's move after stroke k (k = 1..moves.size())
  bool extraStroke;         // one more stroke without a step after the last move
  bool parkBeforeEnd;       // the knife parks first and then the cut ends (else the reverse)
  Vec2 park;
  Vec2 dropAt;
  Drop drop;
  const char* bowlPicture;  // what the pieces show in the bowl (Spin drops), or null
  bool sparkleAtEnd;        // a burst when the pieces have settled
  KnifeCue knifeCue;
};

// Index: 0 cucumber, 1 tomato, 2 salad leaves, 3 chili, 4 onion.
inline const std::array<Stage, kStages>& stages() {
  static const std::array<Stage, kStages> table = {{
      {{"sct_cucumber_1.png", {420, 698}, 25},
       {"sct_cucumber_piece_1.png", {230, 648}, 25},
       false,
       {420, 698},
       {420, 548},
       {{"sct_cucumber_2.png", nullptr, true},
        {"sct_cucumber_3.png", "sct_cucumber_piece_2.png"},
        {"sct_cucumber_4.png", "sct_cucumber_piece_3.png"},
        {"sct_cucumber_5.png", "sct_cucumber_piece_4.png"},
        {"sct_cucumber_6.png", "sct_cucumber_piece_5.png"},
        {"sct_cucumber_7.png", "sct_cucumber_piece_6.png"}},
       {{0, 40}, {0, 40}, {0, 50}, {0, 50}, {0, 50}},
       false,
       false,
       {320, 298},
       {190, 318},
       Drop::Spin,
       "sct_cucumber_piece_7.png",
       true,
       KnifeCue::None},
      {{"sct_tammato_1.png", {1600, 748}, 25},
       {"sct_tommato_pieces_1.png", {230, 648}, 25},
       true,
       {430, 648},
       {520, 578},
       {{"sct_tammato_2.png", nullptr, true},
        {"sct_tammato_3.png", "sct_tommato_pieces_2.png"},
        {"sct_tammato_4.png", "sct_tommato_pieces_3.png"},
        {"sct_tammato_4.png", "sct_tommato_pieces_4.png"},
        {nullptr, "sct_tommato_pieces_5.png", false, true}},
       {{10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}},
       true,
       true,
       {450, 298},
       {190, 323},
       Drop::Spin,
       "sct_tommato_pieces_6.png",
       true,
       KnifeCue::None},
      {{"sct_salad_leaves.png", {1600, 648}, 25},
       {nullptr, {}, 0},
       false,
       {360, 648},
       {430, 598},
       {},  // the leaves have a sequence of their own
       {{10, 10}, {-10, -10}, {10, 10}},
       false,
       false,
       {520, 298},
       {180, 328},
       Drop::Sparkle,
       nullptr,
       false,
       KnifeCue::Wobble},
      {{"sct_chili.png", {1600, 748}, 25},
       {"sct_chili_1.png", {230, 648}, 25},
       false,
       {420, 698},
       {440, 588},
       {{"sct_chili_1_1.png", nullptr, true},
        {"sct_chili_1_2.png", "sct_chili_2.png"},
        {"sct_chili_1_3.png", "sct_chili_3.png"},
        {"sct_chili_1_4.png", "sct_chili_4.png"},
        {"sct_chili_1_5.png", "sct_chili_5.png"},
        {"sct_chili_1_6.png", "sct_chili_6.png"}},
       {{15, 10}, {15, 10}, {15, 10}, {15, 10}, {15, 10}},
       false,
       false,
       {320, 298},
       {180, 328},
       Drop::Shrink,
       nullptr,
       true,
       KnifeCue::WobbleAndBob},
      {{"sct_onion.png", {1600, 748}, 25},
       {"sct_onion_1.png", {230, 648}, 25},
       false,
       {430, 648},
       {440, 588},
       {{"sct_onion_1_1.png", nullptr, true},
        {"sct_onion_1_2.png", "sct_onion_2.png"},
        {"sct_onion_1_3.png", "sct_onion_3.png"},
        {"sct_onion_1_4.png", "sct_onion_4.png"},
        {"sct_onion_1_5.png", "sct_onion_5.png"}},
       {{15, 10}, {15, 10}, {15, 10}, {15, 10}, {15, 10}},
       false,
       false,
       {320, 298},
       {180, 328},
       Drop::Shrink,
       nullptr,
       true,
       KnifeCue::None},
  }};
  return table;
}

// --- The board and the bowl.
inline constexpr Placed kBackground{"ssc_bg.jpg", layout::kCenter, -1};
inline constexpr Placed kPanel{"sscs_popUpbg.png", layout::kCenter, 1};
inline constexpr Vec2 kBowlAt{190, 298};     // the bowl, its front and back and the finished salad
inline constexpr Vec2 kKnifeHome{450, 298};  // where the knife waits, and returns when let go
inline constexpr Placed kBowlBack{"sct_bowl_2.png", kBowlAt, 15};
inline constexpr Placed kBoard{"ssalad_cutting_board.png", layout::kCenter, 25};
inline constexpr Placed kKnife{"sct_knife.png", kKnifeHome, 25};
inline constexpr Placed kBowlFront{"sct_bowl.png", kBowlAt, 25};
inline constexpr Placed kFinishedSalad{"sct_salad_bowl.png", kBowlAt, 50};
inline constexpr const char* kLeavesCut = "sct_salad_leaves_2.png";

// --- Timings (seconds), angles (degrees), offsets (points).
inline constexpr double kKnifeToCutSeconds = 0.3;
inline constexpr Vec2 kHop{0, 30};  // the knife's and the pieces' little hop up and down
inline constexpr double kHopSeconds = 0.1;
inline constexpr double kCutPause = 0.2;
inline constexpr float kStrokeAngle = 7;
inline constexpr double kStrokeLegSeconds = 0.2;
inline constexpr double kKnifeMoveSeconds = 0.1;
inline constexpr double kParkSeconds = 0.3;

inline constexpr double kDropSeconds = 0.3;
inline constexpr float kDropTurn = 360, kDropSway = 30;
inline constexpr double kDropSwaySeconds = 0.1;
inline constexpr float kInBowlScale = 0.7f;
inline constexpr double kSpinShrinkSeconds = 0.3, kShrinkSeconds = 0.5;
inline constexpr double kSettleSeconds = 1.0;
inline constexpr double kEnterSeconds = 0.3;
inline constexpr int kSparkleRange = 6;

inline constexpr const char* kKnifeSound = "m_knife.mp3";

}  // namespace salad
