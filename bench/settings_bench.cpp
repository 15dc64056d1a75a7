// Costs of the settings store beside raw SQLite on the same file (the floor), with the ratio:
// a read that hits no change (target: at most 2 us; the store's cache makes it cheaper than
// the floor's statement), the same read on the in-memory store (target: as fast as the file
// store's), a read right after another connection committed, a durable write that changes a
// value (median and 99th percentile), and the coin credit's tick with nothing to credit (cached
// reads) beside the transaction it used to open every tick. Set SETTINGS_BENCH_DIR to measure on
// another disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/settings_store.h"

namespace {

constexpr int kWriteSamples = 400;

// Nanoseconds per operation of each benchmark's last run, for the ratios printed at the end.
std::map<std::string, double>& figures() {
  static std::map<std::string, double> f;
  return f;
}

// Times the state's loop around op and keeps the figure under name.
template <class Op>
void timed(benchmark::State& state, const char* name, Op op) {
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) op();
  auto end = std::chrono::steady_clock::now();
  if (state.iterations() > 0)
    figures()[name] =
        std::chrono::duration<double, std::nano>(end - start).count() / double(state.iterations());
}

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

// The floor: the store's own table and pragmas through plain prepared statements.
class RawStore {
 public:
  explicit RawStore(const std::string& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) return;
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db_,
                 "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type "
                 "INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &select_,
                       nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO settings (key, type, value) VALUES (?1, 0, ?2) ON CONFLICT "
                       "(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert_, nullptr);
  }
  ~RawStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  bool ok() const { return select_ && upsert_; }
  int read(const char* key) {
    sqlite3_bind_text(select_, 1, key, -1, SQLITE_STATIC);
    int v = sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int(select_, 1) : 0;
    sqlite3_reset(select_);
    return v;
  }
  void write(const char* key, int value) {
    sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

// Opens the benchmark's store in its folder; a store that cannot be opened skips the benchmark.
bool openOrSkip(benchmark::State& state, engine::SettingsStore& store, const BenchFolder& folder) {
  if (store.open(folder.path()) != engine::SettingsStore::OpenResult::Failed) return true;
  state.SkipWithError(store.lastError().c_str());
  return false;
}

void BM_ReadUnchanged(benchmark::State& state) {
  BenchFolder folder;
  engine::SettingsStore store;
  if (!openOrSkip(state, store, folder)) return;
  store.setInt("coin", 42);
  timed(state, "read", [&] { benchmark::DoNotOptimize(store.getInt("coin")); });
}
BENCHMARK(BM_ReadUnchanged);

void BM_ReadUnchangedInMemory(benchmark::State& state) {
  engine::SettingsStore store;
  store.openInMemory();
  store.setInt("coin", 42);
  timed(state, "read in memory", [&] { benchmark::DoNotOptimize(store.getInt("coin")); });
}
BENCHMARK(BM_ReadUnchangedInMemory);

void BM_RawSqliteRead(benchmark::State& state) {
  BenchFolder folder;
  RawStore raw(folder.path() + "/settings.db");
  if (!raw.ok()) {
    state.SkipWithError("cannot open raw SQLite");
    return;
  }
  raw.write("coin", 42);
  timed(state, "raw read", [&] { benchmark::DoNotOptimize(raw.read("coin")); });
}
BENCHMARK(BM_RawSqliteRead);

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
template <class Write>
void durableWrites(benchmark::State& state, const char* name, const std::string& where,
                   Write write) {
  std::vector<double> micros;
  micros.reserve(kWriteSamples);
  int value = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    write(++value);
    auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  double median = micros[micros.size() / 2];
  double p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["median_us"] = median;
  state.counters["p99_us"] = p99;
  figures()[name] = median * 1000;
  std::printf("%s on %s: median %.1f us, p99 %.1f us over %zu writes\n", name, where.c_str(),
              median, p99, micros.size());
}

void BM_DurableWrite(benchmark::State& state) {
  BenchFolder folder;
  engine::SettingsStore store;
  if (!openOrSkip(state, store, folder)) return;
  durableWrites(state, "durable write", folder.path(), [&](int v) { store.setInt("coin", v); });
}
BENCHMARK(BM_DurableWrite)->Iterations(kWriteSamples)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteDurableWrite(benchmark::State& state) {
  BenchFolder folder;
  RawStore raw(folder.path() + "/settings.db");
  if (!raw.ok()) {
    state.SkipWithError("cannot open raw SQLite");
    return;
  }
  durableWrites(state, "raw durable write", folder.path(), [&](int v) { raw.write("coin", v); });
}
BENCHMARK(BM_RawSqliteDurableWrite)->Iterations(kWriteSamples)->Unit(benchmark::kMicrosecond);

// The coin credit's 0.2 s tick with "COINS" at 0: two cached reads now, against the write
// transaction (lock, two unchanged writes, commit) it opened before.
void BM_CoinCreditIdle(benchmark::State& state) {
  BenchFolder folder;
  engine::SettingsStore store;
  if (!openOrSkip(state, store, folder)) return;
  store.setInt("coin", 120);
  timed(state, "idle credit", [&] {
    benchmark::DoNotOptimize(store.getInt("COINS", 0) != 0 || store.getInt("coin", 0) < 0);
  });
}
BENCHMARK(BM_CoinCreditIdle);

void BM_CoinCreditAsTransaction(benchmark::State& state) {
  BenchFolder folder;
  engine::SettingsStore store;
  if (!openOrSkip(state, store, folder)) return;
  store.setInt("coin", 120);
  timed(state, "credit transaction", [&] {
    store.transaction([&store] {
      store.setInt("coin", store.getInt("coin", 0) + store.getInt("COINS", 0));
      store.setInt("COINS", 0);
    });
  });
}
BENCHMARK(BM_CoinCreditAsTransaction);

void printRatios() {
  auto& f = figures();
  auto row = [&f](const char* what, const char* mine, const char* floor) {
    if (!f.count(mine) || !f.count(floor) || f[floor] <= 0) return;
    std::printf("%-44s %10.1f ns  floor %10.1f ns  ratio %6.2f\n", what, f[mine], f[floor],
                f[mine] / f[floor]);
  };
  std::printf("\n%-44s %13s  %16s  %11s\n", "figure", "store", "floor", "");
  row("read, nothing changed (floor: raw SQLite)", "read", "raw read");
  row("in-memory read (floor: the file store's)", "read in memory", "read");
  row("durable write, median (floor: raw SQLite)", "durable write", "raw durable write");
  row("idle coin credit (against its old transaction)", "idle credit", "credit transaction");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printRatios();
  return 0;
}
