/*
 * Drives the game from one loop: empty the SDL queue, step the engine as often as the fixed-step
 * clock asks, draw once, then sleep out the rest of the frame. Mouse and fingers share one path
 * through pointerDown, pointerMoved and pointerUp, where routing_ names the receiver: the game, an
 * overlay or nobody. The event handlers set quit_ and background_, which run() tests before it
 * steps the engine. With a recorder, input for the game is also written down under the current
 * frames_ count.
 */
#include "hosts/desktop/host_loop.h"

#include <algorithm>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "hosts/common/adult_gate.h"
#include "hosts/common/frame_renderer.h"
#include "hosts/common/gate_view.h"
#include "hosts/common/session_recorder.h"
#include "hosts/desktop/ad_overlay.h"
#include "hosts/desktop/url_opener.h"
#include "hosts/desktop/window.h"

namespace desktop {
namespace {

constexpr int kMouseFinger = 0;   // the mouse is touch 0; screen fingers count from 1
constexpr int kIdleWaitMs = 250;  // event wait while in the background

bool isBackKey(SDL_Keycode k) {
  return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
}

}  // namespace

// Real time decides how many engine frames run, while maxFrames counts drawn ones. If advance()
// gives 3, frames_ grows by 3 but one frame is shown; if it gives 0, the same state is drawn again
// and still counts as shown.
int HostLoop::run(long maxFrames) {
  long shown = 0;
  while (!quit_) {
    const Clock::time_point frameStart = Clock::now();
    SDL_Event e;
    if (background_) {
      // Nothing is stepped or drawn while in the background: sleep on the event queue.
      if (SDL_WaitEventTimeout(&e, kIdleWaitMs)) handle(e);
    }
    while (!quit_ && SDL_PollEvent(&e)) handle(e);
    if (quit_) break;
    // Skips the pacing sleep too; the timed wait above keeps the loop from spinning.
    if (background_) continue;

    const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    for (int steps = clock_.advance(now); steps > 0; --steps) {
      // Counted before the frame runs, which is why framesBeforeInput() takes one off while
      // inFrame_ is set.
      ++frames_;
      inFrame_ = true;
      engine_.frame(host::FrameClock::kStep);
      inFrame_ = false;
      // Ends at once: steps left in this batch are dropped and the final state is not drawn.
      if (engine_.director().hasEnded()) return 0;
    }
    urls_.reap();
    draw();
    window_.present();
    if (maxFrames > 0 && ++shown >= maxFrames) return 0;
    // The deadline counts from the start of the pass, so work comes out of the sleep: after 10 ms
    // of work about 6.7 ms are left, after 20 ms there is no wait.
    std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(kFrameSeconds)));
  }
  return 0;
}

void HostLoop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A mouse event that SDL made from a touch is skipped, since the finger events deliver that
      // touch.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      pointerDown(kMouseFinger, float(e.button.x), float(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      pointerMoved(kMouseFinger, float(e.motion.x), float(e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!mouseDown_) break;
      mouseDown_ = false;
      pointerUp(kMouseFinger, float(e.button.x), float(e.button.y));
      break;
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions of the window: 0.5 across a width of 640 becomes
      // 320.
      pointerDown(fingerId(e.tfinger.fingerId, true), e.tfinger.x * float(window_.width()),
                  e.tfinger.y * float(window_.height()));
      break;
    case SDL_FINGERMOTION:
      if (int id = fingerId(e.tfinger.fingerId, false); id > 0)
        pointerMoved(id, e.tfinger.x * float(window_.width()),
                     e.tfinger.y * float(window_.height()));
      break;
    case SDL_FINGERUP:
      if (int id = fingerId(e.tfinger.fingerId, false); id > 0) {
        pointerUp(id, e.tfinger.x * float(window_.width()), e.tfinger.y * float(window_.height()));
        // Erased only after pointerUp; the number is then free. With fingers 1 and 2 down, lifting
        // 1 lets the next finger take 1 while 2 keeps its own.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    case SDL_KEYUP:
      if (isBackKey(e.key.keysym.sym) && !background_) backKey();
      break;
    case SDL_WINDOWEVENT:
      windowEvent(e.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      toBackground();
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      toForeground();
      break;
    default:
      break;
  }
}

void HostLoop::windowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      engine_.view().setFrameSize({float(window_.width()), float(window_.height())});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      toBackground();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      toForeground();
      break;
    default:
      break;
  }
}

int HostLoop::fingerId(SDL_FingerID id, bool make) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  // A move or lift of a finger not in the map gets -1, which the callers drop, rather than
  // claiming a new id.
  if (!make) return -1;
  int next = 1;  // the smallest id no finger holds
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const auto& f) { return f.second == next; }))
    ++next;
  fingers_[id] = next;
  return next;
}

engine::Vec2 HostLoop::design(float x, float y) const {
  const engine::Vec2 p = engine_.view().toDesign({x, y});
  // While recording, the engine gets the same scriptPoint result that is written down, so the
  // script holds the positions the game saw.
  return recorder_ ? host::SessionRecorder::scriptPoint(p) : p;
}

bool HostLoop::overlayShowing() const {
  return ads_.showing() || (gate_ && gate_->showing());
}

void HostLoop::pointerDown(int finger, float x, float y) {
  if (background_) return;
  const bool overlay = overlayShowing();
  // While recording, a second finger on the game is nobody's: the script plays one finger.
  if (!overlay && recorder_ && recordedFinger_ >= 0) return;
  const engine::Vec2 p = design(x, y);
  if (routing_.began(finger, overlay) == TouchRouting::Target::Overlay) {
    overlayBegan(finger, p);
    return;
  }
  // Whichever finger pressed, the game sees touch 0. Only a press that reaches this branch claims
  // recordedFinger_; one on an overlay leaves it alone.
  if (recorder_) {
    recordedFinger_ = finger;
    recorder_->down(frames_, p);
    engine_.touchBegan(kMouseFinger, p);
    return;
  }
  engine_.touchBegan(finger, p);
}

void HostLoop::pointerMoved(int finger, float x, float y) {
  const engine::Vec2 p = design(x, y);
  switch (routing_.moved(finger)) {
    case TouchRouting::Target::Game:
      if (!recorder_) {
        engine_.touchMoved(finger, p);
      } else if (finger == recordedFinger_) {
        recorder_->move(frames_, p);
        engine_.touchMoved(kMouseFinger, p);
      }
      break;
    case TouchRouting::Target::Overlay:
      overlayMoved(finger, p);
      break;
    case TouchRouting::Target::Nobody:
      break;
  }
}

void HostLoop::pointerUp(int finger, float x, float y) {
  const engine::Vec2 p = design(x, y);
  switch (routing_.ended(finger)) {
    case TouchRouting::Target::Game:
      if (!recorder_) {
        engine_.touchEnded(finger, p);
      } else if (finger == recordedFinger_) {
        recordedFinger_ = -1;
        recorder_->up(frames_, p);
        engine_.touchEnded(kMouseFinger, p);
      }
      break;
    case TouchRouting::Target::Overlay:
      overlayEnded(finger, p);
      break;
    case TouchRouting::Target::Nobody:
      break;
  }
}

// The gate is drawn over a showing ad, so it takes touches first.
void HostLoop::overlayBegan(int finger, engine::Vec2 p) {
  if (gate_ && gate_->showing()) gate_->touchBegan(finger, p);
}

void HostLoop::overlayMoved(int finger, engine::Vec2 p) {
  if (gate_ && gate_->showing()) gate_->touchMoved(finger, p);
}

// An ad closes on the lift, not on the press. While the gate shows, the lift goes to the gate and
// the ad is not dismissed here.
void HostLoop::overlayEnded(int finger, engine::Vec2 p) {
  if (gate_ && gate_->showing()) {
    gate_->touchEnded(finger, p);
  } else if (ads_.showing()) {
    ads_.dismiss();
  }
}

void HostLoop::backKey() {
  // The Back key closes what the host shows over the game first, as a phone does; the game does
  // not see it.
  if (gate_ && gate_->showing()) {
    gate_->back();
  } else if (ads_.showing()) {
    ads_.dismiss();
  } else {
    // Written down only when the game gets the key; a Back spent on the gate or an ad leaves no
    // line.
    if (recorder_) recorder_->line(frames_, "key back");
    engine_.keyReleased(engine::kKeyBack);
  }
}

void HostLoop::toBackground() {
  // Several events can report one switch (will and did enter, minimized and hidden), so this guard
  // lets the app handler and the recording see it once.
  if (background_) return;
  background_ = true;
  if (recorder_) recorder_->line(frames_, "background");
  app_.applicationDidEnterBackground();
}

void HostLoop::toForeground() {
  if (!background_) return;
  background_ = false;
  if (recorder_) recorder_->line(frames_, "foreground");
  app_.applicationWillEnterForeground();
  clock_.restart();  // time spent away is no frame time
}

// Painted back to front: game, ad, gate. Input is offered in the reverse order, so the topmost
// layer answers first.
void HostLoop::draw() {
  renderer_.draw(engine_);
  if (ads_.showing()) drawAdOverlay(renderer_, ads_.shownPlacement());
  if (gate_ && gate_->showing()) {
    renderer_.drawTree(*host::gateTree(*gate_), engine_.textures().root(),
                       engine_.view().designResolution());
    renderer_.canvas().flush();
  }
}

}  // namespace desktop
