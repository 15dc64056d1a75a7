// Where the game goes next: the frame, the front scenes and the daily bonus ask here for the next
// scene instead of naming scenes of the layers above them. The composition root (game/app) knows
// every scene and answers (game/app/scene_flow.cpp).
#pragma once

#include <memory>

namespace engine {
class Scene;
}

using SceneFactory = std::unique_ptr<engine::Scene> (*)();

namespace flow {

SceneFactory home();        // "go home": the home scene
SceneFactory age();         // the age scene, after a daily bonus is claimed
SceneFactory selection();   // "go to selection": the level choice
SceneFactory level(int i);  // "start level i": mini-game i (0..4); null when there is none

}  // namespace flow
