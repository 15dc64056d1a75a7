// The monkey mode of the headless host: its command line, a short run over the real game, the
// same seed giving the same play, and a failed check naming the command line that replays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/settings_store.h"
#include "hosts/sim/monkey.h"
#include "hosts/sim/monkey_rules.h"
#include "hosts/sim/options.h"
#include "tests/support/settings_temp_folder.h"

namespace {

// Exercises the monkey player at three levels: its command line, whole runs, and the rule that
// judges each stored value in a trace. The command-line table goes through sim::parseOptions
// alone, while the run tests fill sim::Options directly, so a parsing error cannot disturb them. A
// run's exit status, summary and error text are captured in strings, and the tests pick single
// summary lines out of them. The rule table needs no run at all: it hands finished trace lines to
// sim::checkGameWrite.
struct OptionCase {
  std::vector<std::string> args;
  bool ok;
  unsigned seed;
  long events;
  std::string error;  // part of the error for a bad line
};
void PrintTo(const OptionCase& c, std::ostream* os) {
  // Comparing addresses, not text, finds the first argument, so a repeated argument still gets its
  // separating space.
  for (const std::string& a : c.args) *os << (&a == &c.args.front() ? "" : " ") << a;
}

class MonkeyOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(MonkeyOptions, ParseAsDocumented) {
  const OptionCase& c = GetParam();
  // Fresh options for each row: with no --events given, the expected 200000 has to be the default.
  sim::Options o;
  std::string error;
  // Stops here on a mismatch, since the checks below depend on which way the parse went.
  ASSERT_EQ(sim::parseOptions(c.args, o, error), c.ok) << error;
  if (c.ok) {
    EXPECT_TRUE(o.monkey);
    EXPECT_EQ(o.monkeySeed, c.seed);
    EXPECT_EQ(o.monkeyEvents, c.events);
  } else {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// The accepted rows cover both spellings ("--monkey 7" style and "--monkey=7"), either order of
// the flags, and the seed's ends, 0 and 4294967295 (the largest 32-bit unsigned value). In the
// rejected rows the seed and event count are fillers that are not compared.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, MonkeyOptions,
    ::testing::Values(OptionCase{{"--monkey", "1234"}, true, 1234, 200000, ""},
                      OptionCase{{"--monkey=7", "--events=5678"}, true, 7, 5678, ""},
                      OptionCase{{"--events", "10", "--monkey", "0"}, true, 0, 10, ""},
                      OptionCase{{"--monkey", "4294967295"}, true, 4294967295u, 200000, ""},
                      OptionCase{{"--events", "10"}, false, 0, 0, "--events goes with --monkey"},
                      OptionCase{{"--monkey", "x"}, false, 0, 0, "--monkey needs a seed"},
                      OptionCase{{"--monkey", "-1"}, false, 0, 0, "--monkey needs a seed"},
                      OptionCase{{"--monkey", "1", "--events", "0"}, false, 0, 0, "at least 1"},
                      OptionCase{{"--monkey", "1", "--events", "1e5"}, false, 0, 0, "whole"},
                      OptionCase{{"--monkey"}, false, 0, 0, "needs a value"},
                      OptionCase{{"--monkey", "1", "a.sim"}, false, 0, 0, "takes no script"}));

struct MonkeyResult {
  int status;
  std::string out, err;
};

MonkeyResult runMonkey(unsigned seed, long events, const std::string& data = {}) {
  sim::Options o;
  o.monkey = true;
  o.monkeySeed = seed;
  o.monkeyEvents = events;
  o.data = data;
  std::ostringstream out, err;
  // The program name passed here comes back in the replay line that the failed-check test expects.
  int status = sim::runMonkey(o, "minichores-sim", out, err);
  return {status, out.str(), err.str()};
}

// The line of the summary that starts with prefix (after its indentation).
std::string summaryLine(const std::string& summary, const std::string& prefix) {
  std::istringstream in(summary);
  std::string line;
  // The match may sit anywhere in the line, which lets the indentation through, and the first
  // matching line wins; a prefix must therefore not occur in an earlier line.
  while (std::getline(in, line))
    if (line.find(prefix) != std::string::npos) return line;
  // With no match the result is empty, so a caller's search in it for some text finds nothing and
  // its expectation fails.
  return {};
}

TEST(MonkeyRun, PlaysEveryKindOfEventAndPassesItsChecks) {
  MonkeyResult r = runMonkey(99, 3000);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(summaryLine(r.out, "check after every event").find(": ok"), std::string::npos) << r.out;
  const std::string moves = summaryLine(r.out, "moves:");
  for (const char* move : {"tap", "drag", "rub", "sweep", "wait", "back", "background"})
    EXPECT_NE(moves.find(move), std::string::npos) << move << " in " << moves;
  // Too short for the memory check, and it says so rather than passing it.
  EXPECT_NE(summaryLine(r.out, "check memory").find("not judged"), std::string::npos) << r.out;
}

// Every scene, where money moves (the daily bonus, the rewarded video) included, gets at least
// 1 % of a long run's events.
TEST(MonkeyRun, EverySceneGetsItsShareOfALongRun) {
  constexpr long kEvents = 40000;
  MonkeyResult r = runMonkey(11, kEvents);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string line = summaryLine(r.out, "events per running scene:");
  for (const char* scene :
       {"Scene_Home", "Scene_DailyBonus", "Scene_Age", "Scene_Selection", "Scene_Loading",
        "Scene_CarCleanup", "Scene_RoomCleanUp", "Scene_ServeCustomer", "Scene_SkateBoard",
        "Scene_SetFlower", "Scene_SetFlower_pop", "Scene_Salad", "Scene_Lunch_pack",
        "Reward_Video"}) {
    SCOPED_TRACE(scene);
    // The spaces on both sides keep "Scene_SetFlower" from matching inside "Scene_SetFlower_pop".
    const std::size_t at = line.find(std::string(" ") + scene + " ");
    ASSERT_NE(at, std::string::npos) << line;
    // The match starts at the leading space, so the name's length plus 2 skips both spaces and
    // lands on the count: for "Scene_Age" that is 9 + 2 = 11 characters on. atol then stops at the
    // first non-digit.
    const long n = std::atol(line.c_str() + at + std::string(scene).size() + 2);
    // 40000 / 100 asks for at least 400 events in each listed scene.
    EXPECT_GE(n, kEvents / 100) << line;
  }
}

TEST(MonkeyRun, SameSeedPlaysTheSameGame) {
  // The third run differs only in its seed; without it, a player that ignored the seed would pass
  // too.
  MonkeyResult a = runMonkey(5, 1500), b = runMonkey(5, 1500), c = runMonkey(6, 1500);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  for (const char* line : {"moves:", "events per running scene:", "level-complete boards"})
    EXPECT_EQ(summaryLine(a.out, line), summaryLine(b.out, line));
  EXPECT_NE(summaryLine(a.out, "events per running scene:"),
            summaryLine(c.out, "events per running scene:"));
}

TEST(MonkeyRun, FailedCheckNamesTheSeedTheEventAndTheReplayLine) {
  // A balance no play can make: the check after the first event must see it.
  settings_test::TempFolder folder;
  {
    // The inner block ends this connection's life before the run opens the same folder, while the
    // folder itself outlives the run.
    engine::SettingsStore shell;
    ASSERT_EQ(shell.open(folder.path()), engine::SettingsStore::OpenResult::Opened);
    shell.setInt("coin", -5);
  }
  // 50 events are allowed, but the run must stop at the first, so the replay line says "--events
  // 1" and not 50.
  MonkeyResult r = runMonkey(31, 50, folder.path());
  EXPECT_EQ(r.status, sim::kExitCheckFailed);
  EXPECT_NE(r.err.find("check failed at event 1 of seed 31: \"coin\" is negative: -5"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("replay: minichores-sim --monkey 31 --events 1"), std::string::npos)
      << r.err;
}

struct WriteCase {
  const char* line;
  // True when checkGameWrite must return an empty string, meaning no complaint.
  bool kept;
};
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.line;
}

class GameWriteRules : public ::testing::TestWithParam<WriteCase> {};

TEST_P(GameWriteRules, HoldEveryKeyToWhatItCanHold) {
  EXPECT_EQ(sim::checkGameWrite(GetParam().line).empty(), GetParam().kept) << GetParam().line;
}

// Rows come in near pairs that differ in one field, to pin each limit: "HighestLevel" may be 5 but
// not 6, "dress1" may hold 50 but not 7, and 50 is refused under "dress7" because of the key
// alone.
INSTANTIATE_TEST_SUITE_P(
    TraceLines, GameWriteRules,
    ::testing::Values(
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"coin","type":"int","value":120})", true},
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"coin","type":"int","value":-1})", false},
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"coin","type":"float","value":2})", false},
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"HighestLevel","type":"int","value":5})",
                  true},
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"HighestLevel","type":"int","value":6})",
                  false},
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"level","type":"int","value":5})", false},
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"dress1","type":"int","value":50})", true},
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"hairs6","type":"int","value":100})", true},
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"dress1","type":"int","value":7})", false},
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"dress7","type":"int","value":50})", false},
        WriteCase{R"({"f":1,"t":0.0167,"ev":"set","key":"remove_ads","type":"int","value":0})",
                  false},
        WriteCase{
            R"({"f":1,"t":0.0167,"ev":"set","key":"Video_Watched","type":"bool","value":true})",
            true},
        // The shell's writes and everything else in the trace are not the game's writes.
        WriteCase{R"({"f":0,"t":0.0000,"ev":"shell","key":"coin","type":"int","value":-5})", true},
        WriteCase{R"({"f":3,"t":0.0500,"ev":"sound","file":"m_click.mp3"})", true}));

// The bounds are wide because the real figure varies by machine; a reading of zero or below fails
// the lower one.
TEST(MonkeyRun, ResidentMemoryIsReadable) {
  long bytes = sim::residentBytes();
  EXPECT_GT(bytes, 1L << 20);  // a process with the game linked in holds more than 1 MB
  EXPECT_LT(bytes, 1L << 40);  // and nothing absurd
}

}  // namespace
