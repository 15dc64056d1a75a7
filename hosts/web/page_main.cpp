// The page's program: the game library with a WebGL canvas, the page's services and the store on
// localStorage. The page's script owns the loop and the events and calls these exports:
// web_start once the pack is in place, web_frame from every animation frame, and one export per
// kind of input or lifecycle event.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/settings_store.h"
#include "game/app/game_application.h"
#include "hosts/common/fonts.h"
#include "hosts/common/frame_renderer.h"
#include "hosts/web/page_services.h"
#include "hosts/web/webgl_canvas.h"

namespace {

constexpr const char* kAssetRoot = "/assets";
constexpr const char* kStoreName = "minichores";
constexpr double kStep = 1.0 / 60;
// After a stall (a slow frame, a tab that was not drawn) at most this much time is caught up.
constexpr double kMaxCatchUp = 0.25;
constexpr int kMaxStepsPerFrame = 8;

struct Page {
  engine::SettingsStore store;
  web::PageAudio audio;
  web::PageAds ads;
  web::PageUrls urls;
  web::PageMessages messages;
  host::FontLibrary fonts{kAssetRoot};
  host::FontTextMeasurer measurer{fonts};
  std::unique_ptr<host::Canvas> canvas;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<host::FrameRenderer> renderer;
  engine::Application* app = nullptr;
  double lastMs = -1;
  double owed = 0;  // seconds of real time not yet stepped
  bool background = false;
  bool ended = false;
  double workMs = 0;  // game and drawing work of the last frame that stepped
};

Page* page = nullptr;

bool running() {
  return page && page->app && !page->ended;
}

}  // namespace

extern "C" {

// 0: playing; 1: no WebGL; 2: the store cannot be opened; 3: the game's launch failed.
EMSCRIPTEN_KEEPALIVE int web_start(int width, int height) {
  static Page p;
  page = &p;
  p.canvas = web::makeWebGLCanvas("#game");
  if (!p.canvas) return 1;
  if (p.store.open(kStoreName) != engine::SettingsStore::OpenResult::Opened) {
    std::fprintf(stderr, "minichores: %s; this visit's progress is not kept\n",
                 p.store.lastError().c_str());
    p.store.openInMemory();
  }
  engine::Services services;
  services.audio = &p.audio;
  services.ads = &p.ads;
  services.urls = &p.urls;
  services.text = &p.measurer;
  services.settings = &p.store;
  services.observer = &p.messages;
  p.engine = std::make_unique<engine::Engine>(services, kAssetRoot);
  p.engine->setSimulateParticles(true);
  p.engine->view().setFrameSize({float(width), float(height)});
  p.renderer = std::make_unique<host::FrameRenderer>(*p.canvas, p.fonts);
  minichores_library_start();
  p.app = engine::Application::instance();
  if (!p.app || !p.app->applicationDidFinishLaunching()) {
    p.app = nullptr;
    return 3;
  }
  return 0;
}

// One animation frame at a time stamp in milliseconds: fixed 1/60 s steps for the real time
// since the last one (clamped after a stall), then one drawing. Returns 1 while the game runs.
EMSCRIPTEN_KEEPALIVE int web_frame(double nowMs) {
  if (!running()) return 0;
  Page& p = *page;
  if (p.background) return 1;
  if (p.lastMs >= 0) p.owed += std::clamp((nowMs - p.lastMs) / 1000.0, 0.0, kMaxCatchUp);
  p.lastMs = nowMs;
  int steps = 0;
  // Half a millisecond of slack: a 60 Hz display's frames are not exactly 1/60 s apart.
  const double started = emscripten_get_now();
  while (p.owed + 0.0005 >= kStep && steps < kMaxStepsPerFrame) {
    p.engine->frame(kStep);
    p.owed = std::max(0.0, p.owed - kStep);
    ++steps;
    if (p.engine->director().hasEnded()) {
      p.ended = true;
      return 0;
    }
  }
  if (steps == 0 && p.renderer) return 1;  // a faster screen: nothing new to draw
  p.renderer->draw(*p.engine);
  p.canvas->flush();
  p.workMs = emscripten_get_now() - started;
  return 1;
}

EMSCRIPTEN_KEEPALIVE double web_work_ms() {
  return page ? page->workMs : 0;
}

// The running scene's class name (empty during a fade) and the frames stepped since launch:
// what a test of the page waits on, as the headless host's `until` and `wait` do.
EMSCRIPTEN_KEEPALIVE const char* web_scene() {
  static std::string name;
  const engine::Scene* s = running() ? page->engine->director().runningScene() : nullptr;
  name = s ? std::string(s->className()) : std::string();
  return name.c_str();
}

EMSCRIPTEN_KEEPALIVE double web_frames() {
  return page && page->engine ? double(page->engine->frames()) : 0;
}

EMSCRIPTEN_KEEPALIVE void web_resize(int width, int height) {
  if (page && page->engine) page->engine->view().setFrameSize({float(width), float(height)});
}

// Touch phases: 0 began, 1 moved, 2 ended; positions in canvas pixels (origin top left).
EMSCRIPTEN_KEEPALIVE void web_touch(int phase, int id, float x, float y) {
  if (!running() || page->background) return;
  engine::Engine& e = *page->engine;
  const engine::Vec2 at = e.view().toDesign({x, y});
  if (phase == 0) e.touchBegan(id, at);
  if (phase == 1) e.touchMoved(id, at);
  if (phase == 2) e.touchEnded(id, at);
}

EMSCRIPTEN_KEEPALIVE void web_back() {
  if (running() && !page->background) page->engine->keyReleased(engine::kKeyBack);
}

EMSCRIPTEN_KEEPALIVE void web_background() {
  if (!running() || page->background) return;
  page->background = true;
  page->app->applicationDidEnterBackground();
}

EMSCRIPTEN_KEEPALIVE void web_foreground() {
  if (!running() || !page->background) return;
  page->background = false;
  page->app->applicationWillEnterForeground();
  page->lastMs = -1;  // time spent away is no frame time
  page->owed = 0;
}

}  // extern "C"
