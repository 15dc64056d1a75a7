// Disk faults at every write position of the full play-through: the Nth write of the store
// files fails (disk full, once or for a run of writes), the Nth sync fails (I/O error), or the
// write lock stays busy for a while from the Nth request on. Once the fault clears, the store
// must hold exactly what a run without faults leaves, the game must have played exactly as
// without faults (its reads saw the pending values), and the host must have said so on
// standard error and in the trace. A fault that never clears must end in exit status 1 with
// the lost keys named.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/sim/host.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/settings_temp_folder.h"

namespace {

using settings_test::TempFolder;

constexpr int kShards = 6;  // each kind of fault is spread over this many tests, run in parallel

std::string playThrough() {
  std::ifstream in(std::string(MINICHORES_SOURCE_DIR) + "/scenarios/full_playthrough.sim");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int status = -1;
  std::string trace, err;
  std::string rows;  // the store's table as a raw connection reads it afterwards
  fault_vfs::Counts counts;
};

std::string storeRows(const std::string& folder) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2((folder + "/settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM settings ORDER BY key", -1, &st,
                           nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c)
          out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) + " ";
        out += "\n";
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out.empty() ? "<no store>" : out;
}

// The play-through on a fresh store, with plan armed once the host has opened its store.
Outcome play(const fault_vfs::Plan& plan) {
  fault_vfs::install();
  TempFolder folder;
  sim::Options options;
  options.data = folder.path();
  options.assets = MINICHORES_TEST_ASSETS;
  Outcome o;
  std::ostringstream trace, err;
  {
    std::istringstream script(playThrough());
    sim::Host host(options, trace, err);
    fault_vfs::arm({});
    if (!host.start()) return o;
    fault_vfs::arm(plan);
    o.status = host.run(script);
    o.counts = fault_vfs::counts();
  }
  fault_vfs::arm({});
  o.trace = trace.str();
  o.err = err.str();
  o.rows = storeRows(folder.path());
  return o;
}

// The trace without its store events: what the game did.
std::string withoutStoreEvents(const std::string& trace, int& storeEvents) {
  std::istringstream in(trace);
  std::string line, out;
  storeEvents = 0;
  while (std::getline(in, line)) {
    if (line.find("\"ev\":\"store\"") != std::string::npos) {
      ++storeEvents;
      continue;
    }
    out += line + "\n";
  }
  return out;
}

const Outcome& reference() {
  static const Outcome r = play({});
  return r;
}

enum class Fault { FullOnce, FullRun, SyncError, Busy };

struct Case {
  Fault fault;
  const char* name;
};

fault_vfs::Plan planFor(Fault f, long at) {
  fault_vfs::Plan p;
  switch (f) {
    case Fault::FullOnce:
      p.failWrite = at;
      break;
    case Fault::FullRun:  // the disk stays full for a while: many frames of failed retries
      p.failWrite = at;
      p.failCount = 30;
      break;
    case Fault::SyncError:
      p.failSync = at;
      p.syncError = SQLITE_IOERR_FSYNC;
      break;
    case Fault::Busy:  // another connection's lock, held for 60 ms (several frames' waits)
      p.busyLock = at;
      p.busyMs = 60;
      break;
  }
  return p;
}

long positions(Fault f) {
  const fault_vfs::Counts& c = reference().counts;
  return f == Fault::SyncError ? c.syncs : f == Fault::Busy ? c.writeLocks : c.writes;
}

class StoreFaults : public ::testing::TestWithParam<std::tuple<Case, int>> {};

TEST_P(StoreFaults, NoValueIsLostAndPlayIsUnchanged) {
  const auto& [c, shard] = GetParam();
  const Outcome& ref = reference();
  ASSERT_EQ(ref.status, 0) << ref.err;
  int refStoreEvents = 0;
  const std::string refPlay = withoutStoreEvents(ref.trace, refStoreEvents);
  ASSERT_EQ(refStoreEvents, 0);
  const long n = positions(c.fault);
  ASSERT_GT(n, 20) << "the play-through wrote less than expected; the test proves little";
  long hitGameWrites = 0;
  for (long at = 1 + shard; at <= n; at += kShards) {
    SCOPED_TRACE(std::string(c.name) + " at position " + std::to_string(at));
    Outcome o = play(planFor(c.fault, at));
    ASSERT_GT(o.counts.failed, 0) << "the fault never fired";
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.rows, ref.rows) << "the store differs from a run without faults";
    int storeEvents = 0;
    EXPECT_EQ(withoutStoreEvents(o.trace, storeEvents), refPlay)
        << "the game played differently: its reads did not see what it had written";
    if (storeEvents > 0) {
      ++hitGameWrites;
      EXPECT_NE(o.trace.find("\"op\":\"failed\""), std::string::npos);
      EXPECT_NE(o.trace.find("\"op\":\"recovered\""), std::string::npos);
      EXPECT_NE(o.err.find("cannot store"), std::string::npos) << o.err;
      EXPECT_NE(o.err.find("every pending write is stored now"), std::string::npos) << o.err;
    }
  }
  // Busy and full faults land on game writes; a sync error may hit a checkpoint instead.
  if (c.fault != Fault::SyncError) {
    EXPECT_GT(hitGameWrites, 0);
  }
  std::printf("%s shard %d: faults at %ld positions, %ld of them held a game write pending\n",
              c.name, shard, (n - shard + kShards - 1) / kShards, hitGameWrites);
}

const Case kCases[] = {
    {Fault::FullOnce, "full_once"},
    {Fault::FullRun, "full_for_30_writes"},
    {Fault::SyncError, "sync_error"},
    {Fault::Busy, "busy_60ms"},
};

INSTANTIATE_TEST_SUITE_P(EveryPosition, StoreFaults,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Range(0, kShards)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) + "_" +
                                  std::to_string(std::get<1>(param.param));
                         });

// A disk that stays full from the Nth write on: the game plays on (reads see its writes), and
// the host ends with status 1, naming the writes that never landed.
TEST(StoreFaultsForever, FullDiskToTheEndExitsOneAndNamesTheLostKeys) {
  const long n = reference().counts.writes;
  for (long at : {1L, n / 3, n / 2, n - 1}) {
    SCOPED_TRACE("full from write " + std::to_string(at));
    fault_vfs::Plan p;
    p.failWrite = at;
    p.failCount = -1;
    Outcome o = play(p);
    int storeEvents = 0;
    std::string played = withoutStoreEvents(o.trace, storeEvents);
    if (storeEvents == 0) continue;  // only the closing checkpoint failed: nothing was pending
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("lost at exit"), std::string::npos) << o.err;
    EXPECT_EQ(o.trace.find("\"op\":\"recovered\""), std::string::npos);
    // Up to the shell's reads at the end (they see the disk), the game played as without faults.
    int refEvents = 0;
    const std::string refPlayed = withoutStoreEvents(reference().trace, refEvents);
    EXPECT_TRUE(played.substr(0, played.find("\"ev\":\"value\"")) ==
                refPlayed.substr(0, refPlayed.find("\"ev\":\"value\"")))
        << "the game played differently before the shell's reads at the end";
  }
}

}  // namespace
