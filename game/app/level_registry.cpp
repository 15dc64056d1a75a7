#include "game/app/level_registry.h"

#include <array>

// One include and one table row per mini-game.
// level 0: car cleanup
#include "game/games/car/scene_car_cleanup.h"
// level 1: room cleanup
#include "game/games/room/scene_room_clean_up.h"
// level 2: customer service
#include "game/games/customer/scene_serve_customer.h"
// level 3: skateboard repair
#include "game/games/skateboard/scene_skate_board.h"
// level 4: flower bouquet
#include "game/games/flower/scene_set_flower.h"

namespace {
constexpr std::array<SceneFactory, 5> kLevels = {
    &Scene_CarCleanup::createScene,     // 0 car cleanup
    &Scene_RoomCleanUp::createScene,    // 1 room cleanup
    &Scene_ServeCustomer::createScene,  // 2 customer service
    &Scene_SkateBoard::createScene,     // 3 skateboard repair
    &Scene_SetFlower::createScene,      // 4 flower bouquet
};
}  // namespace

SceneFactory miniGameFactory(int level) {
  if (level < 0 || level >= int(kLevels.size())) return nullptr;
  return kLevels[level];
}
