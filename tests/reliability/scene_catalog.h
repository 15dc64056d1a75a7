// Every scene a child can reach, with what it is pushed over, for tests that visit them all:
// the front scenes, the daily bonus, every mini-game the level table starts, and the sub-scenes
// over the mini-game that pushes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/engine.h"
#include "game/app/level_registry.h"
#include "game/frame/scene_daily_bonus.h"
#include "game/front/scene_age.h"
#include "game/front/scene_home.h"
#include "game/front/scene_loading.h"
#include "game/front/scene_selection.h"
#include "game/games/customer/scene_lunch_pack.h"
#include "game/games/customer/scene_salad.h"
#include "game/games/flower/scene_set_flower_pop.h"

namespace reliability_test {

struct SceneEntry {
  std::string name;
  SceneFactory make = nullptr;
  SceneFactory parent = nullptr;  // a sub-scene is pushed over a scene of this factory
};

// Level of each pushing mini-game.
inline constexpr int kCustomerLevel = 2, kFlowerLevel = 4;

inline std::vector<SceneEntry> reachableScenes() {
  std::vector<SceneEntry> out = {
      {"Scene_Home", &Scene_Home::createScene},
      {"Scene_DailyBonus", &Scene_DailyBonus::createScene},
      {"Scene_Age", &Scene_Age::createScene},
      {"Scene_Selection", &Scene_Selection::createScene},
      {"Scene_Loading", &Scene_Loading::createScene},
  };
  for (int level = 0; level < Scene_Selection::kLevels; ++level)
    if (SceneFactory f = miniGameFactory(level))
      out.push_back({"level " + std::to_string(level), f});
  if (SceneFactory customer = miniGameFactory(kCustomerLevel)) {
    out.push_back({"Scene_Salad", &Scene_Salad::createScene, customer});
    out.push_back({"Scene_Lunch_pack", &Scene_Lunch_pack::createScene, customer});
  }
  if (SceneFactory flower = miniGameFactory(kFlowerLevel))
    out.push_back({"Scene_SetFlower_pop", &Scene_SetFlower_pop::createScene, flower});
  return out;
}

// Starts the entry as a launch would: its parent first when it has one, then the scene pushed
// over it without a fade.
inline void startScene(engine::Engine& engine, const SceneEntry& entry) {
  if (entry.parent) {
    engine.director().runWithScene(entry.parent());
    engine.director().pushScene(entry.make());
  } else {
    engine.director().runWithScene(entry.make());
  }
}

}  // namespace reliability_test
