#include "game/app/game_application.h"

#include <memory>

#include "engine/engine.h"
#include "game/base/music_state.h"
#include "game/bridge/store_ids.h"
#include "game/frame/scene_flow.h"

namespace {

constexpr engine::Size kDesignResolution{640, 1096};
constexpr double kFrameInterval = 1.0 / 60;

int live = 0;

// The process-wide owner of the application object.
std::unique_ptr<GameApplication>& owner() {
  static std::unique_ptr<GameApplication> app;
  return app;
}

}  // namespace

GameApplication::GameApplication() {
  ++live;
  musicState = 1;
  // Check the store identifiers now, so a bad build setting is reported at start.
  store_ids::links();
}

GameApplication::~GameApplication() {
  --live;
}

int GameApplication::liveCount() {
  return live;
}

bool GameApplication::applicationDidFinishLaunching() {
  engine::Engine& e = engine::get();
  e.director().setDisplayStats(false);
  e.view().setDesignResolution(kDesignResolution, engine::View::Policy::ExactFit);
  e.director().setFrameInterval(kFrameInterval);
  e.director().runWithScene(flow::home()());
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  engine::get().stopLoop();
}

void GameApplication::applicationWillEnterForeground() {
  engine::get().startLoop();
}

extern "C" void minichores_library_start() {
  // The earlier object goes first, so there is never more than one application object.
  owner().reset();
  owner() = std::make_unique<GameApplication>();
}

extern "C" void minichores_library_stop() {
  owner().reset();
}
