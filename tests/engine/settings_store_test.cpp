/*
 * Drives a settings store that keeps its values in a SQLite file, and judges the results from
 * outside as well as through the store itself. A second store, a raw SQLite connection or a child
 * process works on the same file, so a value that lived just in one object's memory would show up
 * as a mismatch. File tests run in their own temporary folders, and blocks end a store's life
 * early where the next step must read from disk. Tests with child processes open the parent's
 * store after the fork, because a SQLite connection must not be carried into a child. Trouble is
 * staged with held locks, killed writers and overwritten bytes.
 */
#include "engine/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/settings_child.h"
#include "tests/support/settings_temp_folder.h"
#include "tests/support/store_value_cases.h"

namespace {

using engine::SettingsStore;
using engine::ValueType;
using OpenResult = SettingsStore::OpenResult;
using settings_test::Child;
using settings_test::readBytes;
using settings_test::TempFolder;
using settings_test::writeBytes;
using namespace store_cases;

// NaN is unequal to itself, so a store that compared old and new values with == would take a
// repeated NaN for a change. The "NaN again" case below relies on this.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A second, raw connection to a store file: what the shell or a repair tool would see.
class RawDb {
 public:
  // Opens without the create flag, so a missing file leaves ok() false instead of putting an empty
  // database in its place.
  explicit RawDb(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      // SQLite usually hands out a handle even when opening fails, and it must still be closed;
      // closing a null handle does nothing.
      sqlite3_close(db_);
      db_ = nullptr;
    }
    // Statements on this connection wait up to 2 seconds for a lock held by a store before they
    // fail as busy.
    if (db_) sqlite3_busy_timeout(db_, 2000);
  }
  // Closing rolls back a transaction still open and drops its locks, which is how holder.reset()
  // in the recovery test frees a locked store.
  ~RawDb() { sqlite3_close(db_); }
  bool ok() const { return db_ != nullptr; }
  // Runs several statements separated by semicolons in order, stops at the first error and returns
  // SQLite's result code. Rows are discarded.
  int exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  }
  // First column of the first row as text ("" when there is none).
  std::string text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    // The tests run left to right, so a statement is stepped only if it compiled. An error, no row
    // and a NULL value all leave out empty.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // Finalizing also ends the read, so the connection does not hold on to an old snapshot between
    // calls. A null statement is accepted.
    sqlite3_finalize(st);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The mask drops the file type and keeps the permission, setuid, setgid and sticky bits, so the
// result compares directly with 0600 or 0700. If stat fails, the zeroed struct gives 0, which
// matches no mode expected here.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Names in folder that start with prefix.
std::vector<std::string> filesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// ---------------------------------------------------------------------------------------------
// Typed values

TEST(SettingsStoreValues, TypedRoundTripAndWrongTypeReadsDefault) {
  TempFolder folder;
  {
    // This store's life ends with the block, so the second check reads what reached the file and
    // not what this object remembers.
    SettingsStore store;
    ASSERT_EQ(store.open(folder.path()), OpenResult::Opened) << store.lastError();
    writeAndExpectTypedCases(store);
  }
  SettingsStore reopened;
  ASSERT_EQ(reopened.open(folder.path()), OpenResult::Opened) << reopened.lastError();
  expectTypedCasesKept(reopened, "after reopen");
}

// Rows another writer may have left; none of them may crash or read as a wrong value.
struct ForeignRow {
  // Spliced as it stands into the INSERT after the key, so it must be two valid SQL literals.
  const char* sql;  // type and value columns
  int asInt;
  float asFloat;
  bool asBool;  // read with default false
};

// The first number is the type tag: 0 reads as int, 1 as float, 2 as bool, and the other getters
// return their defaults. So "1, 2" gives 2.0 from getFloat although the literal is an integer,
// while getInt on the same row gives kDefaultInt.
const ForeignRow kForeignRows[] = {
    {"0, 5", 5, kDefaultFloat, false},
    {"0, 4294967296", kDefaultInt, kDefaultFloat, false},  // beyond 32 bits
    {"0, 'five'", kDefaultInt, kDefaultFloat, false},
    {"0, 1.5", kDefaultInt, kDefaultFloat, false},
    {"1, 2", kDefaultInt, 2.0f, false},
    {"1, 1e300", kDefaultInt, kDefaultFloat, false},  // beyond float range
    {"1, x'00'", kDefaultInt, kDefaultFloat, false},
    {"2, 1", kDefaultInt, kDefaultFloat, true},
    {"2, 'yes'", kDefaultInt, kDefaultFloat, false},
    {"9, 1", kDefaultInt, kDefaultFloat, false},  // unknown type
    {"'int', 1", kDefaultInt, kDefaultFloat, false},
};

TEST(SettingsStoreValues, ForeignRowsReadAsDefaults) {
  TempFolder folder;
  {
    // Creates the file and its settings table, both of which the raw connection needs for its
    // INSERTs.
    SettingsStore create;
    ASSERT_EQ(create.open(folder.path()), OpenResult::Opened);
  }
  RawDb raw(folder.at("settings.db"));
  ASSERT_TRUE(raw.ok());
  SettingsStore store;
  ASSERT_EQ(store.open(folder.path()), OpenResult::Opened);
  int n = 0;
  for (const ForeignRow& row : kForeignRows) {
    SCOPED_TRACE(row.sql);
    // Keys run k0, k1 and so on, so a row can neither clash with an earlier one nor be answered
    // from its value.
    std::string key = "k" + std::to_string(n++);
    // The row arrives while the store is already open, so the getters must also notice a commit
    // made by another connection.
    ASSERT_EQ(raw.exec("INSERT INTO settings VALUES ('" + key + "', " + row.sql + ")"), SQLITE_OK);
    EXPECT_EQ(store.getInt(key, kDefaultInt), row.asInt);
    EXPECT_TRUE(sameFloat(store.getFloat(key, kDefaultFloat), row.asFloat));
    EXPECT_EQ(store.getBool(key, false), row.asBool);
  }
}

TEST(SettingsStoreValues, KeysAreCaseSensitiveAndMustBePrintableAscii) {
  SettingsStore store;
  ASSERT_EQ(store.openInMemory(), OpenResult::Opened);
  expectKeyRule(store);
}

TEST(SettingsStoreValues, InMemoryStoresArePrivateAndClosedStoresAreInert) {
  expectInMemoryPrivateAndClosedInert();
}

// ---------------------------------------------------------------------------------------------
// The file

TEST(SettingsStoreFile, CreatesOwnerOnlyFolderAndFileInWalMode) {
  TempFolder base;
  // Neither level exists yet; open must create both, and the mode checks below cover the outer one
  // too.
  std::string folder = base.at("data/settings");
  SettingsStore store;
  ASSERT_EQ(store.open(folder), OpenResult::Opened) << store.lastError();
  store.setInt("level", 2);
  EXPECT_EQ(store.path(), folder + "/settings.db");
  EXPECT_EQ(modeOf(base.at("data")), 0700u);
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(store.path()), 0600u);
  // SQLite normally deletes the -wal file when the last connection closes, so it has to be checked
  // while the store is open and after a write.
  EXPECT_EQ(modeOf(store.path() + "-wal"), 0600u);
  RawDb raw(store.path());
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.text("SELECT value FROM settings WHERE key = 'level'"), "2");
}

struct SkipCase {
  const char* name;
  Write first, second;
  // Whether the second write must reach the disk; the first is made with no lock in its way.
  bool changes;
};

// Sameness goes by type and bit pattern, not by ==. Zero and negative zero compare equal yet count
// as a change, NaN after NaN does not, and int 1 to bool true changes the type alone.
const SkipCase kSkipCases[] = {
    {"same int", intW(5), intW(5), false},
    {"other int", intW(5), intW(6), true},
    {"same float", floatW(0.1f), floatW(0.1f), false},
    {"NaN again", floatW(kNaN), floatW(kNaN), false},
    {"zero to negative zero", floatW(0.0f), floatW(-0.0f), true},
    {"same bool", boolW(true), boolW(true), false},
    {"int 1 to bool true", intW(1), boolW(true), true},
    {"int 0 to float 0", intW(0), floatW(0), true},
};

// An unchanged write must not even take the write lock: with another connection holding it, the
// write returns at once without an error, where a real change waits and goes pending.
TEST(SettingsStoreFile, UnchangedWriteSkipsTheDisk) {
  TempFolder folder;
  for (const SkipCase& c : kSkipCases) {
    SCOPED_TRACE(c.name);
    SettingsStore store;
    ASSERT_EQ(store.open(folder.path()), OpenResult::Opened);
    // Keeps the cases that do change something short, since their second write waits out this
    // timeout in milliseconds.
    store.setBusyTimeout(20);
    // The folder is shared by the cases, so the case name serves as a key that no earlier case has
    // written.
    apply(store, c.name, c.first);
    RawDb other(store.path());
    // data_version moves when some other connection commits, and not for this connection's own
    // commits. Both readings must therefore come from the same connection to show whether the
    // store wrote.
    std::string version = other.text("PRAGMA data_version");
    // Takes the write lock at once instead of at the first write. In WAL mode readers carry on, so
    // the store can still look up the old value.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    apply(store, c.name, c.second);
    EXPECT_EQ(store.lastError().empty(), !c.changes) << store.lastError();
    EXPECT_EQ(store.hasPending(), c.changes);
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    // Also expected to be true when nothing was pending, as in the unchanged cases.
    EXPECT_TRUE(store.retryPending());
    EXPECT_EQ(other.text("PRAGMA data_version") != version, c.changes);
  }
}

// ---------------------------------------------------------------------------------------------
// Other connections and processes

TEST(SettingsStoreConcurrency, ReadsSeeWritesOfAnotherConnection) {
  TempFolder folder;
  SettingsStore game, shell;
  ASSERT_EQ(game.open(folder.path()), OpenResult::Opened);
  ASSERT_EQ(shell.open(folder.path()), OpenResult::Opened);
  for (int round = 1; round <= 3; ++round) {
    // Round 1 finds no key and reads 0, round 2 reads the 100 left by round 1. The read also gives
    // the store a value that the shell's next write makes stale.
    EXPECT_EQ(game.getInt("COINS"), (round - 1) * 100);  // cached now
    shell.setInt("COINS", round * 100);
    EXPECT_EQ(game.getInt("COINS"), round * 100);
    game.setInt("coin", round);  // an own write between the other's does not hide them
    shell.setBool("remove_ads", round % 2 == 1);
    EXPECT_EQ(game.getBool("remove_ads"), round % 2 == 1);
    EXPECT_EQ(shell.getInt("coin"), round);
  }
}

TEST(SettingsStoreConcurrency, TwoProcessesSeeEachOthersWrites) {
  TempFolder folder;
  constexpr int kRounds = 5;
  // The two sides take turns: the parent writes and sends the round, the child checks that value,
  // writes its own and answers. Exit status 1 means the store did not open, 2 a lost message or a
  // stale read.
  Child child([&](Child& self) {
    SettingsStore store;
    if (store.open(folder.path()) == OpenResult::Failed) return 1;
    for (int round = 1; round <= kRounds; ++round) {
      std::optional<int> heard = self.hear();
      if (!heard || store.getInt("fromParent") != *heard) return 2;
      store.setInt("fromChild", round * 10);
      // Halves such as 1.5 are exact in binary, so the parent can compare them for equality.
      store.setFloat("musicVolume", round + 0.5f);
      self.tell(round);
    }
    return 0;
  });
  SettingsStore store;  // opened only after the fork
  ASSERT_NE(store.open(folder.path()), OpenResult::Failed) << store.lastError();
  for (int round = 1; round <= kRounds; ++round) {
    EXPECT_EQ(store.getInt("fromChild"), (round - 1) * 10);
    store.setInt("fromParent", round);
    child.send(round);
    // The message is built only when the assertion fails, so wait() does not block a passing run
    // here.
    ASSERT_EQ(child.receive(), round) << "child saw a stale value, status " << child.wait();
    EXPECT_EQ(store.getInt("fromChild"), round * 10);
    EXPECT_EQ(store.getFloat("musicVolume"), round + 0.5f);
  }
  EXPECT_EQ(child.wait(), 0);
}

TEST(SettingsStoreConcurrency, ProcessesOpeningANewStoreAtOnceAllSucceed) {
  // The game and the platform shell may both open the store on a first run; switching a new
  // file to its journal mode must wait for the other, never fail or set the file aside.
  constexpr int kRounds = 20, kOpeners = 8;
  for (int round = 0; round < kRounds; ++round) {
    // A new folder per round makes the openers compete over creating the file, not merely over
    // opening it.
    TempFolder folder;
    // Every opener starts at the same moment.
    auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
    std::vector<std::unique_ptr<Child>> openers;
    for (int i = 0; i < kOpeners; ++i) {
      openers.push_back(std::make_unique<Child>([&](Child&) {
        // Spinning avoids the scattered wake-ups of a sleep. The time point is valid in the
        // children because the steady clock is shared by the processes of one machine.
        while (std::chrono::steady_clock::now() < start) {
        }
        SettingsStore store;
        OpenResult r = store.open(folder.path());
        // The offset of 10 keeps an unexpected open result apart from status 2, a failed
        // read-back. Recovered counts as a failure too, since it means that a healthy new file was
        // set aside.
        if (r != OpenResult::Opened) return 10 + int(r);
        store.setInt("opened", 1);
        return store.getInt("opened") == 1 ? 0 : 2;
      }));
    }
    for (auto& c : openers) EXPECT_EQ(c->wait(), 0) << "round " << round;
  }
}

TEST(SettingsStoreConcurrency, KilledWriterLosesNoReturnedWrite) {
  constexpr int kIterations = 30;
  constexpr int kMaxDelayUs = 25000;
  TempFolder folder;
  // The fixed seed repeats the same delays on each run, though where in the writer's work the kill
  // lands still varies.
  std::mt19937 rng(20240611);
  int reportedTotal = 0;
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    SCOPED_TRACE("iteration " + std::to_string(iteration));
    // Iterations share one file, so the prefix stops a value from an earlier round from standing
    // in for a lost one.
    std::string prefix = "it" + std::to_string(iteration) + "_";
    std::vector<int> reported;
    {
      Child writer([&](Child& self) {
        SettingsStore store;
        if (store.open(folder.path()) == OpenResult::Failed) return 1;
        for (int i = 0;; ++i) {
          store.setInt(prefix + std::to_string(i), i);
          store.setInt("last", i);
          // Told after both writes have returned, so a number that the parent receives stands for
          // two finished writes.
          self.tell(i);
        }
      });
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % kMaxDelayUs));
      writer.kill();
      // 128 plus the signal number, here 137, shows that the writer died by the kill and did not
      // leave early with status 1.
      EXPECT_EQ(writer.wait(), 128 + SIGKILL);
      while (std::optional<int> i = writer.receive()) reported.push_back(*i);
    }
    reportedTotal += static_cast<int>(reported.size());

    {
      RawDb raw(folder.at("settings.db"));
      ASSERT_TRUE(raw.ok());
      EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    }
    SettingsStore store;
    // Opened and not Recovered: a killed writer must not make the store take its file for damaged.
    ASSERT_EQ(store.open(folder.path()), OpenResult::Opened) << store.lastError();
    for (int i : reported) ASSERT_EQ(store.getInt(prefix + std::to_string(i), -1), i);
    // "last" is shared by all iterations, so without a report there is nothing to compare. The
    // value may exceed the last report: a writer killed after storing 8 but before telling it
    // leaves 8 on disk and 7 reported.
    if (!reported.empty()) {
      EXPECT_GE(store.getInt("last"), reported.back());
    }
  }
  EXPECT_GT(reportedTotal, 0) << "no writer ever got a write done; the test proved nothing";
}

// ---------------------------------------------------------------------------------------------
// Transactions

class SettingsStoreTransaction : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests may take both stores as
  // open. The second one sees just what the first has committed.
  void SetUp() override {
    ASSERT_EQ(store.open(folder.path()), OpenResult::Opened);
    ASSERT_EQ(other.open(folder.path()), OpenResult::Opened);
  }
  // Declared before the stores and so destroyed after them, which keeps the folder in place while
  // they close.
  TempFolder folder;
  SettingsStore store, other;
};

TEST_F(SettingsStoreTransaction, ThrowRollsBackAndRethrows) {
  store.setInt("coin", 1);
  EXPECT_THROW(store.transaction([&] {
    store.setInt("coin", 2);
    store.setBool("flag", true);
    EXPECT_EQ(store.getInt("coin"), 2);  // a read inside sees the transaction's own write
    throw std::runtime_error("boom");
  }),
               std::runtime_error);
  // Asking the same store as well as the other one checks that its own view went back to 1, and
  // not just the file.
  EXPECT_EQ(store.getInt("coin"), 1);
  EXPECT_FALSE(store.getBool("flag"));
  EXPECT_EQ(other.getInt("coin"), 1);
  store.setInt("coin", 3);  // the store goes on working
  EXPECT_EQ(other.getInt("coin"), 3);
}

TEST_F(SettingsStoreTransaction, NestedCallsJoinTheOuterCommit) {
  store.transaction([&] {
    store.setInt("a", 1);
    store.transaction([&] { store.setInt("b", 2); });
    // The default of -1 differs from the values written, so it proves that the key is still absent
    // for the other connection.
    EXPECT_EQ(other.getInt("a", -1), -1) << "committed before the outer transaction ended";
    EXPECT_EQ(other.getInt("b", -1), -1) << "the nested call committed on its own";
  });
  EXPECT_EQ(other.getInt("a"), 1);
  EXPECT_EQ(other.getInt("b"), 2);
}

TEST_F(SettingsStoreTransaction, ThrowingNestedCallUndoesOnlyItsOwnWrites) {
  store.transaction([&] {
    store.setInt("kept", 1);
    // The exception is caught inside the outer body, so the outer transaction never sees it and
    // goes on to commit "kept".
    EXPECT_THROW(store.transaction([&] {
      store.setInt("undone", 2);
      throw std::runtime_error("inner");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.getInt("undone", -1), -1);
  });
  EXPECT_EQ(other.getInt("kept"), 1);
  EXPECT_EQ(other.getInt("undone", -1), -1);
}

// A lock held past the busy timeout: the write and the transaction go pending, reads see them,
// and the retry replays the transaction on what the disk holds then, so the holder's own
// change in between is kept, not written over.
TEST_F(SettingsStoreTransaction, HeldWriteLockLeavesWritesPendingUntilTheRetryReplaysThem) {
  store.setInt("coin", 5);
  store.setBusyTimeout(20);
  RawDb holder(store.path());
  ASSERT_EQ(holder.exec("BEGIN IMMEDIATE"), SQLITE_OK);
  auto started = std::chrono::steady_clock::now();
  store.setInt("level", 3);
  // The body runs again inside retryPending, so it holds a pointer by value and reads the coin
  // afresh each time. The first run sees 5 and gives 25; the replay sees 100 and gives 120.
  store.transaction([s = &store] {
    s->setInt("coin", s->getInt("coin") + 20);
    s->setInt("DAY", 1);
  });
  store.setInt("ARRVAL", 1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1))
      << "a held lock blocked the caller for the old 5 s timeout";
  EXPECT_TRUE(store.hasPending());
  EXPECT_FALSE(store.lastError().empty());
  // Keys come in the order they were first written, with those set inside the transaction in their
  // place between the single writes.
  EXPECT_EQ(store.pendingKeys(), (std::vector<std::string>{"level", "coin", "DAY", "ARRVAL"}));
  EXPECT_EQ(store.getInt("coin"), 25) << "reads must see the pending credit";
  EXPECT_EQ(store.getInt("level"), 3);
  EXPECT_EQ(other.getInt("coin"), 5) << "nothing reached the disk while the lock was held";
  // A failed retry must keep the pending writes, because the later one still has to deliver them.
  EXPECT_FALSE(store.retryPending()) << "still locked";
  // Part of the transaction the holder began before the store's writes, so it changes the coin
  // underneath the pending credit.
  ASSERT_EQ(holder.exec("UPDATE settings SET value = 100 WHERE key = 'coin'"), SQLITE_OK);
  ASSERT_EQ(holder.exec("COMMIT"), SQLITE_OK);
  EXPECT_TRUE(store.retryPending());
  EXPECT_FALSE(store.hasPending());
  EXPECT_EQ(other.getInt("coin"), 120) << "the holder's 100 plus the replayed credit";
  EXPECT_EQ(other.getInt("level"), 3);
  EXPECT_EQ(store.getInt("coin"), 120);
}

TEST_F(SettingsStoreTransaction, ConcurrentShellIncrementsLoseNoCoin) {
  constexpr int kIncrements = 150;
  other.close();
  store.close();  // no connection may cross the fork
  Child shell([&](Child& self) {
    SettingsStore s;
    if (s.open(folder.path()) == OpenResult::Failed) return 1;
    // Waits for the parent's signal, so the increments do not run out before the parent has opened
    // its store.
    if (!self.hear()) return 2;
    for (int k = 0; k < kIncrements; ++k) {
      // Read and write must share a transaction. Otherwise the shell could read 4, the game could
      // credit those 4 and reset to 0, and the shell would then write 5, counting four coins
      // twice.
      s.transaction([&] { s.setInt("COINS", s.getInt("COINS") + 1); });
      // Both sides pause between transactions: back to back, SQLite's busy backoff would let
      // one side starve the other and the two would hardly overlap.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
  });
  ASSERT_EQ(store.open(folder.path()), OpenResult::Opened);
  // Moves the whole of COINS into coin in one transaction, so the sum of the two stays the same
  // and only the shell's increments raise it.
  auto credit = [&] {
    int credited = 0;
    store.transaction([&] {
      credited = store.getInt("COINS");
      store.setInt("coin", store.getInt("coin") + credited);
      store.setInt("COINS", 0);
    });
    return credited;
  };
  shell.send(1);
  int creditsWhileRunning = 0;
  while (!shell.finished()) {
    // The comparison adds 1 for a pass that moved coins and 0 for an empty one, so this counts
    // passes, not coins.
    creditsWhileRunning += credit() > 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the game credits on a timer
  }
  EXPECT_EQ(shell.wait(), 0);
  // Picks up increments committed after the loop's last credit.
  credit();
  EXPECT_EQ(store.getInt("coin") + store.getInt("COINS"), kIncrements);
  EXPECT_GT(creditsWhileRunning, 0) << "the two writers never overlapped";
}

// ---------------------------------------------------------------------------------------------
// Damaged and unavailable stores

struct DamageCase {
  const char* name;
  std::string bytes;    // the whole file, or written over a real store at offset
  long offset;          // -1: replace the file
  bool withGarbageWal;  // a companion journal that must travel with it
};

// The generator starts from the same seed on each call, so a failing case can be repeated with
// identical bytes.
std::string randomBytes(size_t n) {
  std::mt19937 rng(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// file + ".damaged-" + unix time in seconds (no "-N": each case has its own folder).
bool isDamagedName(const std::string& moved, const std::string& file) {
  std::string prefix = file + ".damaged-";
  if (moved.rfind(prefix, 0) != 0) return false;
  std::string stamp = moved.substr(prefix.size());
  // Unix time in seconds has had ten digits since 2001. A suffix such as "-1" fails the digit
  // test.
  return stamp.size() >= 10 && stamp.find_first_not_of("0123456789") == std::string::npos;
}

// The last case leaves the first 4096 bytes alone, SQLite's header included, so the file still
// begins like a database and the damage lies further in.
const DamageCase kDamageCases[] = {
    {"text", "this is not a settings store\n", -1, true},
    {"seven bytes", "garbage", -1, false},
    {"random page", randomBytes(4096), -1, false},
    {"overwritten table page", std::string(4096, '\xff'), 4096, true},
};

TEST(SettingsStoreRecovery, DamagedFileIsSetAsideWithItsBytesAndAFreshStoreWorks) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::string file = folder.at("settings.db");
    if (c.offset >= 0) {
      SettingsStore seed;
      ASSERT_EQ(seed.open(folder.path()), OpenResult::Opened);
      seed.transaction([&] {
        // Enough rows to grow the file past byte 8192, where the overwritten stretch ends; the
        // size assertion below guards this.
        for (int i = 0; i < 400; ++i) seed.setInt("key" + std::to_string(i), i);
      });
      // Closing the last connection folds the WAL into the main file, so the bytes read next hold
      // the rows.
      seed.close();
      std::string bytes = readBytes(file);
      ASSERT_GE(bytes.size(), c.offset + c.bytes.size());
      writeBytes(file, bytes.replace(c.offset, c.bytes.size(), c.bytes));
    } else {
      writeBytes(file, c.bytes);
    }
    std::string original = readBytes(file);
    std::string wal = "not a journal either";
    // Written after the seed store has closed. Left behind, this journal would lie beside the
    // fresh database under the name SQLite looks for.
    if (c.withGarbageWal) writeBytes(file + "-wal", wal);

    SettingsStore store;
    ASSERT_EQ(store.open(folder.path()), OpenResult::Recovered) << store.lastError();
    EXPECT_TRUE(store.isOpen());
    EXPECT_FALSE(store.lastError().empty()) << "the host needs something to log";
    EXPECT_TRUE(isDamagedName(store.movedAsidePath(), file)) << store.movedAsidePath();
    EXPECT_EQ(readBytes(store.movedAsidePath()), original);
    if (c.withGarbageWal) {
      EXPECT_EQ(readBytes(store.movedAsidePath() + "-wal"), wal);
    }
    // A key from the seeded store must be gone: the replacement starts empty and does not salvage
    // rows.
    EXPECT_EQ(store.getInt("key7", -1), -1);
    store.setInt("coin", 9);
    store.close();

    SettingsStore again;
    ASSERT_EQ(again.open(folder.path()), OpenResult::Opened) << again.lastError();
    EXPECT_EQ(again.getInt("coin"), 9);
    EXPECT_EQ(readBytes(store.movedAsidePath()), original);
  }
}

TEST(SettingsStoreRecovery, RepeatedDamageKeepsEveryOldFile) {
  TempFolder folder;
  std::string file = folder.at("settings.db");
  std::vector<std::string> moved;
  for (int n = 0; n < 3; ++n) {
    writeBytes(file, "damage number " + std::to_string(n));
    SettingsStore store;
    ASSERT_EQ(store.open(folder.path()), OpenResult::Recovered);
    moved.push_back(store.movedAsidePath());
  }
  // The rounds can fall within one second, where the time stamp alone would give equal names, and
  // a later file must not replace an earlier one.
  EXPECT_EQ(filesStartingWith(folder.path(), "settings.db.damaged-").size(), 3u);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(readBytes(moved[n]), "damage number " + std::to_string(n));
}

// Every file under folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& folder) {
  // Folders are entered with a marker in place of bytes, so a folder created or removed shows up
  // as a difference too.
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    files[e.path().string()] = e.is_regular_file() ? readBytes(e.path().string()) : "<folder>";
  return files;
}

struct UnavailableCase {
  const char* name;
  // Arranges the trouble and returns the folder to open; a lock is held through `holder`.
  std::function<std::string(TempFolder&, std::unique_ptr<RawDb>& holder)> arrange;
  bool revokeAccess;  // chmod 000 the folder (no effect for root, so skipped there)
};

// Returns its argument so that a case can seed and name the folder in one expression. The 4 is
// what the reopened store must still hold.
std::string seedStore(const std::string& folder) {
  SettingsStore seed;
  seed.open(folder);
  seed.setInt("coin", 4);
  return folder;
}

// None of these says that the contents are bad, so open must answer Failed and leave the file
// where it is, unlike the damaged cases above.
const UnavailableCase kUnavailableCases[] = {
    {"parent is a regular file",
     [](TempFolder& t, std::unique_ptr<RawDb>&) {
       writeBytes(t.at("plain"), "a file, not a folder");
       return t.at("plain/store");
     },
     false},
    {"folder is a regular file",
     [](TempFolder& t, std::unique_ptr<RawDb>&) {
       writeBytes(t.at("plain"), "a file, not a folder");
       return t.at("plain");
     },
     false},
    {"store name is a folder",
     [](TempFolder& t, std::unique_ptr<RawDb>&) {
       std::filesystem::create_directory(t.at("settings.db"));
       return t.path();
     },
     false},
    {"exclusively locked by another connection",
     [](TempFolder& t, std::unique_ptr<RawDb>& holder) {
       seedStore(t.path());
       holder = std::make_unique<RawDb>(t.at("settings.db"));
       // In WAL mode BEGIN EXCLUSIVE alone still admits readers; the exclusive locking mode is
       // what shuts other connections out, and the SELECT makes the connection actually use the
       // file.
       holder->exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM settings;");
       return t.path();
     },
     false},
    {"folder without permissions",
     [](TempFolder& t, std::unique_ptr<RawDb>&) { return seedStore(t.at("locked")); }, true},
};

TEST(SettingsStoreRecovery, UnavailableStoreFailsAndTouchesNothing) {
  for (const UnavailableCase& c : kUnavailableCases) {
    if (c.revokeAccess && geteuid() == 0) continue;
    SCOPED_TRACE(c.name);
    TempFolder t;
    std::unique_ptr<RawDb> holder;
    std::string folder = c.arrange(t, holder);
    // Taken before access is revoked, because the folder cannot be listed afterwards.
    auto before = snapshot(t.path());
    if (c.revokeAccess) chmod(folder.c_str(), 0);

    SettingsStore store;
    // Set before open, so that it also limits the wait on the exclusively locked file.
    store.setBusyTimeout(100);
    EXPECT_EQ(store.open(folder), OpenResult::Failed);
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_TRUE(store.movedAsidePath().empty());
    store.setInt("coin", 7);
    EXPECT_EQ(store.getInt("coin", -1), -1);
    // On a store that is not open, a transaction must neither crash nor leave anything behind; the
    // snapshot comparison covers the latter.
    store.transaction([&] { store.setInt("coin", store.getInt("coin") + 1); });

    // Access comes back before the second snapshot, which has to read the folder again.
    if (c.revokeAccess) chmod(folder.c_str(), 0700);
    EXPECT_EQ(snapshot(t.path()), before);
    // Drops the exclusive lock, if there is one, so that the next store can open the file.
    holder.reset();
    // True for the two seeded cases; in the others no regular file stands at that path.
    if (std::filesystem::is_regular_file(folder + "/settings.db")) {
      SettingsStore later;
      ASSERT_EQ(later.open(folder), OpenResult::Opened) << later.lastError();
      EXPECT_EQ(later.getInt("coin"), 4);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Observer

struct Heard {
  std::string key;
  ValueType type;
  std::string value;
  bool operator==(const Heard&) const = default;
};

class Recorder : public engine::SettingsObserver {
 public:
  void settingWritten(std::string_view key, ValueType type, std::string_view value) override {
    // The views own nothing, so the text is copied for the comparison made after the calls have
    // returned.
    heard.push_back({std::string(key), type, std::string(value)});
  }
  std::vector<Heard> heard;
};

struct ObserverCase {
  Write write;
  const char* text;
};

// Floats appear as the shortest decimal that reads back as the same float: 0.1 and not
// 0.100000001, 5 without a point. The smallest int is written as a subtraction because 2147483648
// does not fit an int literal.
const ObserverCase kObserverCases[] = {
    {intW(-2147483647 - 1), "-2147483648"},
    {intW(100), "100"},
    {intW(100), "100"},  // unchanged, still heard
    {boolW(true), "true"},
    {boolW(false), "false"},
    {floatW(0.1f), "0.1"},
    {floatW(5.0f), "5"},
    {floatW(-0.0f), "-0"},
    {floatW(std::numeric_limits<float>::denorm_min()), "1e-45"},
    {floatW(std::numeric_limits<float>::max()), "3.4028235e+38"},
    {floatW(1.0f / 3), "0.33333334"},
};

TEST(SettingsStoreObserver, HearsEveryWriteCallWithItsText) {
  // The second store is never opened, yet its observer must hear the same calls: notification does
  // not depend on the value being stored.
  SettingsStore open, closed;
  ASSERT_EQ(open.openInMemory(), OpenResult::Opened);
  for (SettingsStore* store : {&open, &closed}) {
    SCOPED_TRACE(store->isOpen() ? "open store" : "closed store");
    Recorder recorder;
    store->setObserver(&recorder);
    std::vector<Heard> expected;
    for (const ObserverCase& c : kObserverCases) {
      apply(*store, "key", c.write);
      expected.push_back({"key", c.write.type, c.text});
    }
    EXPECT_EQ(recorder.heard, expected);
    // The recorder dies at the end of this pass while the store lives on, so it must be detached
    // first. The write that follows checks that nothing more is heard.
    store->setObserver(nullptr);
    store->setInt("key", 1);
    EXPECT_EQ(recorder.heard.size(), expected.size());
  }
}

}  // namespace
