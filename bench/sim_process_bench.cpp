// The headless host as a whole process, start-up and dynamic loading included, each figure beside
// its floor measured in the same run:
// - start-up (an empty script: the game launched on its existing store, then ended) against a
//   program that links the same store libraries and does nothing (goal: within 2x); the first
//   start, which also makes the store, beside the same floor;
// - the demo with its 36 screenshots against the same play without them (goal: within 5x, peak
//   memory under 25 MB);
// - the full play-through's peak memory (goal: under 8 MB).
// Counters: median wall ms of each command (the floor's as floor_ms), ratio, peak_mb.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "process_run.h"

namespace {

using bench_process::median;
using bench_process::Run;
using bench_process::TempFolder;

Run runCommand(const std::vector<std::string>& args) {
  static const std::vector<std::string> env = bench_process::environmentWith({});
  return bench_process::run(args, env);
}

// The headless host playing script on a fresh store (run < 0: on the one kept store), screenshots
// into the folder.
std::vector<std::string> sim(const TempFolder& folder, const std::string& script, int run) {
  const std::string data = folder / (run < 0 ? std::string("kept") : "data" + std::to_string(run));
  std::filesystem::create_directories(data);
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
             const Floor& floor, bool freshStore = true) {
  std::vector<double> times, floors, peaks;
  int run = 0;
  bool ok = true;
  for (auto _ : state) {
    const Run a = runCommand(sim(folder, script, freshStore ? run : -1));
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

// The start of an installed game: its store is there already (the first start below also makes
// it, which is the store's own cost: a dozen synced writes).
void startup(benchmark::State& state, bool freshStore) {
  TempFolder folder;
  const std::string empty = folder / "empty.sim";
  std::ofstream(empty) << "";
  if (!freshStore) runCommand(sim(folder, empty, -1));
  compare(
      state, folder, empty,
      [](int) { return std::vector<std::string>{MINICHORES_STORE_FLOOR_BINARY}; }, freshStore);
}

void BM_StartupVsStoreLibraries(benchmark::State& state) {
  startup(state, false);
}

void BM_FirstStartVsStoreLibraries(benchmark::State& state) {
  startup(state, true);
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

BENCHMARK(BM_StartupVsStoreLibraries)
    ->UseManualTime()
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstStartVsStoreLibraries)
    ->UseManualTime()
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoScreenshotsVsWithout)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPlaythroughPeak)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
