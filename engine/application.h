// The application object the platform knows before any scene exists.
#pragma once

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // The one application object, or null.
  static Application* instance();
};

}  // namespace engine
