// The headless host: runs the game library on the fixed 1/60 s clock, plays a scenario script
// and writes the trace of everything the game asks of its platform.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/recording.h"
#include "engine/settings_store.h"
#include "hosts/common/asset_pack.h"
#include "hosts/sim/options.h"
#include "hosts/sim/script.h"
#include "hosts/sim/trace.h"
#include "hosts/sim/trace_observers.h"

namespace sim {

// Exit statuses of the host.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;      // the store, the game's launch or an output failed
inline constexpr int kExitBadInput = 2;     // bad command line or script line
inline constexpr int kExitTimeout = 3;      // an until ran out of time
inline constexpr int kExitExpectation = 4;  // --expect: an expectation was not met

// Draws the current frame into a PNG file; false with error set when it cannot.
using Screenshotter =
    std::function<bool(engine::Engine& engine, const std::string& path, std::string& error)>;
// Registered by a host build that has a renderer; without one, screenshot is ignored.
void setScreenshotter(Screenshotter screenshotter);
// Makes the label measure of a window from an asset folder, for --like-window; registered with
// the screenshotter.
using FontMeasurerMaker =
    std::function<std::unique_ptr<engine::TextMeasurer>(const std::string& assetRoot)>;
void setFontMeasurerMaker(FontMeasurerMaker maker);

// Plays a whole script with the given options; returns the exit status.
int runHost(const Options& options, std::istream& script, std::ostream& trace, std::ostream& err);

class Host {
 public:
  Host(const Options& options, std::ostream& trace, std::ostream& err);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Seeds the generator, opens the store and creates the engine; false when that fails.
  bool start();
  // Plays the script to its end or until play stops; returns the exit status.
  int run(std::istream& script);
  // Plays one script line; false when play stops here (see status()).
  bool playLine(std::string_view line, long lineNumber);
  // Starts the game (library start hook, launch handler); done once, by the first command other
  // than set and get.
  bool launch();
  // One frame of the fixed clock; false once the game has ended.
  bool frame();
  // Replaces the game's launch with fn (tests and benchmarks that play scenes of their own);
  // fn runs the first scene and returns false on failure. Set it before the first command.
  void setLaunch(std::function<bool(engine::Engine&)> fn) { customLaunch_ = std::move(fn); }

  engine::Engine& engine() { return *engine_; }
  Trace& trace() { return trace_; }
  bool launched() const { return launched_; }
  int status() const { return status_; }

 private:
  class TempFolder;
  bool prepareData();
  bool fail(long lineNumber, const std::string& what, int status);
  bool execute(const Command& c, long lineNumber);
  bool runFrames(long n);
  bool needFinger(const Command& c, long lineNumber);
  void traceIgnored(const Command& c);
  void traceValue(std::string_view ev, const std::string& key, const SettingValue& v);
  bool screenshot(const Command& c, long lineNumber);
  bool until(const Command& c, long lineNumber);
  bool video(const Command& c);
  bool shellWrite(const Command& c, long lineNumber);
  void settleStore();

  Options options_;
  std::string scriptName_;
  std::ostream& err_;
  Trace trace_;
  std::unique_ptr<TempFolder> tempData_;  // removed after everything below is gone
  std::unique_ptr<asset_pack::CompletedPack> completedPack_;  // an incomplete --assets, filled in
  engine::SettingsStore gameStore_;
  engine::SettingsStore shellStore_;  // the platform shell's own connection
  TraceSettingsObserver settingsObserver_{trace_, err_};
  engine::CallLog log_;
  engine::RecordingAudio audio_{log_};
  engine::RecordingAds ads_{log_};
  engine::RecordingUrls urls_{log_};
  TraceEngineObserver engineObserver_{trace_};
  std::unique_ptr<engine::TextMeasurer> fontMeasurer_;  // --like-window
  std::unique_ptr<engine::Engine> engine_;
  long frames_ = 0;
  std::function<bool(engine::Engine&)> customLaunch_;
  bool launched_ = false;
  bool gameStarted_ = false;  // the library start hook ran, so its stop hook runs at the end
  bool ended_ = false;
  bool fingerDown_ = false;
  engine::Vec2 finger_{};
  int status_ = kExitOk;
};

}  // namespace sim
