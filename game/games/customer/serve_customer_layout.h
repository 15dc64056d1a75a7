// The snack counter's objects as its build places them, and the points its touch rules send
// them to.
#pragma once

#include "engine/geometry.h"
#include "game/base/layout.h"
#include "game/frame/placed.h"
#include "game/frame/placed_button.h"

namespace serve_customer {

using engine::Vec2;

using frame::Placed;  // picture, position, z-order; the build gives each its debug name

// Homes of what the intro slides in; a tool let go goes back to its home.
struct Homes {
  Vec2 counterBar = layout::kCenter;
  Vec2 dusterButton{85, 968};  // the duster waits here, on its button
  Vec2 sprayBottle{85, 868};   // the duster parks here when it is done
  Vec2 pizza{92, 768};
  Vec2 saladButton{85, 668};
  Vec2 bread{85, 568};
};
inline constexpr Homes kHome{};

// The counter's objects in build order after its background (customer::kBackground). The tools
// start off screen to the left.
struct Objects {
  Placed counterBar{"ssc_bar.png", layout::kBarOffLeft, 2};
  Placed dirt[2]{{"ssc_dirt_1.png", {120, 288}, 3}, {"ssc_dirt_2.png", {470, 248}, 3}};
  Placed stain[2]{{"src_dirt_1_1.png", {320, 368}, 3}, {"src_dirt_1_2.png", {195, 188}, 3}};
  Placed dirtArrow{"c_arrow.png", {0, 70}, 3};  // at its dirt spot + this
  Placed dusterButton{"ssc_duster_btn.png", {-565, 868}, 9};
  Placed duster{"ssc_duster.png", kHome.dusterButton, 11};
  Placed sprayBottle{"ssc_duster1.png", {-565, 868}, 9};
  Placed sprayParticle{"p_spray.plist", {-5, 218}, 50};  // in the bottle's own coordinates
  Placed pizza{"scc_pizza.png", {-558, 768}, 3};
  Placed saladButton{"ssc_salad_btn.png", {-565, 668}, 9};
  Placed bread{"ssc_bread.png", {-565, 568}, 3};
  Placed tornSeat{"src_torned_seat.png", {500, 573}, 3};
  Placed saladBowl{"sct_salad_bowl.png", {470, 298}, 9};
  Placed pizzaPlate{"scc_pizza_plate.png", {320, 388}, 9};
  Placed sandwich{"ssc_sandwich.png", {170, 298}, 8};
  Placed toppingPopUp{"ssc_popUpbg.png", layout::kCenter, 50};
  Placed dough{"ssc_dogh.png", layout::kCenter, 50};  // in the pop-up's own coordinates
  Placed toppingItem[3]{{"ssc_item_1.png", {170, 798}, 51},
                        {"ssc_item_2.png", {320, 798}, 51},
                        {"ssc_item_3.png", {470, 798}, 51}};
  frame::PlacedButton nextButton{"c_btn_next.png", "c_btn_next_p.png", {520, 968}};
  int nextMenuZ = 60;
  Placed finalParticle2{"p_final_screen.plist", {170, 548}, 50};
};
inline constexpr Objects kObjects{};

// Where the tools leave to when their step is over.
struct Gone {
  Vec2 dusterButton{-165, 868};
  Vec2 sprayBottle{-515, 798};
  Vec2 pizza{-308, 768};
  Vec2 saladButton{-315, 668};
  Vec2 bread{-315, 568};
  Vec2 counterBar{-92, 548};
};
inline constexpr Gone kGone{};

// The spray bottle rests at this scale in its slot; it is full size in the hand.
inline constexpr float kSprayRestScale = 0.4f;

}  // namespace serve_customer
