#include "hosts/desktop/host_loop.h"

#include <algorithm>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "hosts/common/frame_renderer.h"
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

int HostLoop::run(long maxFrames) {
  last_ = Clock::now();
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
    if (background_) continue;

    const Clock::time_point now = Clock::now();
    const double real = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    engine_.frame(std::clamp(real, 0.0, kMaxStepSeconds));
    if (engine_.director().hasEnded()) return 0;
    urls_.reap();
    draw();
    window_.present();
    if (maxFrames > 0 && ++shown >= maxFrames) return 0;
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
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    case SDL_KEYUP:
      if (!isBackKey(e.key.keysym.sym) || background_) break;
      // The Back key closes a showing ad first, as a phone does; the game does not see it.
      if (ads_.showing()) {
        ads_.dismiss();
      } else {
        engine_.keyReleased(engine::kKeyBack);
      }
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
  if (!make) return -1;
  int next = 1;  // the smallest id no finger holds
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const auto& f) { return f.second == next; }))
    ++next;
  fingers_[id] = next;
  return next;
}

void HostLoop::pointerDown(int finger, float x, float y) {
  if (background_) return;
  if (routing_.began(finger, ads_.showing()) == TouchRouting::Target::Game)
    engine_.touchBegan(finger, engine_.view().toDesign({x, y}));
}

void HostLoop::pointerMoved(int finger, float x, float y) {
  if (routing_.moved(finger) == TouchRouting::Target::Game)
    engine_.touchMoved(finger, engine_.view().toDesign({x, y}));
}

void HostLoop::pointerUp(int finger, float x, float y) {
  switch (routing_.ended(finger)) {
    case TouchRouting::Target::Game:
      engine_.touchEnded(finger, engine_.view().toDesign({x, y}));
      break;
    case TouchRouting::Target::Overlay:
      ads_.dismiss();
      break;
    case TouchRouting::Target::Nobody:
      break;
  }
}

void HostLoop::toBackground() {
  if (background_) return;
  background_ = true;
  app_.applicationDidEnterBackground();
}

void HostLoop::toForeground() {
  if (!background_) return;
  background_ = false;
  app_.applicationWillEnterForeground();
  last_ = Clock::now();  // time spent away is no frame time
}

void HostLoop::draw() {
  renderer_.draw(engine_);
  if (ads_.showing()) drawAdOverlay(renderer_, ads_.shownPlacement());
}

}  // namespace desktop
