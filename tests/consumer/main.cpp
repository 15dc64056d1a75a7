// Starts the game library as a phone app's native code would and plays a few seconds: the game
// must reach a scene of its own through nothing but the library's installed headers.
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "game/app/game_application.h"

int main(int argc, char** argv) {
  std::string assets = argc > 1 ? argv[1] : "";
  engine::Engine engine(engine::Services{}, assets);
  minichores_library_start();
  engine::Application* app = engine::Application::instance();
  if (!app || !app->applicationDidFinishLaunching()) {
    std::fprintf(stderr, "consumer: the game did not launch\n");
    return 1;
  }
  for (int i = 0; i < 5 * 60; ++i) engine.frame();
  engine::Scene* running = engine.director().runningScene();
  if (!running) {
    std::fprintf(stderr, "consumer: no running scene after 5 seconds\n");
    return 1;
  }
  std::printf("consumer: running scene %s\n", std::string(running->className()).c_str());
  engine.director().clear();
  minichores_library_stop();
  return 0;
}
