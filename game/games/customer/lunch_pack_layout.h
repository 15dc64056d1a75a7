// Pictures, places, z-orders, timings and counts of the jam toast, shared by its build and its
// touch rules.
#pragma once

#include <array>

#include "engine/geometry.h"
#include "game/base/layout.h"
#include "game/frame/placed.h"

namespace lunch_pack {

using engine::Vec2;

// A sprite as the scene builds it.
using frame::Placed;

inline constexpr Placed kBackground{"ssc_bg.jpg", layout::kCenter, -1};
inline constexpr Placed kPanel{"sscs_popUpbg.png", layout::kCenter, 1};
inline constexpr Placed kBoard{"ssalad_cutting_board.png", layout::kCenter, 3};
inline constexpr Placed kTray{"sp_rect.png", {375, 448}, 1};

// --- Slices, with their arrows, jam pools and spread jam, all at the slice homes.
inline constexpr const char* kSlicePicture = "slp_slice.png";
inline constexpr const char* kToastPicture = "slp_toast.png";
inline constexpr std::array<Vec2, 2> kSliceHome{{{290, 648}, {440, 648}}};
inline constexpr Vec2 kSliceDrop{0, 600};  // slices start this far above their homes
inline constexpr int kSliceZ = 4;
inline constexpr const char* kArrowPicture = "c_arrow.png";
inline constexpr Vec2 kArrowAbove{0, 90};
inline constexpr Vec2 kArrowBob{0, 15};
inline constexpr double kArrowBobSeconds = 0.3;
inline constexpr std::array<const char*, 2> kJamPool{
    {"slp_jam_sauce_1.png", "slp_jam_sauce_2.png"}};
inline constexpr std::array<const char*, 2> kSpreadJam{
    {"slp_jam_drop_1.png", "slp_jam_drop_2.png"}};

// --- Bottles and knife.
inline constexpr std::array<const char*, 2> kBottle{
    {"slp_jam_bottle_1.png", "slp_jam_bottle_2.png"}};
inline constexpr std::array<Vec2, 2> kBottleHome{{{245, 373}, {395, 373}}};
inline constexpr Vec2 kBottleAway{-700, 0};  // bottles wait and leave this far left of home
inline constexpr int kBottleZ = 4;
inline constexpr Placed kKnife{"sss_knife.png", {1020, 318}, 10};
inline constexpr Vec2 kKnifeHome{320, 318};
inline constexpr Vec2 kKnifeGone{960, 548};

// --- Particles.
inline constexpr Placed kTouchParticle{"p_touch.plist", layout::kCenter, 50};  // stopped

// --- Slides: the intro's slices and bottles, the bottles' way out, the knife's way in.
inline constexpr double kBetween = 0.3;  // between the two bottles' slides out
inline constexpr double kSlideSeconds = 0.4;
inline constexpr Vec2 kSliceBounce{0, -30};
inline constexpr Vec2 kBottleBounce{30, 0};

// --- Pouring.
inline constexpr Vec2 kBottleHeldAbove{0, 20};
inline constexpr Vec2 kPourAbove{0, 80};
inline constexpr double kToPourSeconds = 0.3;
inline constexpr float kTipped = -180;
inline constexpr double kTipSeconds = 0.4;
inline constexpr double kPoolFadeSeconds = 1.7;
inline constexpr Vec2 kShake{0, 70};
inline constexpr double kShakeSeconds = 0.5;
inline constexpr double kPourRest = 2.0;
inline constexpr double kBottleHomeSeconds = 0.3;
// Exception: a bottle or the knife let go early takes 0.4 s home, not the frame's 0.3 s.
inline constexpr double kBottleBackSeconds = 0.4;
inline constexpr double kOutWait = 0.5;
inline constexpr double kOutSeconds = 0.4;
inline constexpr double kKnifeInSeconds = 0.4;
inline constexpr int kPourSparkleRange = 5;

// --- Spreading.
inline constexpr Vec2 kKnifeHeldAbove{0, 20};
inline constexpr Vec2 kKnifeTipAbove{0, 100};  // the point tested against the jam pools
inline constexpr int kStrokeStep = 2;          // rubCount counts in twos
inline constexpr int kStrokeSoundEvery = 30;   // rubCount multiple that plays the pour sound
inline constexpr int kSpreadStep = 4;          // opacity added by one stroke
inline constexpr int kSpreadFull = 221;        // at or above this a slice is spread
inline constexpr int kFullOpacity = 255;
inline constexpr int kSpreadSparkleRange = 6;
inline constexpr double kKnifeGoneSeconds = 1.0;
inline constexpr double kKnifeBackSeconds = 0.4;

// --- Sounds.
inline constexpr const char* kSlideSound = "m_btn.mp3";
inline constexpr const char* kPourSound = "m_pour.mp3";

}  // namespace lunch_pack
