// Costs of the settings store on a real file: a read that hits no change (target: at most 2 us),
// a read right after another connection committed, and a durable write that changes a value
// (median and 99th percentile printed). Set SETTINGS_BENCH_DIR to measure on another disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/settings_store.h"

namespace {

constexpr int kWriteSamples = 400;

// A fresh folder for one benchmark, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("SETTINGS_BENCH_DIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/settings-bench-XXXXXX";
    char* made = mkdtemp(pattern.data());
    if (made) path_ = made;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_ReadUnchanged(benchmark::State& state) {
  BenchFolder folder;
  engine::SettingsStore store;
  if (store.open(folder.path()) == engine::SettingsStore::OpenResult::Failed) {
    state.SkipWithError(store.lastError().c_str());
    return;
  }
  store.setInt("coin", 42);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("coin"));
}
BENCHMARK(BM_ReadUnchanged);

void BM_ReadUnchangedInMemory(benchmark::State& state) {
  engine::SettingsStore store;
  store.openInMemory();
  store.setInt("coin", 42);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("coin"));
}
BENCHMARK(BM_ReadUnchangedInMemory);

// Each read follows a commit by a second connection, so the cache is dropped and refilled.
void BM_ReadAfterOtherWriter(benchmark::State& state) {
  BenchFolder folder;
  engine::SettingsStore store, shell;
  if (store.open(folder.path()) == engine::SettingsStore::OpenResult::Failed ||
      shell.open(folder.path()) == engine::SettingsStore::OpenResult::Failed) {
    state.SkipWithError("cannot open the store");
    return;
  }
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    shell.setInt("COINS", ++value);
    state.ResumeTiming();
    if (store.getInt("COINS") != value) state.SkipWithError("read missed the other writer");
  }
}
BENCHMARK(BM_ReadAfterOtherWriter)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Durable writes that change the value; every write is timed on its own for the percentiles.
void BM_DurableWrite(benchmark::State& state) {
  BenchFolder folder;
  engine::SettingsStore store;
  if (store.open(folder.path()) == engine::SettingsStore::OpenResult::Failed) {
    state.SkipWithError(store.lastError().c_str());
    return;
  }
  std::vector<double> micros;
  micros.reserve(kWriteSamples);
  int value = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    store.setInt("coin", ++value);
    auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  double median = micros[micros.size() / 2];
  double p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["median_us"] = median;
  state.counters["p99_us"] = p99;
  std::printf("durable write on %s: median %.1f us, p99 %.1f us over %zu writes\n",
              folder.path().c_str(), median, p99, micros.size());
}
BENCHMARK(BM_DurableWrite)->Iterations(kWriteSamples)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
