// The headless host as a whole process, start-up and dynamic loading included, each figure beside
// its floor measured in the same run:
// - start-up (an empty script: the game launched, then ended) against a program that links the
//   same store libraries and does nothing (goal: within 2x);
// - the demo with its 36 screenshots against the same play without them (goal: within 5x, peak
//   memory under 25 MB);
// - the full play-through's peak memory (goal: under 8 MB).
// Counters: median wall ms of each command (the floor's as floor_ms), ratio, peak_mb.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  double seconds = 0;
  double peakMb = 0;
  bool ok = false;
};

// Runs a command with its output discarded; wall time and the child's peak memory.
Run runCommand(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  Run r;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      r.peakMb = double(usage.ru_maxrss) / 1024.0;
    }
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&io);
  return r;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A fresh temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "sim-process-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The headless host playing script on a fresh store, screenshots into the folder.
std::vector<std::string> sim(const TempFolder& folder, const std::string& script, int run) {
  const std::string data = folder / ("data" + std::to_string(run));
  fs::create_directories(data);
  return {MINICHORES_SIM_BINARY, "--data", data, "--screens", folder / "screens", script};
}

// A copy of a script without its screenshot lines.
std::string withoutScreenshots(const TempFolder& folder, const std::string& script) {
  std::ifstream in(script);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("screenshot", 0) != 0) out << line << "\n";
  const std::string path = folder / "no-screenshots.sim";
  std::ofstream(path) << out.str();
  return path;
}

// Runs command and floor in turn every iteration (pairs keep the ratio fair on a busy machine).
// floor gives the floor's command for a run number (null: no floor).
using Floor = std::function<std::vector<std::string>(int run)>;
void compare(benchmark::State& state, const TempFolder& folder, const std::string& script,
             const Floor& floor) {
  std::vector<double> times, floors, peaks;
  int run = 0;
  bool ok = true;
  for (auto _ : state) {
    const Run a = runCommand(sim(folder, script, run));
    const Run b = floor ? runCommand(floor(run)) : Run{};
    ++run;
    ok = ok && a.ok && (!floor || b.ok);
    state.SetIterationTime(a.seconds);
    times.push_back(a.seconds);
    floors.push_back(b.seconds);
    peaks.push_back(a.peakMb);
  }
  if (!ok) state.SkipWithError("a command failed");
  state.counters["ms"] = median(times) * 1000;
  state.counters["peak_mb"] = *std::max_element(peaks.begin(), peaks.end());
  if (floor) {
    state.counters["floor_ms"] = median(floors) * 1000;
    state.counters["ratio"] = median(times) / median(floors);
  }
}

void BM_StartupVsStoreLibraries(benchmark::State& state) {
  TempFolder folder;
  const std::string empty = folder / "empty.sim";
  std::ofstream(empty) << "";
  compare(state, folder, empty, [](int) {
    return std::vector<std::string>{MINICHORES_STORE_FLOOR_BINARY};
  });
}

void BM_DemoScreenshotsVsWithout(benchmark::State& state) {
  TempFolder folder;
  const std::string demo = std::string(MINICHORES_SOURCE_DIR) + "/scenarios/demo.sim";
  const std::string plain = withoutScreenshots(folder, demo);
  compare(state, folder, demo, [&](int run) { return sim(folder, plain, 1000 + run); });
}

void BM_FullPlaythroughPeak(benchmark::State& state) {
  TempFolder folder;
  compare(state, folder, std::string(MINICHORES_SOURCE_DIR) + "/scenarios/full_playthrough.sim",
          nullptr);
}

}  // namespace

BENCHMARK(BM_StartupVsStoreLibraries)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoScreenshotsVsWithout)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPlaythroughPeak)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
