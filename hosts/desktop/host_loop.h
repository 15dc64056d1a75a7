// The window host's frame loop: platform events to touches, keys and lifecycle handlers, one
// engine frame per display frame (real time, clamped), drawing and the ad overlay.
#pragma once

#include <SDL.h>

#include <chrono>
#include <map>

#include "hosts/desktop/simulated_ads.h"

namespace host {
class FrameRenderer;
}

namespace engine {
class Engine;
class Application;
}  // namespace engine

namespace desktop {

class Window;
class DesktopUrlOpener;

// Frame pacing and the clamp of the engine's time step.
inline constexpr double kFrameSeconds = 1.0 / 60;
inline constexpr double kMaxStepSeconds = 1.0 / 20;

class HostLoop {
 public:
  HostLoop(engine::Engine& engine, engine::Application& app, Window& window,
           host::FrameRenderer& renderer, SimulatedAds& ads, DesktopUrlOpener& urls)
      : engine_(engine), app_(app), window_(window), renderer_(renderer), ads_(ads), urls_(urls) {}

  // Runs until the game ends, the window is closed or maxFrames frames (if above 0) have been
  // shown; returns the exit status.
  int run(long maxFrames = 0);

 private:
  using Clock = std::chrono::steady_clock;
  void handle(const SDL_Event& e);
  void windowEvent(const SDL_WindowEvent& e);
  void pointerDown(int finger, float x, float y);
  void pointerMoved(int finger, float x, float y);
  void pointerUp(int finger, float x, float y);
  int fingerId(SDL_FingerID id, bool make);
  void toBackground();
  void toForeground();
  void draw();

  engine::Engine& engine_;
  engine::Application& app_;
  Window& window_;
  host::FrameRenderer& renderer_;
  SimulatedAds& ads_;
  DesktopUrlOpener& urls_;
  TouchRouting routing_;
  std::map<SDL_FingerID, int> fingers_;  // touch-screen fingers by their engine touch id
  bool mouseDown_ = false;
  bool background_ = false;
  bool quit_ = false;
  Clock::time_point last_;
};

}  // namespace desktop
