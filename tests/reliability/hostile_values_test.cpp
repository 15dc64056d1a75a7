// Values the platform shell could leave behind under every key the game reads (out of range,
// extreme, of the wrong type), written before a scene is built and again while it runs: every
// scene a child can reach is played a little (random taps, drags and rubs, then Back) and must
// neither crash nor read outside a table (the sanitizer build proves that), keep one scene
// running, and write nothing but legitimate values itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/settings_store.h"
#include "game/effects/animations.h"
#include "game/frame/mini_store.h"
#include "game/frame/scene_daily_bonus.h"
#include "game/front/scene_home.h"
#include "hosts/sim/host.h"
#include "hosts/sim/monkey.h"
#include "hosts/sim/monkey_events.h"
#include "hosts/sim/monkey_rules.h"
#include "tests/front/front_fixture.h"
#include "tests/reliability/scene_catalog.h"
#include "tests/support/settings_temp_folder.h"

namespace {

using engine::ValueType;
using reliability_test::SceneEntry;

// --- What the shell may leave behind.
struct Hostile {
  const char* label;
  ValueType type;
  int i = 0;
  float f = 0;
  bool b = false;
};
constexpr float kHuge = std::numeric_limits<float>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

const std::vector<Hostile> kIntKeyValues = {
    {"-1", ValueType::Int, -1},
    {"0", ValueType::Int, 0},
    {"2147483647", ValueType::Int, INT_MAX},
    {"-2147483648", ValueType::Int, INT_MIN},
    {"1000000", ValueType::Int, 1000000},
    {"a float", ValueType::Float, 0, 2.5f},
    {"a bool", ValueType::Bool, 0, 0, true},
};
const std::vector<Hostile> kFloatKeyValues = {
    {"-1", ValueType::Float, 0, -1},      {"0", ValueType::Float, 0, 0},
    {"huge", ValueType::Float, 0, kHuge}, {"-huge", ValueType::Float, 0, -kHuge},
    {"NaN", ValueType::Float, 0, kNaN},   {"infinity", ValueType::Float, 0, kInf},
    {"an int", ValueType::Int, 7},        {"a bool", ValueType::Bool, 0, 0, true},
};

// --- Every key the game reads; an item family is written all at once.
struct KeyRow {
  const char* name;
  ValueType type;
  std::vector<std::string> keys;
};

std::vector<std::string> family(std::initializer_list<std::string_view> prefixes) {
  std::vector<std::string> out;
  for (std::string_view p : prefixes)
    for (int e = 1; e <= frame::kItemsPerRow; ++e) out.push_back(frame::MiniStore::key(p, e));
  return out;
}

const std::vector<KeyRow>& keyRows() {
  static const std::vector<KeyRow> rows = {
      {"coin", ValueType::Int, {"coin"}},
      {"COINS", ValueType::Int, {"COINS"}},
      {"level", ValueType::Int, {"level"}},
      {"SelectedLevel", ValueType::Int, {"SelectedLevel"}},
      {"HighestLevel", ValueType::Int, {"HighestLevel"}},
      {"remove_ads", ValueType::Int, {"remove_ads"}},
      {"musicVolume", ValueType::Float, {"musicVolume"}},
      {"soundsVolume", ValueType::Float, {"soundsVolume"}},
      {"DBCOUNT", ValueType::Int, {"DBCOUNT"}},
      {"ARRVAL", ValueType::Int, {"ARRVAL"}},
      {"DAY", ValueType::Int, {"DAY"}},
      {"flower", ValueType::Int, {"flower"}},
      {"wardrobe", ValueType::Int, family({"dress", "neckless", "purse", "shoes", "ear", "hairs"})},
      {"bouquet", ValueType::Int, family({"heart", "flowers"})},
      {"cards", ValueType::Int, family({"cards"})},
  };
  return rows;
}

void write(engine::SettingsStore& shell, const KeyRow& row, const Hostile& v) {
  for (const std::string& key : row.keys) {
    switch (v.type) {
      case ValueType::Int:
        shell.setInt(key, v.i);
        break;
      case ValueType::Float:
        shell.setFloat(key, v.f);
        break;
      case ValueType::Bool:
        shell.setBool(key, v.b);
        break;
    }
  }
}

// --- One visit: the value before the build, another one half way, random play, Back.
constexpr int kEvents = 30;
constexpr int kRewriteAt = kEvents / 2;
constexpr unsigned kPlaySeed = 20240611;

// What the shell writes: once before the build, once half way through the visit.
using ShellWrite = std::function<void(engine::SettingsStore& shell)>;

// Plays entry with `before` written at the build and `during` half way; returns the trace.
// Scene checks run after every event.
std::string visit(const SceneEntry& entry, const ShellWrite& before, const ShellWrite& during) {
  settings_test::TempFolder folder;
  sim::Options options;
  options.data = folder.path();
  options.script = "hostile";
  std::ostringstream trace, err;
  sim::Host host(options, trace, err);
  EXPECT_TRUE(host.start()) << err.str();
  engine::SettingsStore shell;  // the platform shell's own connection
  EXPECT_EQ(shell.open(folder.path()), engine::SettingsStore::OpenResult::Opened);
  before(shell);
  host.setLaunch([&entry](engine::Engine& e) {
    reliability_test::startScene(e, entry);
    return true;
  });
  sim::MonkeyEvents events(kPlaySeed);
  auto play = [&](const std::string& line, int event) {
    if (!host.playLine(line, event)) {
      EXPECT_TRUE(host.engine().director().hasEnded())
          << "the host stopped at event " << event << " (" << line << "): " << err.str();
      return false;
    }
    std::string what = sim::checkScenes(host.engine().director());
    EXPECT_EQ(what, "") << "after event " << event << " (" << line << ")";
    return what.empty();
  };
  bool going = play("wait 2", 0);
  for (int event = 1; going && event <= kEvents; ++event) {
    if (event == kRewriteAt) during(shell);
    for (const std::string& line : events.next(host.engine().director(), 0).lines)
      if (going) going = play(line, event);
  }
  if (going && play("key back", kEvents + 1)) play("wait 1.5", kEvents + 2);
  shell.close();
  return trace.str();
}

// The game's writes in the trace that break its rules, one a line.
std::string badWrites(const std::string& trace) {
  std::istringstream in(trace);
  std::string line, out;
  while (std::getline(in, line))
    if (std::string what = sim::checkGameWrite(line); !what.empty()) out += what + "\n";
  return out;
}

class HostileValues : public ::testing::TestWithParam<KeyRow> {};

void PrintTo(const KeyRow& row, std::ostream* os) {
  *os << row.name;
}

TEST_P(HostileValues, EveryScenePlaysOnAndWritesOnlyLegitimateValues) {
  const KeyRow& row = GetParam();
  const auto& values = row.type == ValueType::Float ? kFloatKeyValues : kIntKeyValues;
  for (const SceneEntry& entry : reliability_test::reachableScenes()) {
    for (std::size_t k = 0; k < values.size(); ++k) {
      const Hostile& before = values[k];
      const Hostile& during = values[(k + 1) % values.size()];
      SCOPED_TRACE(entry.name + " with \"" + row.name + "\" = " + before.label + ", then " +
                   during.label);
      std::string trace = visit(
          entry, [&](engine::SettingsStore& s) { write(s, row, before); },
          [&](engine::SettingsStore& s) { write(s, row, during); });
      EXPECT_EQ(badWrites(trace), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, HostileValues, ::testing::ValuesIn(keyRows()),
                         [](const auto& param) { return std::string(param.param.name); });

// Every key at once, so the values meet each other too (a huge pending credit on a huge balance,
// ads off with a junk level): the k-th value of each key's table, then the next.
TEST(HostileValuesTogether, EveryScenePlaysOnWithEveryKeyHostile) {
  const std::size_t patterns = std::max(kIntKeyValues.size(), kFloatKeyValues.size());
  auto writeAll = [](std::size_t k) {
    return [k](engine::SettingsStore& s) {
      for (const KeyRow& row : keyRows()) {
        const auto& values = row.type == ValueType::Float ? kFloatKeyValues : kIntKeyValues;
        write(s, row, values[k % values.size()]);
      }
    };
  };
  for (const SceneEntry& entry : reliability_test::reachableScenes()) {
    for (std::size_t k = 0; k < patterns; ++k) {
      SCOPED_TRACE(entry.name + " with every key at value " + std::to_string(k) + ", then " +
                   std::to_string(k + 1));
      EXPECT_EQ(badWrites(visit(entry, writeAll(k), writeAll(k + 1))), "");
    }
  }
}

// --- The guarded reads, one case for each value that once went wrong.

struct BalanceCase {
  const char* label;
  int stored;
  int afterFirstClaim;  // day 1 credits 20 coins
};
const BalanceCase kBalanceCases[] = {
    {"none", 0, 20},
    {"-1", -1, 20},
    {"-2147483648", INT_MIN, 20},
    {"2147483647", INT_MAX, INT_MAX},
    {"just under the top", INT_MAX - 5, INT_MAX},
};

void PrintTo(const BalanceCase& c, std::ostream* os) {
  *os << c.label;
}

class HostileBalance : public front_test::FrontFixture,
                       public ::testing::WithParamInterface<BalanceCase> {};

// A negative balance left by the shell counts as none, as the coin credit takes it: the claim
// never writes a negative balance.
TEST_P(HostileBalance, DailyBonusClaimNeverWritesANegativeBalance) {
  store().setInt("coin", GetParam().stored);
  Scene_DailyBonus* bonus = start<Scene_DailyBonus>();
  tapOn(bonus->collect());
  EXPECT_EQ(intAt("coin"), GetParam().afterFirstClaim);
}

INSTANTIATE_TEST_SUITE_P(StoredBalances, HostileBalance, ::testing::ValuesIn(kBalanceCases),
                         [](const auto& param) {
                           std::string n = param.param.label;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

struct VolumeCase {
  const char* label;
  Hostile music, sounds;  // as the shell left "musicVolume" and "soundsVolume"
  float musicHeard, soundsHeard;
};
const VolumeCase kVolumeCases[] = {
    {"missing", {"-", ValueType::Int, 0}, {"-", ValueType::Int, 0}, 0.1f, 5.0f},
    {"as_stored", {"", ValueType::Float, 0, 0.5f}, {"", ValueType::Float, 0, 0.25f}, 0.5f, 0.25f},
    {"ints_read_as_the_defaults", {"", ValueType::Int, 1}, {"", ValueType::Int, 3}, 0.1f, 5.0f},
    {"bools_read_as_the_defaults",
     {"", ValueType::Bool, 0, 0, true},
     {"", ValueType::Bool, 0, 0, false},
     0.1f,
     5.0f},
    {"out_of_range_handed_on",
     {"", ValueType::Float, 0, -1},
     {"", ValueType::Float, 0, kHuge},
     -1.0f,
     kHuge},
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
  *os << c.label;
}

class HostileVolume : public front_test::FrontFixture,
                      public ::testing::WithParamInterface<VolumeCase> {
 protected:
  void put(const char* key, const Hostile& v) {
    if (std::string(v.label) == "-") return;  // left missing
    if (v.type == ValueType::Int) store().setInt(key, v.i);
    if (v.type == ValueType::Float) store().setFloat(key, v.f);
    if (v.type == ValueType::Bool) store().setBool(key, v.b);
  }
};

// The home scene hands the stored volumes to the audio engine as they are (the output clamps
// them); a value of another type under the key reads as the key's default.
TEST_P(HostileVolume, HomeSceneHandsOnTheStoredVolumeOrTheDefault) {
  put("musicVolume", GetParam().music);
  put("soundsVolume", GetParam().sounds);
  start<Scene_Home>();
  EXPECT_EQ(audio_.musicVolume(), GetParam().musicHeard);
  EXPECT_EQ(audio_.effectsVolume(), GetParam().soundsHeard);
}

INSTANTIATE_TEST_SUITE_P(StoredVolumes, HostileVolume, ::testing::ValuesIn(kVolumeCases),
                         [](const auto& param) { return std::string(param.param.label); });

struct ProgressCase {
  const char* label;
  int selected;  // "SelectedLevel" as stored
  int highest;   // "HighestLevel" before
  int after;     // "HighestLevel" after a finished mini-game
};
const ProgressCase kProgressCases[] = {
    {"next_game_opens", 3, 2, 3},
    {"already_open", 2, 4, 4},
    {"last_game", 5, 4, 5},
    {"above_the_table", 99, 2, 2},
    {"int_max", INT_MAX, 0, 0},
    {"negative", -5, 1, 1},
    {"int_min_over_nothing", INT_MIN, 0, 0},
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
  *os << c.label;
}

class HostileProgress : public testing_support::EngineFixture,
                        public ::testing::WithParamInterface<ProgressCase> {};

// Finishing a mini-game raises "HighestLevel" to the game started last, and only ever to a
// level that exists (1..5), whatever the shell left under "SelectedLevel".
TEST_P(HostileProgress, FinishedGameRaisesProgressOnlyWithinTheLevels) {
  store().setInt("SelectedLevel", GetParam().selected);
  store().setInt("HighestLevel", GetParam().highest);
  Animations::unlockScene();
  EXPECT_EQ(store().getInt("HighestLevel", -1), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(StoredProgress, HostileProgress, ::testing::ValuesIn(kProgressCases),
                         [](const auto& param) { return std::string(param.param.label); });

}  // namespace
