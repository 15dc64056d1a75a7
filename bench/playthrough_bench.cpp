// The whole game played through in the headless host: scenarios/full_playthrough.sim (from a
// fresh installation: home, daily bonus, age, selection and all five mini-games to their boards,
// over five minutes of play) run in-process with the trace discarded, each iteration on a new
// store. Goals: under 1 second of wall time per play-through and under 50 MB peak memory.
// MINICHORES_PLAYTHROUGH names another script.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "hosts/sim/host.h"

namespace {

constexpr double kGoalSeconds = 1.0;
constexpr double kGoalPeakMb = 50.0;

// Discards the trace, counting its lines (one event a line).
class CountingNullBuffer final : public std::streambuf {
 public:
  long lines = 0;

 protected:
  int overflow(int c) override {
    if (c == '\n') ++lines;
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) lines += s[i] == '\n';
    return n;
  }
};

std::string scriptPath() {
  if (const char* path = std::getenv("MINICHORES_PLAYTHROUGH")) return path;
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "scenarios" /
          "full_playthrough.sim")
      .string();
}

double peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_FullPlaythrough(benchmark::State& state) {
  std::ifstream file(scriptPath());
  if (!file) {
    state.SkipWithError(("cannot read " + scriptPath()).c_str());
    return;
  }
  const std::string script((std::istreambuf_iterator<char>(file)), {});
  sim::Options options;  // no --data: every play-through starts from a fresh installation
  options.script = scriptPath();
  long events = 0;
  for (auto _ : state) {
    CountingNullBuffer nothing;
    std::ostream trace(&nothing);
    std::ostringstream err;
    std::istringstream in(script);
    int status = sim::runHost(options, in, trace, err);
    if (status != sim::kExitOk) {
      state.SkipWithError(("the play-through stopped: " + err.str()).c_str());
      return;
    }
    events = nothing.lines;
  }
  state.counters["trace_events"] = double(events);
  state.counters["peak_memory_mb"] = peakResidentMb();
  state.counters["goal_seconds"] = kGoalSeconds;
  state.counters["goal_peak_memory_mb"] = kGoalPeakMb;
}
BENCHMARK(BM_FullPlaythrough)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
