/*
 * Builds the list of scene names on the first call and returns the same vector by reference on
 * later ones.
 */
#include "game/app/scene_names.h"

#include "game/games/car/scene_car_cleanup.h"
#include "game/games/customer/scene_lunch_pack.h"
#include "game/games/customer/scene_salad.h"
#include "game/games/customer/scene_serve_customer.h"
#include "game/games/flower/scene_set_flower.h"
#include "game/games/flower/scene_set_flower_pop.h"
#include "game/games/room/scene_room_clean_up.h"
#include "game/games/skateboard/scene_skate_board.h"

// The names written out as literals must match their scenes' className() letter for letter;
// nothing here ties the two together, so renaming such a scene means changing its entry too.
const std::vector<std::string_view>& sceneNames() {
  // The front scenes and the video name themselves in their className(); the mini-games carry
  // theirs as a constant.
  static const std::vector<std::string_view> names = {
      "Scene_Loading",
      "Scene_Home",
      "Scene_Age",
      "Scene_Selection",
      "Scene_DailyBonus",
      Scene_CarCleanup::kClassName,
      Scene_RoomCleanUp::kClassName,
      Scene_ServeCustomer::kClassName,
      Scene_SkateBoard::kClassName,
      Scene_SetFlower::kClassName,
      Scene_Salad::kClassName,
      Scene_Lunch_pack::kClassName,
      Scene_SetFlower_pop::kClassName,
      "Reward_Video",
  };
  return names;
}
