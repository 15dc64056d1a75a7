/*
 * Plays a script of commands against the game and records what happens as trace lines. runHost
 * loads the expectations if there are any, builds a Host and calls run. That calls start for the
 * asset pack, stores and engine, then gives each line to playLine, which launches the game at the
 * first command other than set or get and passes the command to execute. A false return along this
 * path means stop playing, and status_ tells whether it was an error. Game time moves only through
 * frame, and ended_ records that the director has finished.
 */
#include "hosts/sim/host.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/random.h"
#include "engine/regular_file.h"
#include "engine/store_files.h"
#include "engine/store_report.h"
#include "game/app/game_application.h"
#include "game/app/picture_names.h"
#include "game/app/scene_names.h"
#include "hosts/sim/dump.h"
#include "hosts/sim/expect.h"

namespace sim {

namespace {

// Time advances by this fixed step, not by a clock, so a script gives the same frames on a slow or
// a fast machine. secondsText divides by the same 60, so the two must change together.
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kFinger = 0;  // the script plays with one finger

// A static inside a function is built on first use, so registration works even from another file's
// static initializer. It stays empty until something is registered, and callers test for that.
Screenshotter& screenshotter() {
  static Screenshotter registered;
  return registered;
}

FontMeasurerMaker& fontMeasurerMaker() {
  static FontMeasurerMaker registered;
  return registered;
}

// The first layer of a scene: the one that takes platform answers.
engine::Layer* layerOf(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (const auto& child : scene->children())
    if (child->kind() == engine::NodeKind::Layer) return static_cast<engine::Layer*>(child.get());
  return nullptr;
}

// A frame count as seconds in their shortest form, for messages ("30", "0.5").
std::string secondsText(long frames) {
  std::string out;
  appendJsonNumber(out, double(frames) / 60);
  return out;
}

}  // namespace

void setScreenshotter(Screenshotter s) {
  screenshotter() = std::move(s);
}

// The maker is looked up in start, so it has to be registered before then to have an effect.
void setFontMeasurerMaker(FontMeasurerMaker maker) {
  fontMeasurerMaker() = std::move(maker);
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class Host::TempFolder {
 public:
  bool create(std::string& error) {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "minichores-sim-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why it gets the string's own buffer
    // and why pattern holds the real name afterwards. The folder it makes is open to its owner
    // alone.
    if (!::mkdtemp(pattern.data())) {
      error = "cannot make a temporary folder in " + base.string();
      return false;
    }
    path_ = pattern;
    return true;
  }
  ~TempFolder() {
    std::error_code ec;
    // path_ is empty when create failed, so nothing is removed then. The error code form keeps a
    // failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

Host::Host(const Options& options, std::ostream& trace, std::ostream& err)
    : options_(options), scriptName_(scriptDisplayName(options)), err_(err), trace_(trace) {
  log_.setKeep(false);
  // The sink captures this, so the Host must stay at one address while calls can still be
  // recorded.
  log_.setSink([this](const engine::RecordedCall& call) { traceRecordedCall(trace_, call); });
}

Host::~Host() {
  if (engine_) {
    // Scenes go first, while the application and the engine still exist; then the application.
    engine_->director().clear();
    // Stopping is paired with the start in launch; a custom launch never sets gameStarted_, so the
    // library is left alone.
    if (gameStarted_) minichores_library_stop();
    engine_.reset();
  }
  // The trace is flushed after the engine is gone because its teardown can still record calls. The
  // stores close last, since the engine was given a pointer to gameStore_.
  trace_.flush();
  gameStore_.close();
  shellStore_.close();
}

bool Host::prepareData() {
  std::string folder = options_.data;
  std::string error;
  if (folder.empty()) {
    tempData_ = std::make_unique<TempFolder>();
    if (!tempData_->create(error)) {
      err_ << "minichores-sim: " << error << "\n";
      return false;
    }
    folder = tempData_->path();
  } else {
    // Owner-only, as the store wants its folder (missing parents too).
    if (!engine::store_files::ensureFolder(folder, error)) {
      err_ << "minichores-sim: cannot use the data folder " << folder << ": " << error << "\n";
      return false;
    }
  }
  // The game's connection, and the shell's own one on the same file.
  for (engine::SettingsStore* store : {&gameStore_, &shellStore_}) {
    switch (store->open(folder)) {
      case engine::SettingsStore::OpenResult::Opened:
        break;
      case engine::SettingsStore::OpenResult::Recovered:
        err_ << "minichores-sim: the settings store was damaged; it was kept as "
             << store->movedAsidePath() << " and a fresh store is used\n";
        break;
      case engine::SettingsStore::OpenResult::Failed:
        err_ << "minichores-sim: cannot open the settings store in " << folder << ": "
             << store->lastError() << "\n";
        return false;
    }
  }
  // Only the game's connection is observed. Writes by the script are traced by shellWrite as
  // "shell" events, which keeps the two sources apart in the trace.
  gameStore_.setObserver(&settingsObserver_);
  // The frame loop never waits long for the shell's lock: past it a write goes pending.
  gameStore_.setBusyTimeout(engine::SettingsStore::kFrameBusyMs);
  return true;
}

// Each false return sets status_ first, because run returns it unchanged. The engine is made last,
// as it needs the open store and the final asset root.
bool Host::start() {
  engine::seedGameRandom(options_.seed);
  // A wrong folder is a bad command line, not a game of zero-sized pictures.
  std::string assetRoot = options_.assets;
  const asset_pack::Check pack = asset_pack::check(options_.assets, pictureNames());
  switch (pack.verdict()) {
    case asset_pack::Check::Verdict::Complete:
      break;
    case asset_pack::Check::Verdict::NotAPack:
      // A folder named on the command line must be a pack, while a missing default one costs just
      // a warning and the run goes on.
      if (options_.assetsGiven) {
        err_ << "minichores-sim: " << asset_pack::refusal(pack, defaultAssetRoot()) << "\n";
        status_ = kExitBadInput;
        return false;
      }
      err_ << "minichores-sim: warning: no asset pack at " << options_.assets
           << "; pictures and sounds will be empty\n";
      break;
    case asset_pack::Check::Verdict::Incomplete: {
      for (const std::string& name : pack.missing)
        err_ << "minichores-sim: warning: " << options_.assets << " has no " << name
             << "; drawing a placeholder\n";
      std::string error;
      completedPack_ = std::make_unique<asset_pack::CompletedPack>();
      if (!completedPack_->make(pack, defaultAssetRoot(), error)) {
        err_ << "minichores-sim: " << error << "\n";
        status_ = kExitFailure;
        return false;
      }
      // The engine reads from the completed folder instead of the one in the options.
      // completedPack_ is a member so that it lasts beyond this function.
      assetRoot = completedPack_->folder();
      break;
    }
  }
  if (!prepareData()) {
    status_ = kExitFailure;
    return false;
  }
  engine::Services services;
  services.audio = &audio_;
  services.ads = &ads_;
  services.urls = &urls_;
  services.settings = &gameStore_;
  services.observer = &engineObserver_;
  if (options_.likeWindow) {
    if (fontMeasurerMaker()) {
      // services.text is a raw pointer, so the measurer is kept in a member; the destructor resets
      // the engine before members are destroyed.
      fontMeasurerMaker()(assetRoot).swap(fontMeasurer_);
      services.text = fontMeasurer_.get();
    } else {
      err_ << "minichores-sim: warning: no fonts in this build; labels keep approximate sizes\n";
    }
  }
  engine_ = std::make_unique<engine::Engine>(services, assetRoot);
  if (options_.likeWindow) engine_->setSimulateParticles(true);
  return true;
}

// Returns false whatever the status, so callers can report and stop in one return statement.
bool Host::fail(long lineNumber, const std::string& what, int status) {
  err_ << scriptName_ << ":" << lineNumber << ": " << what << "\n";
  status_ = status;
  return false;
}

bool Host::launch() {
  if (launched_) return true;
  // Set before the attempt, so a failed launch is not tried a second time.
  launched_ = true;
  const char* failure = nullptr;
  if (customLaunch_) {
    if (!customLaunch_(*engine_)) failure = "the launch failed";
  } else {
    minichores_library_start();
    gameStarted_ = true;
    engine::Application* app = engine::Application::instance();
    if (!app)
      failure = "the game library made no application object";
    else if (!app->applicationDidFinishLaunching())
      failure = "the game's launch handler reported a failure";
  }
  if (failure) {
    err_ << "minichores-sim: " << failure << "\n";
    status_ = kExitFailure;
    return false;
  }
  trace_.event("launch");
  // A game can end itself during launch. The script then stops, but status_ is left as it was,
  // since that is no failure.
  if (engine_->director().hasEnded()) ended_ = true;
  return !ended_;
}

bool Host::frame() {
  if (ended_) return false;
  // The number is raised before the engine runs, so events of the first frame carry 1, and events
  // of commands between frames carry the number of the last one run.
  trace_.setFrame(++frames_);
  engine_->frame(kFrameSeconds);
  if (engine_->director().hasEnded()) ended_ = true;
  return !ended_;
}

// Zero frames succeed at once; a game that ends on the way cuts the count short.
bool Host::runFrames(long n) {
  for (long i = 0; i < n; ++i)
    if (!frame()) return false;
  return true;
}

bool Host::needFinger(const Command& c, long lineNumber) {
  if (fingerDown_) return true;
  // Takes the command word for the message: "move 3 4" gives "move". Without a blank,
  // find_first_of returns npos and substr takes the whole text.
  std::string word = c.text.substr(0, c.text.find_first_of(" \t"));
  return fail(lineNumber, shownText(word) + " needs a finger down (use down X Y first)",
              kExitBadInput);
}

void Host::traceIgnored(const Command& c) {
  JsonWriter w = trace_.begin("ignored");
  w.field("what", c.text);
  trace_.emit(w);
}

void Host::traceValue(std::string_view ev, const std::string& key, const SettingValue& v) {
  JsonWriter w = trace_.begin(ev);
  w.field("key", key).field("type", typeName(v.type)).key("value");
  switch (v.type) {
    case engine::ValueType::Int:
      w.integer(v.i);
      break;
    case engine::ValueType::Float:
      w.number(v.f);
      break;
    case engine::ValueType::Bool:
      w.boolean(v.b);
      break;
  }
  trace_.emit(w);
}

bool Host::video(const Command& c) {
  engine::Layer* layer = layerOf(engine_->director().runningScene());
  // A missing scene, a missing layer and a layer that declines the answer are all traced as
  // ignored, and the script goes on.
  if (!layer || !layer->platformAnswer({{"test_response", c.word}})) traceIgnored(c);
  if (engine_->director().hasEnded()) ended_ = true;
  return !ended_;
}

bool Host::until(const Command& c, long lineNumber) {
  // A misspelt name would only wait out its whole timeout. The game's scenes are known; the test
  // scenes of a custom launch are not, so they are taken on trust.
  if (!customLaunch_) {
    const std::vector<std::string_view>& names = sceneNames();
    if (std::find(names.begin(), names.end(), c.word) == names.end()) {
      std::string known;
      for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
      return fail(lineNumber,
                  "until " + c.word + ": no scene has that name (scenes: " + known + ")",
                  kExitBadInput);
    }
  }
  auto arrived = [&] {
    engine::Scene* running = engine_->director().runningScene();
    return running && running->className() == c.word;
  };
  // The scene is tested before each frame, so one already running costs no frames. With a limit of
  // 60, arrival on the 60th frame still counts: the test at i = 60 comes before the timeout check.
  for (long i = 0; !arrived(); ++i) {
    if (i >= c.frames) {
      engine::Scene* running = engine_->director().runningScene();
      std::string now = running ? std::string(running->className()) : "none (a fade is under way)";
      return fail(lineNumber,
                  "until " + shownText(c.word) + ": still not the running scene after " +
                      secondsText(c.frames) + " s (running: " + now + ")",
                  kExitTimeout);
    }
    if (!frame()) return false;
  }
  return true;
}

bool Host::screenshot(const Command& c, long lineNumber) {
  const Screenshotter& shoot = screenshotter();
  // Without a registered screenshotter the command is traced as ignored, so the same script still
  // plays to its end.
  if (!shoot) {
    traceIgnored(c);
    return true;
  }
  std::filesystem::path path = std::filesystem::path(options_.screens) / c.word;
  std::error_code ec;
  // The file name may hold folders of its own. Folders that already exist are not an error here.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec)
    return fail(lineNumber,
                "cannot make the folder " + path.parent_path().string() + ": " + ec.message(),
                kExitFailure);
  std::string error;
  if (!shoot(*engine_, path.string(), error))
    return fail(lineNumber, "cannot write screenshot " + shownText(path.string()) + ": " + error,
                kExitFailure);
  JsonWriter w = trace_.begin("screenshot");
  // The name is traced as the script gave it, without the screens folder, so traces from different
  // output folders can be compared.
  w.field("file", c.word);
  trace_.emit(w);
  return true;
}

// Writes through the shell's own connection, apart from the game's. The setters' results are not
// read; a write that did not land shows up as pending and gets one more try below.
bool Host::shellWrite(const Command& c, long lineNumber) {
  switch (c.value.type) {
    case engine::ValueType::Int:
      shellStore_.setInt(c.word, c.value.i);
      break;
    case engine::ValueType::Float:
      shellStore_.setFloat(c.word, c.value.f);
      break;
    case engine::ValueType::Bool:
      shellStore_.setBool(c.word, c.value.b);
      break;
  }
  // The shell's write must land before play goes on, or the script's world is not the one
  // it describes.
  if (shellStore_.hasPending() && !shellStore_.retryPending())
    return fail(
        lineNumber,
        "the shell's write of " + c.word + " could not be stored: " + shellStore_.lastError(),
        kExitFailure);
  traceValue("shell", c.word, c.value);
  return true;
}

// Writes still pending are tried once more; any left are named and the exit says so.
void Host::settleStore() {
  std::vector<std::string> lost = engine::settleAtExit(gameStore_);
  if (lost.empty()) return;
  err_ << "minichores-sim: " << engine::pendingLostText(lost) << "\n";
  // An earlier error keeps its own exit status; lost writes change only a successful one.
  if (status_ == kExitOk) status_ = kExitFailure;
}

// False stops the script, either after a failure that set status_, or because the game ended or
// the script quit. Touches and keys go to the engine at once without running a frame, so time
// passes only in commands that run frames.
bool Host::execute(const Command& c, long lineNumber) {
  engine::Engine& e = *engine_;
  switch (c.op) {
    case Op::None:
      return true;
    case Op::Wait:
    case Op::Frames:
      return runFrames(c.frames);
    case Op::Down:
      e.touchBegan(kFinger, c.a);
      finger_ = c.a;
      fingerDown_ = true;
      return true;
    case Op::Move:
      if (!needFinger(c, lineNumber)) return false;
      e.touchMoved(kFinger, finger_ = c.a);
      return true;
    case Op::Up:
      if (!needFinger(c, lineNumber)) return false;
      // Without a point the finger lifts where it last was.
      if (c.hasPoint) finger_ = c.a;
      e.touchEnded(kFinger, finger_);
      fingerDown_ = false;
      return true;
    // Both move the finger along a straight line, one step a frame. Glide starts from the finger's
    // present place and leaves it down; drag presses at its first point and lifts at its second.
    case Op::Glide:
    case Op::Drag: {
      if (c.op == Op::Drag) {
        e.touchBegan(kFinger, finger_ = c.a);
        fingerDown_ = true;
      } else if (!needFinger(c, lineNumber)) {
        return false;
      }
      const engine::Vec2 from = finger_, to = c.op == Op::Drag ? c.b : c.a;
      if (c.frames == 0) e.touchMoved(kFinger, finger_ = to);  // no time: arrive at once
      // The frame runs before the move, so the game handles each new position in the next frame.
      // From x = 0 to 30 in 3 frames, k is 1/3, then 2/3, and the finger goes to about 10, about
      // 20 and exactly 30.
      for (long i = 1; i <= c.frames; ++i) {
        if (!frame()) return false;
        // Each step is placed on the line itself, so the last one lands exactly on the target.
        float k = float(double(i) / double(c.frames));
        finger_ = i == c.frames
                      ? to
                      : engine::Vec2{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
        e.touchMoved(kFinger, finger_);
      }
      if (c.op == Op::Drag) {
        e.touchEnded(kFinger, finger_);
        fingerDown_ = false;
      }
      return true;
    }
    case Op::Jiggle: {
      if (!needFinger(c, lineNumber)) return false;
      // Offsets are taken from this fixed point, so they do not add up. With x = 100 and a radius
      // of 4 the finger goes to 104, 96, 104, and so on, and a later glide starts from the last of
      // these.
      const engine::Vec2 rest = finger_;
      for (long i = 0; i < c.frames; ++i) {
        if (!frame()) return false;
        float dx = i % 2 == 0 ? c.radius : -c.radius;
        e.touchMoved(kFinger, finger_ = {rest.x + dx, rest.y});
      }
      return true;
    }
    case Op::Tap:
      e.touchBegan(kFinger, finger_ = c.a);
      fingerDown_ = true;
      // The finger is held for this many frames. With 0, press and release both reach the engine
      // between two frames.
      if (!runFrames(c.frames)) return false;
      e.touchEnded(kFinger, finger_);
      fingerDown_ = false;
      return true;
    case Op::Key:
      e.keyReleased(c.keyCode);
      return true;
    case Op::Background:
    case Op::Foreground: {
      engine::Application* app = engine::Application::instance();
      if (!app) {
        traceIgnored(c);
        return true;
      }
      if (c.op == Op::Background)
        app->applicationDidEnterBackground();
      else
        app->applicationWillEnterForeground();
      // The handlers run game code, which may end the director, so this is checked here as it is
      // after a frame.
      if (e.director().hasEnded()) ended_ = true;
      return !ended_;
    }
    case Op::Set:
      return shellWrite(c, lineNumber);
    case Op::Get: {
      // Copied for its type, which picks the getter; the value is then overwritten. A key that is
      // not stored reads as 0 or false rather than failing.
      SettingValue v = c.value;
      switch (v.type) {
        case engine::ValueType::Int:
          v.i = shellStore_.getInt(c.word, 0);
          break;
        case engine::ValueType::Float:
          v.f = shellStore_.getFloat(c.word, 0);
          break;
        case engine::ValueType::Bool:
          v.b = shellStore_.getBool(c.word, false);
          break;
      }
      traceValue("value", c.word, v);
      return true;
    }
    case Op::AdsReady:
      ads_.setReady(c.word, c.ready);
      return true;
    case Op::Video:
      return video(c);
    case Op::Until:
      return until(c, lineNumber);
    case Op::Dump: {
      JsonWriter w = trace_.begin("dump");
      addDumpFields(w, e.director());
      trace_.emit(w);
      return true;
    }
    case Op::Screenshot:
      return screenshot(c, lineNumber);
    case Op::Quit:
      // status_ is untouched, so quitting counts as a success unless something later fails.
      return false;
  }
  return true;
}

bool Host::playLine(std::string_view line, long lineNumber) {
  if (ended_) return false;
  Command c;
  std::string error;
  // Parsing comes before launch, so a malformed first line is reported without starting the game.
  if (!parseLine(line, c, error)) return fail(lineNumber, error, kExitBadInput);
  if (c.op == Op::None) return true;
  // set and get are the shell's before the app starts; anything else starts the game.
  if (c.op != Op::Set && c.op != Op::Get && !launched_ && !launch()) {
    trace_.flush();
    return false;
  }
  bool go_on = execute(c, lineNumber);
  // Flushing after each command lets a reader follow the trace as it grows, and brings out write
  // errors that buffering would hide from the check below.
  trace_.flush();
  if (trace_.failed()) {
    err_ << "minichores-sim: cannot write the trace\n";
    status_ = kExitFailure;
    return false;
  }
  return go_on;
}

int Host::run(std::istream& script) {
  // start is skipped when there is already an engine, so a caller may call it first.
  if (!engine_ && !start()) return status_;
  std::string line;
  long number = 0;
  for (ReadLine r; (r = readScriptLine(script, line)) != ReadLine::End;) {
    ++number;
    if (r == ReadLine::TooLong) {
      fail(number, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes",
           kExitBadInput);
      // Leaves the loop rather than returning, so pending writes are still settled and the trace
      // flushed after a bad line.
      break;
    }
    if (!playLine(line, number)) break;
  }
  if (script.bad()) {
    err_ << "minichores-sim: cannot read " << scriptName_ << "\n";
    if (status_ == kExitOk) status_ = kExitFailure;
  }
  // Done while the engine still exists; scenes are torn down later, in the destructor.
  settleStore();
  trace_.flush();
  return status_;
}

// Expectations are read in full before the Host is made, so a bad file is refused before any of
// the script is played.
int runHost(const Options& options, std::istream& script, std::ostream& trace, std::ostream& err) {
  ExpectChecker checker;
  bool checking = !options.expect.empty();
  if (checking) {
    // A FIFO or a folder in its place would block or fail the read: only a file is taken.
    std::string notFile;
    if (!engine::isReadableRegularFile(options.expect, notFile)) {
      err << "minichores-sim: cannot open the expectation file " << options.expect << " ("
          << notFile << ")\n";
      return kExitBadInput;
    }
    std::ifstream in(options.expect);
    if (!in) {
      err << "minichores-sim: cannot open the expectation file " << options.expect << "\n";
      return kExitBadInput;
    }
    std::string error;
    if (!checker.load(in, options.expect, error)) {
      err << error << "\n";
      return kExitBadInput;
    }
  }
  int status;
  {
    Host host(options, trace, err);
    // The listener holds a reference to checker, which is declared outside this block and so
    // outlives the host.
    if (checking) host.trace().setListener([&](std::string_view line) { checker.feed(line); });
    status = host.run(script);
  }  // the host's teardown may still write to the trace; the check sees that too
  if (checking && !checker.passed()) {
    err << checker.report() << "\n";
    // The report is printed in any case, but an exit status from the run itself is kept.
    if (status == kExitOk) status = kExitExpectation;
  }
  return status;
}

}  // namespace sim
