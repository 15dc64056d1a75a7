// The window host's frame loop: platform events to touches, keys and lifecycle handlers; engine
// frames in fixed 1/60 s steps over real time (so a recorded session replays frame for frame),
// drawing, the ad overlay and the grown-ups' gate.
#pragma once

#include <SDL.h>

#include <chrono>
#include <map>

#include "engine/geometry.h"
#include "hosts/common/frame_clock.h"
#include "hosts/desktop/simulated_ads.h"

namespace host {
class AdultGate;
class FrameRenderer;
class SessionRecorder;
}  // namespace host

namespace engine {
class Engine;
class Application;
}  // namespace engine

namespace desktop {

class Window;
class DesktopUrlOpener;

// Display frame pacing (the engine itself steps by the shared fixed-step clock).
inline constexpr double kFrameSeconds = 1.0 / 60;

class HostLoop {
 public:
  struct Parts {
    engine::Engine& engine;
    engine::Application& app;
    Window& window;
    host::FrameRenderer& renderer;
    SimulatedAds& ads;
    DesktopUrlOpener& urls;
    host::AdultGate* gate = nullptr;            // null: addresses open at once
    host::SessionRecorder* recorder = nullptr;  // null: nothing recorded
  };
  explicit HostLoop(const Parts& parts)
      : engine_(parts.engine),
        app_(parts.app),
        window_(parts.window),
        renderer_(parts.renderer),
        ads_(parts.ads),
        urls_(parts.urls),
        gate_(parts.gate),
        recorder_(parts.recorder) {}

  // Runs until the game ends, the window is closed or maxFrames frames (if above 0) have been
  // shown; returns the exit status.
  int run(long maxFrames = 0);
  // Frames run since launch (the recording's frame numbers).
  long frames() const { return frames_; }
  // The frames before the one that input arriving now is delivered in: inside a frame, the
  // frames before it (a service the game calls then answers for that frame).
  long framesBeforeInput() const { return inFrame_ ? frames_ - 1 : frames_; }

 private:
  using Clock = std::chrono::steady_clock;
  void handle(const SDL_Event& e);
  void windowEvent(const SDL_WindowEvent& e);
  void pointerDown(int finger, float x, float y);
  void pointerMoved(int finger, float x, float y);
  void pointerUp(int finger, float x, float y);
  int fingerId(SDL_FingerID id, bool make);
  bool overlayShowing() const;
  void overlayBegan(int finger, engine::Vec2 design);
  void overlayMoved(int finger, engine::Vec2 design);
  void overlayEnded(int finger, engine::Vec2 design);
  void backKey();
  engine::Vec2 design(float x, float y) const;
  void toBackground();
  void toForeground();
  void draw();

  engine::Engine& engine_;
  engine::Application& app_;
  Window& window_;
  host::FrameRenderer& renderer_;
  SimulatedAds& ads_;
  DesktopUrlOpener& urls_;
  host::AdultGate* gate_;
  host::SessionRecorder* recorder_;
  TouchRouting routing_;
  host::FrameClock clock_;
  long frames_ = 0;
  bool inFrame_ = false;
  // While recording, the game gets one finger at a time (the script has one), as touch 0.
  int recordedFinger_ = -1;
  std::map<SDL_FingerID, int> fingers_;  // touch-screen fingers by their engine touch id
  bool mouseDown_ = false;
  bool background_ = false;
  bool quit_ = false;
};

}  // namespace desktop
