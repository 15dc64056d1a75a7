#include "game/front/scene_home.h"

std::unique_ptr<engine::Scene> Scene_Home::createScene() {
  return engine::Scene::with<Scene_Home>();
}

bool Scene_Home::init() {
  return true;
}
