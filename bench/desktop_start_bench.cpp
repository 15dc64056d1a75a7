// The desktop host's start-up to its first frame shown (--frames 1: the store opened, the game
// launched, the home scene drawn and presented), beside its floor measured in the same run: a bare
// SDL window with a renderer, cleared and presented once (goal: within 1.3x). Both run on a
// private Xvfb display when Xvfb is on the path, else on SDL's offscreen video driver. Counters:
// median wall ms of each (the floor's as floor_ms), ratio and both peaks in MB.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "process_run.h"

namespace {

using bench_process::median;

// A private X server for the benchmark's life; empty display when none could be started.
class Display {
 public:
  Display() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", fd,  "-nolisten",
                                     "tcp",           "-screen",    "0", "1280x1024x24"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (access(argv[0], X_OK) == 0) {
      pid_ = fork();
      if (pid_ == 0) {
        close(fds[0]);
        execv(argv[0], argv.data());
        _exit(127);
      }
    }
    close(fds[1]);
    char number[16] = {};
    const ssize_t n = pid_ > 0 ? read(fds[0], number, sizeof number - 1) : 0;
    close(fds[0]);
    if (n > 0) name_ = ":" + std::string(number, std::size_t(n - (number[n - 1] == '\n')));
  }
  ~Display() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

void BM_FirstFrameVsBareWindow(benchmark::State& state) {
  static Display display;
  const std::vector<std::string> env = bench_process::environmentWith(
      display.name().empty() ? std::vector<std::string>{"SDL_VIDEODRIVER=offscreen"}
                             : std::vector<std::string>{"DISPLAY=" + display.name()});
  bench_process::TempFolder folder;
  std::vector<double> host, floor, hostPeak, floorPeak;
  bool ok = true;
  int run = 0;
  for (auto _ : state) {
    const bench_process::Run a =
        bench_process::run({MINICHORES_DESKTOP_BINARY, "--data", folder / std::to_string(run++),
                            "--size", "508x870", "--frames", "1"},
                           env);
    const bench_process::Run b = bench_process::run({MINICHORES_BARE_WINDOW_BINARY}, env);
    ok = ok && a.ok && b.ok;
    state.SetIterationTime(a.seconds);
    host.push_back(a.seconds), floor.push_back(b.seconds);
    hostPeak.push_back(a.peakMb), floorPeak.push_back(b.peakMb);
  }
  if (!ok) state.SkipWithError("a window did not start");
  state.SetLabel(display.name().empty() ? "offscreen" : "Xvfb " + display.name());
  state.counters["ms"] = median(host) * 1000;
  state.counters["floor_ms"] = median(floor) * 1000;
  state.counters["ratio"] = median(host) / median(floor);
  state.counters["peak_mb"] = median(hostPeak);
  state.counters["floor_peak_mb"] = median(floorPeak);
}

}  // namespace

BENCHMARK(BM_FirstFrameVsBareWindow)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
