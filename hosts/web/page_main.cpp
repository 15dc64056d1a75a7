// The page's program: the game library with a WebGL canvas, the page's services and the store on
// localStorage. The page's script owns the loop and the events and calls these exports:
// web_start once the pack is in place, web_frame from every animation frame, and one export per
// kind of input or lifecycle event. Addresses the game asks for pass the grown-ups' gate first,
// and the session is kept as a headless-host script the page offers as a download.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/settings_store.h"
#include "game/app/game_application.h"
#include "hosts/common/adult_gate.h"
#include "hosts/common/fonts.h"
#include "hosts/common/frame_clock.h"
#include "hosts/common/frame_renderer.h"
#include "hosts/common/gate_view.h"
#include "hosts/common/recorded_ads.h"
#include "hosts/common/session_recorder.h"
#include "hosts/web/page_services.h"
#include "hosts/web/webgl_canvas.h"

namespace {

constexpr const char* kAssetRoot = "/assets";
constexpr const char* kStoreName = "minichores";

struct Page {
  engine::SettingsStore store;
  web::PageAudio audio;
  web::PageAds ads;
  web::PageUrls urls;
  web::PageMessages messages;
  // The gate's own random source: the game's sequence must not depend on the gate.
  host::AdultGate gate{[this](const std::string& address) { urls.open(address); },
                       [] { return emscripten_get_now() / 1000; }, std::random_device{}()};
  bool gateOn = true;
  bool touchOnGate = false;  // the touch under way came down on the gate
  // The session as a script; the game gets the very points the script writes.
  std::ostringstream recording;
  host::SessionRecorder recorder{recording};
  host::RecordedAds recordedAds{ads, recorder, [this] { return inFrame ? frames - 1 : frames; }};
  long frames = 0;  // frames stepped since launch, as the headless host counts them
  bool inFrame = false;
  host::FontLibrary fonts{kAssetRoot};
  host::FontTextMeasurer measurer{fonts};
  std::unique_ptr<host::Canvas> canvas;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<host::FrameRenderer> renderer;
  engine::Application* app = nullptr;
  host::FrameClock clock;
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

// 0: playing; 1: no WebGL; 2: the store cannot be opened; 3: the game's launch failed. gate: 0
// opens addresses at once (a test page), else the grown-ups' gate comes first.
EMSCRIPTEN_KEEPALIVE int web_start(int width, int height, int gate) {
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
  p.gateOn = gate != 0;
  services.ads = &p.recordedAds;
  services.urls = p.gateOn ? static_cast<engine::UrlOpener*>(&p.gate) : &p.urls;
  services.text = &p.measurer;
  services.settings = &p.store;
  services.observer = &p.messages;
  p.engine = std::make_unique<engine::Engine>(services, kAssetRoot);
  p.engine->setSimulateParticles(true);
  p.engine->view().setFrameSize({float(width), float(height)});
  p.renderer = std::make_unique<host::FrameRenderer>(*p.canvas, p.fonts);
  const unsigned seed = std::random_device{}();
  engine::seedGameRandom(seed);
  p.recorder.begin(seed, p.store);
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
  const int steps = p.clock.advance(nowMs / 1000.0);
  if (steps == 0) return 1;  // a faster screen: nothing new to draw
  const double started = emscripten_get_now();
  for (int i = 0; i < steps; ++i) {
    ++p.frames;
    p.inFrame = true;
    p.engine->frame(host::FrameClock::kStep);
    p.inFrame = false;
    if (p.engine->director().hasEnded()) {
      p.ended = true;
      return 0;
    }
  }
  p.renderer->draw(*p.engine);
  if (p.gate.showing()) {
    p.renderer->drawTree(*host::gateTree(p.gate), kAssetRoot, p.engine->view().designResolution());
  }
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

// Touch phases: 0 began, 1 moved, 2 ended; positions in canvas pixels (origin top left). The
// page's script sends one finger at a time, as the headless host's scripts play. A touch that
// comes down while the gate is up is the gate's; one already on the game stays the game's.
EMSCRIPTEN_KEEPALIVE void web_touch(int phase, int id, float x, float y) {
  if (!running() || page->background) return;
  Page& p = *page;
  engine::Engine& e = *p.engine;
  const engine::Vec2 at = host::SessionRecorder::scriptPoint(e.view().toDesign({x, y}));
  if (phase == 0) p.touchOnGate = p.gate.showing();
  const bool gate = p.touchOnGate;
  switch (phase) {
    case 0:
      if (gate) {
        p.gate.touchBegan(id, at);
      } else {
        p.recorder.down(p.frames, at);
        e.touchBegan(id, at);
      }
      break;
    case 1:
      if (gate) {
        p.gate.touchMoved(id, at);
      } else {
        p.recorder.move(p.frames, at);
        e.touchMoved(id, at);
      }
      break;
    case 2:
      p.touchOnGate = false;
      if (gate) {
        p.gate.touchEnded(id, at);
      } else {
        p.recorder.up(p.frames, at);
        e.touchEnded(id, at);
      }
      break;
    default:
      break;
  }
}

EMSCRIPTEN_KEEPALIVE void web_back() {
  if (!running() || page->background) return;
  if (page->gate.showing()) {
    page->gate.back();  // the gate closes; the game does not see this Back
    return;
  }
  page->recorder.line(page->frames, "key back");
  page->engine->keyReleased(engine::kKeyBack);
}

// What the gate shows, for a test of the page to read as a person reads the screen: empty while
// it is closed, "wait" while its keys are locked, else the number in words, "|", then the digits
// on the keys, top row first.
EMSCRIPTEN_KEEPALIVE const char* web_gate() {
  static std::string shown;
  shown.clear();
  if (!page || !page->gate.showing()) return "";
  if (page->gate.state() == host::AdultGate::State::Waiting) return "wait";
  shown = page->gate.question() + "|";
  for (int k = 0; k < host::AdultGate::kKeys; ++k) shown += char('0' + page->gate.digitOnKey(k));
  return shown.c_str();
}

// The session so far as a script for minichores-sim (its first lines say how to replay it).
EMSCRIPTEN_KEEPALIVE const char* web_recording() {
  static std::string text;
  if (!page) return "";
  page->recorder.finish(page->frames);
  text = page->recording.str();
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void web_background() {
  if (!running() || page->background) return;
  page->background = true;
  page->recorder.line(page->frames, "background");
  page->app->applicationDidEnterBackground();
}

EMSCRIPTEN_KEEPALIVE void web_foreground() {
  if (!running() || !page->background) return;
  page->background = false;
  page->recorder.line(page->frames, "foreground");
  page->app->applicationWillEnterForeground();
  page->clock.restart();  // time spent away is no frame time
}

}  // extern "C"
