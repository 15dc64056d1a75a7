// The one application object: configures the view and starts the home scene.
#pragma once

#include "engine/application.h"

class GameApplication : public engine::Application {
 public:
  GameApplication();
  ~GameApplication() override;
  // Sets the 640 x 1096 exact-fit design space and 60 frames a second, then runs the home scene.
  bool applicationDidFinishLaunching() override;
  // Stops the frame loop; audio is left as it is.
  void applicationDidEnterBackground() override;
  // Starts the frame loop again; audio is left as it is.
  void applicationWillEnterForeground() override;
  // How many application objects are alive (the library keeps at most one).
  static int liveCount();
};

// The library start hook: creates the single GameApplication, replacing an earlier one.
extern "C" void minichores_library_start();
// Releases the application object (hosts call it at exit).
extern "C" void minichores_library_stop();
