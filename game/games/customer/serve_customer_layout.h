// Pictures, places, z-orders, timings and counts of the snack counter, shared by its build and
// its touch rules.
#pragma once

#include <array>

#include "engine/geometry.h"
#include "game/base/layout.h"
#include "game/frame/placed.h"
#include "game/frame/rubbing.h"

namespace serve_customer {

using engine::Vec2;

using frame::Placed;  // picture, position, z-order; the build gives each its debug name

// --- The counter.
inline constexpr Placed kBackground{"ssc_bg.jpg", layout::kCenter, -1};
inline constexpr Placed kCounterBar{"ssc_bar.png", layout::kBarOffLeft, 2};
inline constexpr Placed kTornSeat{"src_torned_seat.png", {500, 573}, 3};
inline constexpr std::array<Placed, 2> kDirt{
    {{"ssc_dirt_1.png", {120, 288}, 3}, {"ssc_dirt_2.png", {470, 248}, 3}}};
inline constexpr std::array<Placed, 2> kStain{
    {{"src_dirt_1_1.png", {320, 368}, 3}, {"src_dirt_1_2.png", {195, 188}, 3}}};
// Hint arrows over the dirt spots: upside down, small, bobbing.
inline constexpr const char* kArrowPicture = "c_arrow.png";
inline constexpr Vec2 kArrowAbove{0, 70};
inline constexpr int kArrowZ = 3;
inline constexpr float kArrowScale = 0.7f;
inline constexpr float kArrowRotation = -180;
inline constexpr Vec2 kArrowBob{0, -20};
inline constexpr double kArrowBobSeconds = 0.3;

// --- The tool column (start places are off screen to the left; homes come with the intro).
inline constexpr Placed kDusterButton{"ssc_duster_btn.png", {-565, 868}, 9};
inline constexpr Vec2 kDusterButtonHome{85, 968};
inline constexpr Placed kDuster{"ssc_duster.png", {85, 968}, 11};
inline constexpr Vec2 kDusterSlot{85, 968};
inline constexpr Placed kSprayBottle{"ssc_duster1.png", {-565, 868}, 9};
inline constexpr Vec2 kSprayHome{85, 868};
inline constexpr float kSprayRestScale = 0.4f;  // in its slot; full size in the hand
inline constexpr const char* kSprayParticleFile = "p_spray.plist";
inline constexpr Vec2 kSprayNozzle{-5, 218};  // in the bottle's own coordinates
inline constexpr int kSprayParticleZ = 50;
inline constexpr Placed kPizza{"scc_pizza.png", {-558, 768}, 3};
inline constexpr Vec2 kPizzaHome{92, 768};
inline constexpr Placed kSaladButton{"ssc_salad_btn.png", {-565, 668}, 9};
inline constexpr Vec2 kSaladButtonHome{85, 668};
inline constexpr Placed kBread{"ssc_bread.png", {-565, 568}, 3};
inline constexpr Vec2 kBreadHome{85, 568};
inline constexpr float kBreadScale = 0.8f;

// --- What appears on the counter.
inline constexpr Placed kSaladBowl{"sct_salad_bowl.png", {470, 298}, 9};
inline constexpr Placed kPizzaPlate{"scc_pizza_plate.png", {320, 388}, 9};
inline constexpr Placed kSandwich{"ssc_sandwich.png", {170, 298}, 8};

// --- The pizza pop-up.
inline constexpr Placed kToppingPopUp{"ssc_popUpbg.png", layout::kCenter, 50};
inline constexpr Placed kDough{"ssc_dogh.png", layout::kCenter, 50};  // pop-up coordinates
inline constexpr const char* kToppingPrefix = "ssc_toping_";          // + 1..3 + ".png"
inline constexpr std::array<Placed, 3> kToppingItem{{{"ssc_item_1.png", {170, 798}, 51},
                                                     {"ssc_item_2.png", {320, 798}, 51},
                                                     {"ssc_item_3.png", {470, 798}, 51}}};
inline constexpr const char* kNextNormal = "c_btn_next.png";
inline constexpr const char* kNextPressed = "c_btn_next_p.png";
inline constexpr Vec2 kNextAt{520, 968};
inline constexpr int kNextMenuZ = 60;

// --- Particles beyond the frame's.
inline constexpr const char* kFinalParticleFile = "p_final_screen.plist";
inline constexpr Vec2 kFinalParticle2At{170, 548};
inline constexpr int kFinalParticle2Z = 50;

// --- Slides: home (or away) in 0.4 s, then the click.
inline constexpr double kSlideSeconds = 0.4;

// --- Dusting.
inline constexpr int kFullOpacity = 255;
inline constexpr frame::RubRule kDusterRub{.fade = 2};  // the 113th rub cleans a spot
inline constexpr Vec2 kDusterParked{85, 868};  // where the duster goes when both spots are clean
inline constexpr double kDusterParkSeconds = 1.0;
inline constexpr Vec2 kDusterButtonGone{-165, 868};
inline constexpr double kDusterButtonGoneSeconds = 1.0;

// --- Spraying.
inline constexpr Vec2 kSprayFromStain{130, -80};
inline constexpr double kSprayApproachSeconds = 1.0;
inline constexpr double kStainFadeWait = 0.2, kStainFadeSeconds = 1.2;
inline constexpr double kSprayRunSeconds = 0.4;  // then the particle stops
inline constexpr double kSprayAfterSeconds = 0.5;
inline constexpr Vec2 kSprayGone{-515, 798};
inline constexpr double kSprayGoneSeconds = 1.0;
inline constexpr double kSprayReturnSeconds = 1.0;  // after a spray

// --- Pizza and toppings.
inline constexpr double kPopOpenSeconds = 1.0, kPopSettleSeconds = 0.1;
inline constexpr double kPopCloseSeconds = 1.0;
inline constexpr float kPopCloseBump = 0.1f;
inline constexpr double kExitWait = 0.7;  // tools leave this long after their step
inline constexpr Vec2 kPizzaGone{-308, 768};
inline constexpr int kToppingSparkleRange = 6;
inline constexpr int kSpotSparkleRange = 5;

// --- Sub-games.
inline constexpr double kSubGameFade = 1.0;
inline constexpr double kSubGameFollowUp = 0.7;  // the step closes under the fade
inline constexpr Vec2 kSaladButtonGone{-315, 668};
inline constexpr Vec2 kBreadGone{-315, 568};

// --- The end.
inline constexpr const char* kEndMusic = "m_bg.mp3";
inline constexpr Vec2 kCounterBarGone{-92, 548};
inline constexpr double kCounterBarGoneSeconds = 0.3;
inline constexpr double kBoardWait = 0.8;

// --- Sounds.
inline constexpr const char* kSlideSound = "m_btn.mp3";
inline constexpr const char* kSpraySound = "m_spray.mp3";

}  // namespace serve_customer
