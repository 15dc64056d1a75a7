// The one application object: configures the view and starts the home scene.
#pragma once

#include "engine/application.h"

class GameApplication : public engine::Application {
 public:
  GameApplication();
  ~GameApplication() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

// The library start hook: creates the single GameApplication, replacing an earlier one.
extern "C" void minichores_library_start();
// Releases the application object (hosts call it at exit).
extern "C" void minichores_library_stop();
