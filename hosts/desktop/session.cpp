/*
 * Plays one session from opening the window to stopping the game library. The services are built
 * first, then the engine on top of them, then the application, and last the frame loop, which runs
 * until the session ends. Ads and the recording need the engine and the loop before those exist,
 * so they reach them through pointers that are filled in later and cleared again during teardown.
 */
#include "hosts/desktop/session.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/settings_store.h"
#include "game/app/game_application.h"
#include "hosts/common/adult_gate.h"
#include "hosts/common/fonts.h"
#include "hosts/common/frame_renderer.h"
#include "hosts/common/recorded_ads.h"
#include "hosts/common/session_recorder.h"
#include "hosts/desktop/host_loop.h"
#include "hosts/desktop/mixer_audio.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/simulated_ads.h"
#include "hosts/desktop/url_opener.h"
#include "hosts/desktop/window.h"

namespace desktop {
namespace {

// Returns the failure status, so a caller can report and leave in one statement.
int fail(const std::string& message) {
  std::fprintf(stderr, "minichores: %s\n", message.c_str());
  return kExitFailure;
}

// Only differences between two readings mean anything, since the clock's starting point is
// arbitrary.
double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int playSession(const Options& options, engine::SettingsStore& store, const SessionHooks& hooks) {
  std::string error;
  std::ofstream recording;
  std::unique_ptr<host::SessionRecorder> recorder;
  if (!options.record.empty()) {
    // Opened before the window, so a path that cannot be written ends the session early; an
    // existing file is emptied.
    recording.open(options.record, std::ios::out | std::ios::trunc);
    if (!recording) return fail("cannot write " + options.record + ": " + std::strerror(errno));
    recorder = std::make_unique<host::SessionRecorder>(recording);
  }
  std::unique_ptr<Window> window = Window::open(options, error);
  if (!window) return fail(error);

  host::FontLibrary fonts(options.assets);
  host::FontTextMeasurer measurer(fonts);
  std::unique_ptr<MixerAudio> audio = MixerAudio::open(options.assets, error);
  if (!audio) std::fprintf(stderr, "minichores: playing without sound (%s)\n", error.c_str());
  // The stand-in network loads on the game's clock, so a recorded session replays its answers.
  engine::Engine* running = nullptr;
  // Captured by reference because the engine is made later: time reads 0 until then, and 120
  // frames count as 2.0 seconds however long they really took.
  SimulatedAds ads(
      [&running] { return running ? double(running->frames()) / 60 : 0.0; },
      options.simulateAds ? SimulatedAds::Network::Simulated : SimulatedAds::Network::None);
  DesktopUrlOpener urls;
  std::random_device entropy;
  std::unique_ptr<host::AdultGate> gate;
  if (options.gate) {
    // The gate gets a random number of its own, separate from the game's seed.
    gate = std::make_unique<host::AdultGate>([&urls](const std::string& a) { urls.open(a); },
                                             steadySeconds, entropy());
  }
  const unsigned seed = options.seedGiven ? options.seed : entropy();

  HostLoop* loop = nullptr;
  std::unique_ptr<host::RecordedAds> recordedAds;
  // Wraps the ads service only when recording; the frame count reads 0 while no loop exists.
  if (recorder)
    recordedAds = std::make_unique<host::RecordedAds>(
        ads, *recorder, [&loop] { return loop ? loop->framesBeforeInput() : 0; });

  engine::Services services;
  services.audio = audio.get();  // null: the engine's silence
  services.ads = recordedAds ? static_cast<engine::Ads*>(recordedAds.get()) : &ads;
  services.urls = gate ? static_cast<engine::UrlOpener*>(gate.get()) : &urls;
  services.text = &measurer;
  services.settings = &store;
  // Runs after every service is set and before the engine is made, so a test can still replace any
  // of them.
  if (hooks.services) hooks.services(services);
  engine::Engine engine(services, options.assets);
  running = &engine;
  engine.setSimulateParticles(true);  // this host draws them
  engine.view().setFrameSize({float(window->width()), float(window->height())});

  // Seeding and the recorded copy of the store both come before the library starts, because the
  // game may draw numbers or change settings while launching.
  engine::seedGameRandom(seed);
  if (recorder) recorder->begin(seed, store);
  int status = kExitOk;
  minichores_library_start();
  engine::Application* app = engine::Application::instance();
  if (!app) {
    // Sets the status instead of returning, so the teardown at the end still runs.
    status = fail("the game library made no application object");
  } else if (!app->applicationDidFinishLaunching()) {
    status = fail("the game's launch failed");
  } else {
    host::FrameRenderer renderer(window->canvas(), fonts);
    HostLoop hostLoop({engine, *app, *window, renderer, ads, urls, gate.get(), recorder.get()});
    loop = &hostLoop;
    if (hooks.loop) hooks.loop(hostLoop);
    status = hostLoop.run(options.frames);
    if (hooks.ended) hooks.ended(engine);
    // An incomplete recording turns even a normal end of play into a failure.
    if (recorder && !recorder->finish(hostLoop.frames()))
      status = fail("cannot write the recording " + options.record);
    // hostLoop dies with this block, and the recorded ads could still ask for its frame count
    // during teardown.
    loop = nullptr;
  }
  // Scenes go first, while the application and the engine exist; then the application.
  engine.director().clear();
  minichores_library_stop();
  // The engine is destroyed before the ads that read this pointer, so their clock falls back to 0.
  running = nullptr;
  return status;
}

}  // namespace desktop
