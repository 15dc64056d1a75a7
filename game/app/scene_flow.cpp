/*
 * Binds each step of the flow to a concrete scene, so callers need only scene_flow.h and no scene
 * header.
 */
#include "game/frame/scene_flow.h"

#include "game/app/level_registry.h"
#include "game/front/scene_age.h"
#include "game/front/scene_home.h"
#include "game/front/scene_selection.h"

namespace flow {

SceneFactory home() {
  return &Scene_Home::createScene;
}

SceneFactory age() {
  return &Scene_Age::createScene;
}

SceneFactory selection() {
  return &Scene_Selection::createScene;
}

SceneFactory level(int i) {
  // Null outside 0 to 4, so check the result before calling it.
  return miniGameFactory(i);
}

}  // namespace flow
