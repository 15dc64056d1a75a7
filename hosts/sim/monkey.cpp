/*
 * Plays seeded random events against the game through a Host and checks its rules after each one.
 * MonkeyRun::run() takes the next event, plays its script lines, then calls check(), observe() and
 * measureMemory(). The Host is replaced whenever the game has to be launched again, while the data
 * folder, the event generator and the summary figures carry on. The first broken rule ends the run
 * with the recent events and a command that replays them. A run that gets through prints a summary
 * and, if long enough, is judged on memory growth.
 */
#include "hosts/sim/monkey.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>

#include "engine/node.h"
#include "hosts/sim/host.h"
#include "hosts/sim/monkey_events.h"
#include "hosts/sim/monkey_rules.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, Clang through __has_feature. That test is nested
// because a preprocessor without __has_feature could not parse the call.
#define MINICHORES_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MINICHORES_MONKEY_ASAN 1
#endif
#endif

namespace sim {

namespace {

// Every mini-game is open from the start, so random play reaches all of them.
constexpr const char* kOpenEveryGame = "set HighestLevel int 5";
constexpr int kMinHighestLevel = 0, kMaxHighestLevel = 5;
constexpr std::size_t kRememberedEvents = 12;  // shown with a failure
constexpr double kMb = 1024.0 * 1024.0;

// A trace nobody reads: formatted and dropped.
class NullBuffer : public std::streambuf {
 protected:
  // not_eof() turns even an eof argument into another value, so the stream never sees a failure
  // and keeps accepting output.
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// One decimal in units of 1024 * 1024: 1572864 bytes read "1.5 MB". A negative growth keeps its
// minus sign.
std::string mb(long bytes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f MB", double(bytes) / kMb);
  return buf;
}

std::string stackText(const engine::Director& d) {
  std::string out;
  for (const auto& scene : d.stack()) {
    if (!out.empty()) out += ", ";
    out += scene->className();
  }
  return out.empty() ? "empty" : out;
}

// The layer's level-complete board is up (the mini-game was played to its end).
bool boardShown(const engine::Scene* scene) {
  if (!scene) return false;
  // Looks exactly two levels down, at the children of the scene's children; a board nested deeper
  // would not be found.
  for (const auto& layer : scene->children())
    for (const auto& child : layer->children())
      if (child->name() == "completeBoard" && child->visible()) return true;
  return false;
}

class MonkeyRun {
 public:
  MonkeyRun(const Options& options, const std::string& program, std::ostream& out,
            std::ostream& err)
      : options_(options), program_(program), out_(out), err_(err), events_(options.monkeySeed) {
    // Only this copy of the options changes. The game's seed follows the monkey's, so one number
    // fixes both the events and the game's own random choices.
    options_.seed = options.monkeySeed;
    options_.script = "monkey";  // host messages read "monkey:EVENT: ..."
    options_.expect.clear();
  }
  ~MonkeyRun() {
    // The host must go before its data folder is removed, and members would otherwise be destroyed
    // only after this body. The error_code overload keeps a failed removal from throwing out of
    // the destructor.
    host_.reset();
    std::error_code ec;
    if (!tempData_.empty()) std::filesystem::remove_all(tempData_, ec);
  }

  int run();

 private:
  bool prepare();
  bool startHost();
  bool relaunch();
  bool play(long event, const MonkeyEvent& e);
  std::string check();
  void observe();
  void measureMemory(long event);
  int fail(long event, const std::string& what);
  std::string replayLine(long event) const;
  void printSummary(double wallSeconds);

  Options options_;
  std::string program_;
  std::ostream& out_;
  std::ostream& err_;
  MonkeyEvents events_;
  NullBuffer nullBuffer_;
  std::ostream nullTrace_{&nullBuffer_};
  std::ofstream traceFile_;
  // Points at the discarding stream until prepare() opens a trace file.
  std::ostream* trace_ = &nullTrace_;
  std::string tempData_;
  std::unique_ptr<Host> host_;
  std::deque<std::string> recent_;
  std::string badWrite_;  // the first write of the game that broke the rules

  // Summary figures.
  long moves_[kMonkeyMoves] = {};
  std::map<std::string, long> eventsInScene_;
  long gameEnds_ = 0, stuckLoads_ = 0, boards_ = 0, frames_ = 0;
  std::size_t deepest_ = 0;
  long earlyRss_ = 0, lateRss_ = 0;

  // What the running scene is, and since when (engine frames of the current host).
  const engine::Scene* running_ = nullptr;
  long enteredAt_ = 0;
  bool boardUp_ = false;
};

bool MonkeyRun::prepare() {
  if (!options_.trace.empty()) {
    traceFile_.open(options_.trace, std::ios::binary | std::ios::trunc);
    if (!traceFile_) {
      err_ << "minichores-sim: cannot write the trace file " << options_.trace << "\n";
      return false;
    }
    trace_ = &traceFile_;
  }
  if (options_.data.empty()) {
    // One folder for the whole run: a relaunched game finds what the last one stored.
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "minichores-monkey-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern must be a writable string.
    if (!::mkdtemp(pattern.data())) {
      err_ << "minichores-sim: cannot make a temporary folder in " << base.string() << "\n";
      return false;
    }
    // A non-empty tempData_ marks the folder as the run's own: the destructor deletes it, while a
    // folder given with --data is left alone.
    tempData_ = options_.data = pattern;
  }
  return true;
}

bool MonkeyRun::startHost() {
  // A new host counts its frames from zero, so the old count is added to the total before the host
  // is destroyed.
  if (host_) frames_ += host_->engine().frames();
  host_.reset();  // the old game goes first: one application object at a time
  host_ = std::make_unique<Host>(options_, *trace_, err_);
  // A scene of the new game could reuse the address of an old one and look unchanged. Clearing the
  // pointer also makes run() report 0 frames in the scene until observe() has set enteredAt_ for
  // this host.
  running_ = nullptr;
  boardUp_ = false;
  // Every write the game makes is checked as it is traced; the first bad one fails the event.
  host_->trace().setListener([this](std::string_view line) {
    if (badWrite_.empty()) badWrite_ = checkGameWrite(line);
  });
  return host_->start();
}

bool MonkeyRun::relaunch() {
  // The store is the shell's to write before the app starts; then the game launches at once.
  return startHost() && host_->launch();
}

// Stops at the first line that returns false and drops the rest of the event; run() then works out
// whether the game ended or the host failed.
bool MonkeyRun::play(long event, const MonkeyEvent& e) {
  for (const std::string& line : e.lines)
    if (!host_->playLine(line, event)) return false;
  return true;
}

// Returns the first broken rule as text, or an empty string when all hold. Absent keys read as 0,
// which passes both the "coin" and the "HighestLevel" test.
std::string MonkeyRun::check() {
  engine::Engine& engine = host_->engine();
  // Recorded before the early returns, so the depth is noted even when a rule fails.
  deepest_ = std::max(deepest_, engine.director().stack().size());
  if (!badWrite_.empty()) return badWrite_;
  if (std::string what = checkScenes(engine.director()); !what.empty()) return what;
  const int coin = engine.settings().getInt("coin", 0);
  if (coin < 0) return "\"coin\" is negative: " + std::to_string(coin);
  const int highest = engine.settings().getInt("HighestLevel", 0);
  if (highest < kMinHighestLevel || highest > kMaxHighestLevel)
    return "\"HighestLevel\" is " + std::to_string(highest) + ", outside " +
           std::to_string(kMinHighestLevel) + ".." + std::to_string(kMaxHighestLevel);
  return {};
}

// Keeps the figures of the summary and the time spent in the running scene.
void MonkeyRun::observe() {
  const engine::Scene* running = host_->engine().director().runningScene();
  // During a fade the running scene may be null; that counts as a change too, so the time in a
  // scene starts again when one is running after it.
  if (running != running_) {
    running_ = running;
    enteredAt_ = host_->engine().frames();
  }
  bool up = boardShown(running);
  // Counts only the step from hidden to shown: a board that stays up over 50 events adds one.
  if (up && !boardUp_) ++boards_;
  boardUp_ = up;
}

void MonkeyRun::measureMemory(long event) {
  if (event == kMemoryEarlyEvent) earlyRss_ = residentBytes();
  if (event == kMemoryLateEvent) lateRss_ = residentBytes();
}

std::string MonkeyRun::replayLine(long event) const {
  std::string line = program_ + " --monkey " + std::to_string(options_.monkeySeed) + " --events " +
                     std::to_string(event);
  if (options_.assetsGiven) line += " --assets " + options_.assets;
  // An empty tempData_ means the caller supplied the store. Its contents at the start influenced
  // the run, so the replay needs them restored.
  if (tempData_.empty()) line += " --data " + options_.data + " (with the store as it was)";
  return line;
}

int MonkeyRun::fail(long event, const std::string& what) {
  err_ << "monkey: check failed at event " << event << " of seed " << options_.monkeySeed << ": "
       << what << "\n";
  if (!recent_.empty()) {
    err_ << "  the last events (script lines):\n";
    for (const std::string& e : recent_) err_ << "    " << e << "\n";
  }
  err_ << "  replay: " << replayLine(event) << "\n"
       << "  (add --trace FILE to see everything the game asked of its platform)\n";
  return kExitCheckFailed;
}

void MonkeyRun::printSummary(double wallSeconds) {
  // startHost() has added the frames of earlier hosts; this adds the last one. A second call would
  // count it twice.
  if (host_) frames_ += host_->engine().frames();
  // Whole seconds of the 60-frame clock: 3630 frames print as 60 s.
  out_ << "monkey seed " << options_.monkeySeed << ": " << options_.monkeyEvents << " events, "
       << frames_ << " frames (" << frames_ / 60 << " s of play) in " << wallSeconds
       << " s of wall time\n  moves:";
  for (int m = 0; m < kMonkeyMoves; ++m)
    if (moves_[m]) out_ << " " << moveName(MonkeyMove(m)) << " " << moves_[m] << ";";
  out_ << "\n  events per running scene:";
  for (const auto& [scene, n] : eventsInScene_) {
    char share[32];
    // 25 of 2000 events print as "1.25". With no events the map is empty, so there is no division
    // by zero.
    std::snprintf(share, sizeof share, "%.2f", 100.0 * double(n) / double(options_.monkeyEvents));
    out_ << " " << scene << " " << n << " (" << share << " %);";
  }
  out_ << "\n  level-complete boards reached: " << boards_ << "; the game ended itself "
       << gameEnds_ << " times; restarted from a loading scene that started nothing " << stuckLoads_
       << " times\n";
  // The "ok" is fixed text: run() returns at the first failed check and gets here only when none
  // failed.
  out_ << "  check after every event: the host answers, one scene runs (or one fade is under "
          "way), every write of the game within what its key holds, stack depth <= "
       << kMaxStackDepth << " (deepest " << deepest_ << "), \"coin\" >= 0, \"HighestLevel\" in "
       << kMinHighestLevel << ".." << kMaxHighestLevel << ": ok\n";
}

int MonkeyRun::run() {
  const auto began = std::chrono::steady_clock::now();
  if (!prepare()) return kExitBadInput;
  if (!startHost()) return host_->status();
  // A set command does not launch the game, so the value is stored before the first launch.
  // Relaunches need not repeat it because they keep the same data folder.
  if (!host_->playLine(kOpenEveryGame, 0)) return host_->status();
  for (long event = 1; event <= options_.monkeyEvents; ++event) {
    const long inScene = running_ ? host_->engine().frames() - enteredAt_ : 0;
    MonkeyEvent e = events_.next(host_->engine().director(), inScene);
    ++moves_[int(e.move)];
    // Read before the event is played, so the event counts for the scene it was aimed at, not the
    // one it leads to.
    const engine::Scene* running = host_->engine().director().runningScene();
    ++eventsInScene_[running ? std::string(running->className()) : std::string("(fade)")];
    std::string text;
    for (const std::string& line : e.lines) text += (text.empty() ? "" : "; ") + line;
    // Remembered before playing, so the event that fails is the last one listed.
    recent_.push_back(std::to_string(event) + ": " + (text.empty() ? "(relaunch)" : text));
    if (recent_.size() > kRememberedEvents) recent_.pop_front();

    if (e.move == MonkeyMove::Relaunch) {
      ++stuckLoads_;
      if (!relaunch()) return fail(event, "the relaunched game did not start");
    } else {
      bool answered = false;
      try {
        answered = play(event, e);
      } catch (const std::exception& x) {
        return fail(event, std::string("an exception escaped the game: ") + x.what());
      }
      // False covers both a game that ended and a host that gave up; an ok status together with an
      // ended director tells the first from the second.
      if (!answered) {
        // The exit confirmation's yes ends the game: the child starts the app again.
        if (host_->status() == kExitOk && host_->engine().director().hasEnded()) {
          ++gameEnds_;
          if (!relaunch()) return fail(event, "the relaunched game did not start");
        } else {
          return fail(event, "the host stopped with status " + std::to_string(host_->status()));
        }
      }
    }
    if (std::string what = check(); !what.empty()) return fail(event, what);
    observe();
    measureMemory(event);
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  printSummary(wall);
  // Shorter runs never reach the late measurement, so lateRss_ would still be 0 and the growth
  // meaningless.
  if (options_.monkeyEvents < kMemoryLateEvent) {
    out_ << "  check memory: not judged (it needs " << kMemoryLateEvent << " events)\n";
    return kExitOk;
  }
  const double growth = double(lateRss_ - earlyRss_) / kMb;
  out_ << "  check memory: " << mb(earlyRss_) << " resident after " << kMemoryEarlyEvent
       << " events, " << mb(lateRss_) << " after " << kMemoryLateEvent << " events: growth "
       << mb(lateRss_ - earlyRss_) << " (limit " << kMemoryGrowthLimitMb << " MB): ";
#ifdef MINICHORES_MONKEY_ASAN
  // AddressSanitizer keeps freed blocks in quarantine, so resident memory grows by design;
  // the leak checker at exit covers this build instead.
  out_ << "not judged under AddressSanitizer\n";
  (void)growth;
#else
  if (growth > kMemoryGrowthLimitMb) {
    out_ << "FAILED\n";
    return fail(kMemoryLateEvent, "resident memory grew by " + mb(lateRss_ - earlyRss_) +
                                      " between events " + std::to_string(kMemoryEarlyEvent) +
                                      " and " + std::to_string(kMemoryLateEvent));
  }
  out_ << "ok\n";
#endif
  return kExitOk;
}

}  // namespace

std::string checkScenes(const engine::Director& d) {
  if (d.stack().size() > kMaxStackDepth)
    return "the scene stack is " + std::to_string(d.stack().size()) + " deep (" + stackText(d) +
           "); no legitimate play goes deeper than " + std::to_string(kMaxStackDepth);
  // A missing running scene is allowed only while a fade is under way.
  auto fade = d.transition();
  if (!fade && !d.runningScene())
    return "no scene is running and no fade is under way (stack: " + stackText(d) + ")";
  // The small slack keeps rounding from failing a fade that has just run its full time.
  if (fade && fade->elapsed > fade->fade + 1e-6)
    return "the fade from " + std::string(fade->from) + " to " + std::string(fade->to) +
           " has run " + std::to_string(fade->elapsed) + " s of its " + std::to_string(fade->fade) +
           " s";
  return {};
}

// The first two numbers of statm are total and resident size in pages: 2560 resident pages of 4096
// bytes give 10485760. Returns 0 when the file cannot be read.
long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * ::sysconf(_SC_PAGESIZE);
}

int runMonkey(const Options& options, const std::string& program, std::ostream& out,
              std::ostream& err) {
  MonkeyRun run(options, program, out, err);
  return run.run();
}

}  // namespace sim
