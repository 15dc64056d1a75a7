// The game's own writes survive a process killed at any moment: a child runs the coin credit,
// purchases in the mini coin store and daily bonus claims in a loop and is SIGKILLed at random;
// each time the reopened store passes SQLite's integrity check, holds every write that had
// returned, and has neither lost nor made a coin. And a shell writing "COINS" while the game
// credits them never loses a coin.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/settings_store.h"
#include "game/app/level_registry.h"
#include "game/frame/mini_game.h"
#include "game/frame/mini_store.h"
#include "game/frame/scene_daily_bonus.h"
#include "tests/support/settings_child.h"
#include "tests/support/settings_temp_folder.h"

namespace {

using engine::SettingsStore;
using OpenResult = SettingsStore::OpenResult;
using settings_test::Child;
using settings_test::TempFolder;

constexpr int kCarLevel = 0;     // the car cleanup: a coin-store scene with the 36 wardrobe keys
constexpr int kShellCredit = 3;  // coins the test's shell adds to "COINS" at a time
constexpr int kOwnedAbove = 9;   // an item is owned once its stored value is greater than this
// The daily bonus: coins of days 1..7.
constexpr int kDayReward[Scene_DailyBonus::kDays] = {20, 40, 80, 160, 320, 640, 1280};

// What the child tells the parent, as pairs of ints (kind, value).
enum Report : int {
  kLedger = 1,  // the ledger as it stands after a completed step
  kIntent = 2,  // the ledger the step about to run leaves once it has returned
  kBought = 3,  // a purchase returned: the item's key index (row * 4 + entry - 1)
};

// Every coin the store has seen: the balance, the pending credit and the prices in the items.
// The game's credit and purchases move coins between these; only the shell's credit and the
// daily bonus add to it, and nothing takes from it.
int ledger(SettingsStore& s) {
  int total = s.getInt("coin", 0) + s.getInt("COINS", 0);
  for (std::string_view row : frame::kWardrobeRows)
    for (int entry = 1; entry <= frame::kItemsPerRow - frame::kFirstLockedItem + 1; ++entry)
      total += s.getInt(frame::MiniStore::key(row, entry), 0);
  return total;
}

std::string itemKeyOf(int index) {
  return frame::MiniStore::key(frame::kWardrobeRows[index / 4], index % 4 + 1);
}

// A raw second connection, as a repair tool would open the file.
std::string integrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  std::string out = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// The first layer of the running scene.
template <class L>
L* runningLayer(engine::Engine& e) {
  engine::Scene* s = e.director().runningScene();
  if (!s) return nullptr;
  for (const auto& child : s->children())
    if (auto* l = dynamic_cast<L*>(child.get())) return l;
  return nullptr;
}

// The child: the game with its store scene, writing through its own paths until it is killed.
int playAndWrite(Child& self, const std::string& folder, unsigned seed) {
  SettingsStore store, shell;  // the game's connection, and the shell's
  if (store.open(folder) == OpenResult::Failed || shell.open(folder) == OpenResult::Failed)
    return 1;
  engine::Services services;
  services.settings = &store;
  engine::Engine e(services, MINICHORES_TEST_ASSETS);
  SceneFactory car = miniGameFactory(kCarLevel);
  if (!car) return 2;
  e.director().runWithScene(car());
  auto* game = runningLayer<frame::MiniGame>(e);
  frame::MiniStore* shop = game ? game->miniStore() : nullptr;
  if (!shop) return 3;
  auto report = [&](Report kind, int value) {
    self.tell(kind);
    self.tell(value);
  };
  std::mt19937 rng(seed);
  report(kLedger, ledger(store));
  for (;;) {
    const int now = ledger(store);
    const unsigned pick = rng() % 100;
    if (pick < 40) {  // the shell credits coins, as after a watched video
      report(kIntent, now + kShellCredit);
      shell.transaction([&] { shell.setInt("COINS", shell.getInt("COINS", 0) + kShellCredit); });
    } else if (pick < 75) {  // the game's 0.2 s credit
      report(kIntent, now);
      shop->coinCollect();
    } else if (pick < 95) {  // a purchase of an item not owned yet
      const int index = int(rng() % 24);
      const int category = index / 4 + 1, item = index % 4 + frame::kFirstLockedItem;
      report(kIntent, now);
      if (shop->offer(category, item)) {
        shop->buyCoin(shop->buyButton);
        if (shop->owned(category, item)) report(kBought, index);
      }
    } else {  // a daily bonus claim on a board of its own
      const int day = store.getInt("DAY", 0);
      report(kIntent, now + (day >= 0 && day < Scene_DailyBonus::kDays ? kDayReward[day] : 0));
      auto board = Scene_DailyBonus::createScene();
      for (const auto& child : board->children())
        if (auto* bonus = dynamic_cast<Scene_DailyBonus*>(child.get()))
          bonus->menuCloseCallback(bonus->collect());
    }
    report(kLedger, ledger(store));
  }
}

TEST(GameStoreCrash, KilledMidPlayKeepsEveryReturnedWriteAndEveryCoin) {
  if (!miniGameFactory(kCarLevel)) GTEST_SKIP() << "the car cleanup is not built yet";
  constexpr int kRounds = 30;
  constexpr int kMaxRunMs = 60;
  TempFolder folder;
  std::mt19937 rng(20240611);
  int stepsDone = 0, purchases = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::pair<int, int>> reports;
    {
      const unsigned seed = rng();
      Child child([&](Child& self) { return playAndWrite(self, folder.path(), seed); });
      // Kill it once it plays: a while after its first report, at a random moment.
      std::optional<int> kind = child.receive(), value = child.receive();
      ASSERT_TRUE(kind && value) << "the child did not start (status " << child.wait() << ")";
      reports.push_back({*kind, *value});
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % (kMaxRunMs * 1000)));
      child.kill();
      EXPECT_EQ(child.wait(), 128 + SIGKILL);
      for (;;) {
        kind = child.receive();
        value = child.receive();
        if (!kind || !value) break;  // a pair cut off by the kill says nothing
        reports.push_back({*kind, *value});
      }
    }
    ASSERT_EQ(integrityCheck(folder.at("settings.db")), "ok");

    SettingsStore store;
    ASSERT_EQ(store.open(folder.path()), OpenResult::Opened) << store.lastError();
    constexpr int kNone = -1;  // ledgers are never negative
    int done = kNone, intent = kNone;
    for (auto [kind, value] : reports) {
      if (kind == kLedger) {
        done = value, intent = kNone;
        ++stepsDone;
      }
      if (kind == kIntent) intent = value;
      if (kind == kBought) {
        ++purchases;
        EXPECT_GT(store.getInt(itemKeyOf(value), 0), kOwnedAbove)
            << itemKeyOf(value) << " was bought, but the store lost it";
      }
    }
    // The last step that returned, or the one under way when the kill came, and nothing else:
    // a step half kept would have lost or made coins.
    const int now = ledger(store);
    ASSERT_NE(done, kNone);
    if (now != done) {
      EXPECT_EQ(now, intent) << "coins after the kill: " << now
                             << "; after the last step that returned: " << done
                             << "; the step under way would leave " << intent
                             << " (-1: none was under way)";
    }
    EXPECT_GE(store.getInt("coin", 0), 0);
  }
  EXPECT_GT(stepsDone, kRounds * 2) << "the child hardly ever got a step done";
  EXPECT_GT(purchases, 0) << "no purchase ever returned; the test proved little";
  RecordProperty("steps_done", stepsDone);
  RecordProperty("purchases", purchases);
}

// The shell's side: a process adding to "COINS" in its own transactions, as a watched video
// does, while the game's 0.2 s credit moves them into the balance.
TEST(GameStoreCrash, ShellWritingCoinsWhileTheGameCreditsLosesNoCoin) {
  if (!miniGameFactory(kCarLevel)) GTEST_SKIP() << "the car cleanup is not built yet";
  constexpr int kShellWrites = 120;
  constexpr int kCoinsPerWrite = 100;
  TempFolder folder;
  Child shell([&](Child& self) {
    SettingsStore s;
    if (s.open(folder.path()) == OpenResult::Failed) return 1;
    if (!self.hear()) return 2;
    for (int k = 0; k < kShellWrites; ++k) {
      s.transaction([&] { s.setInt("COINS", s.getInt("COINS", 0) + kCoinsPerWrite); });
      // A pause between writes, so the two sides take turns rather than one starving the other.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
  });
  SettingsStore store;
  ASSERT_EQ(store.open(folder.path()), OpenResult::Opened);
  engine::Services services;
  services.settings = &store;
  engine::Engine e(services, MINICHORES_TEST_ASSETS);
  e.director().runWithScene(miniGameFactory(kCarLevel)());
  e.frame();  // the scene enters; its credit is scheduled from here on
  auto* game = runningLayer<frame::MiniGame>(e);
  ASSERT_TRUE(game && game->miniStore());
  shell.send(1);
  int framesWhileShellWrites = 0;
  while (!shell.finished()) {
    e.frame();  // the game's clock: every twelfth frame credits "COINS"
    ++framesWhileShellWrites;
  }
  EXPECT_EQ(shell.wait(), 0);
  for (int f = 0; f < 15; ++f) e.frame();  // one more credit after the last write
  EXPECT_EQ(store.getInt("COINS", -1), 0);
  EXPECT_EQ(store.getInt("coin", -1), kShellWrites * kCoinsPerWrite);
  EXPECT_EQ(game->miniStore()->balance(), kShellWrites * kCoinsPerWrite);
  EXPECT_GT(framesWhileShellWrites, 12 * 10) << "the game hardly credited while the shell wrote";
}

}  // namespace
