// A window session driven by synthetic platform events, recorded with --record and replayed by
// the headless host: both traces hold the same game events on the same frames.
#if defined(MINICHORES_HAVE_DESKTOP)

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/recording.h"
#include "engine/settings_store.h"
#include "hosts/common/fonts.h"
#include "hosts/common/screenshots.h"
#include "hosts/desktop/host_loop.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/session.h"
#include "hosts/sim/host.h"
#include "hosts/sim/trace.h"
#include "hosts/sim/trace_observers.h"
#include "tests/support/settings_temp_folder.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The window is half the design size: design (x, y) is pixel (x / 2, 548 - y / 2).
constexpr int kWidth = 320, kHeight = 548;
constexpr unsigned kSeed = 4242;

using settings_test::TempFolder;

// The trace of the window session, in the headless host's own format: every service call and
// engine event is stamped with the loop's frame count first.
class WindowTrace {
 public:
  explicit WindowTrace(std::ostream& out) : trace_(out) {
    log_.setKeep(false);
    log_.setSink([this](const engine::RecordedCall& c) {
      stamp();
      sim::traceRecordedCall(trace_, c);
    });
  }
  void setLoop(desktop::HostLoop* loop) { loop_ = loop; }
  void stamp() { trace_.setFrame(loop_ ? loop_->frames() : 0); }

  // Every service goes through the log on its way to the window host's own one.
  void wrap(engine::Services& s) {
    ads_.inner = s.ads;
    urls_.inner = s.urls;
    s.ads = &ads_;
    s.urls = &urls_;
    s.audio = &audio_;  // no speakers under test
    s.observer = &observer_;
    s.settings->setObserver(&settings_);
  }

 private:
  struct Ads final : engine::Ads {
    WindowTrace* t;
    engine::Ads* inner = nullptr;
    explicit Ads(WindowTrace* trace) : t(trace) {}
    void cache(std::string_view p) override {
      t->log_.record("ads", "cache " + std::string(p));
      inner->cache(p);
    }
    bool isAvailable(std::string_view p) override {
      const bool ready = inner->isAvailable(p);
      t->log_.record("ads", "available " + std::string(p) + (ready ? " true" : " false"));
      return ready;
    }
    void show(std::string_view p) override {
      t->log_.record("ads", "show " + std::string(p));
      inner->show(p);
    }
  };
  struct Urls final : engine::UrlOpener {
    WindowTrace* t;
    engine::UrlOpener* inner = nullptr;
    explicit Urls(WindowTrace* trace) : t(trace) {}
    void open(std::string_view address) override {
      t->log_.record("url", std::string(address));
      inner->open(address);
    }
  };
  struct Observer final : engine::EngineObserver {
    WindowTrace* t;
    explicit Observer(WindowTrace* trace) : t(trace), inner(trace->trace_) {}
    sim::TraceEngineObserver inner;
    void sceneRequested(std::string_view op, std::string_view scene, double fade) override {
      t->stamp();
      inner.sceneRequested(op, scene, fade);
    }
    void sceneEntered(std::string_view scene) override {
      t->stamp();
      inner.sceneEntered(scene);
    }
    void loopChanged(bool running) override {
      t->stamp();
      inner.loopChanged(running);
    }
    void ended(int code) override {
      t->stamp();
      inner.ended(code);
    }
    void message(std::string_view text) override {
      t->stamp();
      inner.message(text);
    }
  };
  struct Settings final : engine::SettingsObserver {
    WindowTrace* t;
    explicit Settings(WindowTrace* trace) : t(trace), inner(trace->trace_, trace->errors_) {}
    sim::TraceSettingsObserver inner;
    void settingWritten(std::string_view key, engine::ValueType type,
                        std::string_view value) override {
      t->stamp();
      inner.settingWritten(key, type, value);
    }
    void writePending(std::string_view key, std::string_view error, bool first) override {
      t->stamp();
      inner.writePending(key, error, first);
    }
    void writesLanded() override {
      t->stamp();
      inner.writesLanded();
    }
  };

  sim::Trace trace_;
  std::ostringstream errors_;
  engine::CallLog log_;
  engine::RecordingAudio audio_{log_};
  Ads ads_{this};
  Urls urls_{this};
  Observer observer_{this};
  Settings settings_{this};
  desktop::HostLoop* loop_ = nullptr;
};

// The game's events of a trace: what the host itself adds (launch, the shell's writes, answers
// to script commands) is left out.
std::vector<std::string> gameEvents(const std::string& trace) {
  static const std::regex hostOnly(R"re("ev":"(launch|shell|value|ignored|dump|screenshot)")re");
  std::vector<std::string> out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && !std::regex_search(line, hostOnly)) out.push_back(line);
  return out;
}

// Synthetic platform events, as a window system would queue them.
void push(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
void mouse(Uint32 type, float designX, float designY) {
  SDL_Event e{};
  const int x = int(designX / 2), y = int(kHeight - designY / 2);
  if (type == SDL_MOUSEMOTION) {
    e.motion = {};
    e.motion.type = type;
    e.motion.x = x, e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button = {};
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
  }
  push(e);
}
void tap(float x, float y) {
  mouse(SDL_MOUSEBUTTONDOWN, x, y);
  std::this_thread::sleep_for(milliseconds(90));
  mouse(SDL_MOUSEBUTTONUP, x, y);
}
void window(Uint8 event) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = event;
  push(e);
}
void key(SDL_Keycode sym) {
  SDL_Event e{};
  e.key.type = SDL_KEYUP;
  e.key.keysym.sym = sym;
  push(e);
}

// A player: the rate button (the gate comes up; Back closes it), the rate button again (the gate
// waits now: a locked key, then the close button), a stroke over the home scene, a trip to the
// background, play, Back during the fade (the engine drops it), collect the daily bonus, and the
// window closed while the bonus's coins fly.
void play() {
  const auto pause = [](int ms) { std::this_thread::sleep_for(milliseconds(ms)); };
  pause(2500);    // the home scene's buttons have slid in
  tap(105, 408);  // rate us
  pause(300);
  key(SDLK_ESCAPE);  // closes the gate; the game does not see it
  pause(150);
  tap(105, 408);
  pause(300);
  tap(320, 376);  // a key of the waiting gate: nothing
  pause(150);
  tap(578, 1028);  // the gate's close button
  pause(200);
  mouse(SDL_MOUSEBUTTONDOWN, 400, 300);
  for (int i = 1; i <= 12; ++i) {
    pause(20);
    mouse(SDL_MOUSEMOTION, 400 - 15.3f * float(i), 300 + 7.7f * float(i));
  }
  mouse(SDL_MOUSEBUTTONUP, 220, 390);
  pause(250);
  window(SDL_WINDOWEVENT_MINIMIZED);
  pause(300);
  window(SDL_WINDOWEVENT_RESTORED);
  pause(400);
  tap(170, 623);  // play
  pause(300);
  key(SDLK_ESCAPE);
  pause(1500);
  tap(320, 148);  // collect the daily bonus
  pause(900);     // the coin has flown (0.5 s) and bursts
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
}

TEST(RecordedSession, ReplaysInTheHeadlessHostToTheSameGameEvents) {
  TempFolder folder;
  const std::string recording = folder.path() + "/session.sim";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();

  // A store the shell filled before the launch: the recording starts from it.
  engine::SettingsStore store;
  ASSERT_EQ(store.open(folder.path() + "/data"), engine::SettingsStore::OpenResult::Opened);
  store.setInt("coin", 37);
  store.setFloat("musicVolume", 0.35f);
  store.setBool("remove_ads", false);

  desktop::Options options;
  options.assets = MINICHORES_TEST_ASSETS;
  options.width = kWidth, options.height = kHeight;
  options.record = recording;
  options.seed = kSeed, options.seedGiven = true;
  std::ostringstream windowTrace;
  WindowTrace trace(windowTrace);
  desktop::SessionHooks hooks;
  hooks.services = [&](engine::Services& s) { trace.wrap(s); };
  hooks.loop = [&](desktop::HostLoop& loop) { trace.setLoop(&loop); };
  // The window's last frame, drawn as a screenshot would draw it.
  host::Screenshots windowShot;
  std::string shotError;
  hooks.ended = [&](engine::Engine& e) {
    EXPECT_TRUE(windowShot.draw(e, host::kShotWidth, host::kShotHeight, shotError)) << shotError;
  };
  std::thread player(play);
  const int status = desktop::playSession(options, store, hooks);
  player.join();
  trace.setLoop(nullptr);
  store.close();
  SDL_Quit();
  ASSERT_EQ(status, 0);

  std::ifstream in(recording);
  std::stringstream script;
  script << in.rdbuf();
  const std::string text = script.str();
  EXPECT_NE(text.find("--seed 4242 --like-window"), std::string::npos) << text;
  for (const char* line :
       {"set coin int 37\n", "set musicVolume float 0.35\n", "set remove_ads bool false\n",
        "background\n", "foreground\n", "key back\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing from\n" << text;
  // The gate's own touches and keys never reach the game, so the script has none of them.
  EXPECT_EQ(text.find("down 320 376"), std::string::npos) << text;
  EXPECT_EQ(text.find("key back"), text.rfind("key back")) << "one Back reached the game\n" << text;

  sim::Options replay;
  replay.assets = MINICHORES_TEST_ASSETS;
  replay.seed = kSeed;
  replay.likeWindow = true;
  sim::setFontMeasurerMaker(host::makeFontMeasurer);
  std::istringstream replayScript(text);
  std::ostringstream simTrace, errors;
  {
    sim::Host headless(replay, simTrace, errors);
    ASSERT_EQ(headless.run(replayScript), 0) << errors.str();
    // The same picture as the window's last frame, pixel for pixel.
    host::Screenshots headlessShot;
    ASSERT_TRUE(
        headlessShot.draw(headless.engine(), host::kShotWidth, host::kShotHeight, shotError))
        << shotError;
    const host::raster::Target& a = windowShot.frame();
    const host::raster::Target& b = headlessShot.frame();
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    long differing = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (a.row(y)[x] != b.row(y)[x]) ++differing;
    EXPECT_EQ(differing, 0)
        << "pixels that differ between the window's last frame and the replay's";
  }

  const std::vector<std::string> window = gameEvents(windowTrace.str());
  const std::vector<std::string> headless = gameEvents(simTrace.str());
  EXPECT_EQ(window, headless) << "script:\n" << text;
  // The session did reach the game: the rate button's address, a scene change, the bonus.
  const std::string all = windowTrace.str();
  EXPECT_NE(all.find(R"("ev":"url")"), std::string::npos);
  EXPECT_NE(all.find(R"("ev":"scene")"), std::string::npos);
  EXPECT_NE(all.find(R"("ev":"loop","op":"stop")"), std::string::npos);
}

}  // namespace

#endif
