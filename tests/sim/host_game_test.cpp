// The host as main runs it, with the game library: errors, exit statuses, the store, the trace's
// shape and determinism.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

#include "tests/sim/sim_run.h"

namespace {

using sim_test::runGame;

TEST(HostErrors, ABadLineStopsPlayAndNamesItsLine) {
  struct Case {
    const char* script;
    int status;
    const char* err;  // the start of standard error
  } cases[] = {
      {"frames 1\njump\ndump\n", 2, "<stdin>:2: unknown command 'jump'\n"},
      {"wait x\ndump\n", 2, "<stdin>:1: bad duration 'x'"},
      {"frames 2.5\ndump\n", 2, "<stdin>:1: bad frame count '2.5'"},
      {"set a int\ndump\n", 2, "<stdin>:1: missing argument"},
      {"tap 1 2 3 4\ndump\n", 2, "<stdin>:1: too many arguments"},
      {"# comment\n\nbogus 1\ndump\n", 2, "<stdin>:3: unknown command 'bogus'"},
      {"frames 1\nmove 3 4\ndump\n", 2, "<stdin>:2: move needs a finger down"},
      {"up\ndump\n", 2, "<stdin>:1: up needs a finger down"},
      {"glide 1 2 0.5\ndump\n", 2, "<stdin>:1: glide needs a finger down"},
      {"jiggle 3\ndump\n", 2, "<stdin>:1: jiggle needs a finger down"},
      {"down 1 2\nup\nup 3 4\ndump\n", 2, "<stdin>:3: up needs a finger down"},
      {"until Scene_SkateBoard 0.5\ndump\n", 3,
       "<stdin>:1: until Scene_SkateBoard: still not the running scene after 0.5 s"},
      {"wait 0.5\nuntil Scene_Nope 60\ndump\n", 2,
       "<stdin>:2: until Scene_Nope: no scene has that name (scenes: "},
  };
  for (const auto& c : cases) {
    sim_test::Run r = runGame(c.script);
    EXPECT_EQ(r.status, c.status) << c.script;
    // Only the start is compared, since some messages go on, as the one that lists the scene names
    // does.
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << c.script << "\nstderr: " << r.err;
    EXPECT_TRUE(r.of("dump").empty()) << "played past the bad line: " << c.script;
  }
}

// until waits only for names a scene of the game has; a name no scene has is a bad line that
// lists them all, so a misspelling is found at once instead of after the whole timeout.
TEST(HostErrors, UntilKnowsEverySceneOfTheGameByName) {
  const char* const kScenes[] = {"Scene_Loading",       "Scene_Home",          "Scene_Age",
                                 "Scene_Selection",     "Scene_DailyBonus",    "Scene_CarCleanup",
                                 "Scene_RoomCleanUp",   "Scene_ServeCustomer", "Scene_SkateBoard",
                                 "Scene_SetFlower",     "Scene_Salad",         "Scene_Lunch_pack",
                                 "Scene_SetFlower_pop", "Reward_Video"};
  // Scene_home differs from a real name only in the case of one letter, so this also shows that
  // case counts.
  const sim_test::Run bad = runGame("until Scene_home 60\n");
  EXPECT_EQ(bad.status, 2);
  for (const char* scene : kScenes) {
    // Scene_SetFlower would be found inside Scene_SetFlower_pop too, so the list alone doesn't
    // prove each name is known; the until below tries each one by itself.
    EXPECT_NE(bad.err.find(std::string(" ") + scene), std::string::npos)
        << scene << ": " << bad.err;
    // With a timeout of 0 no time is spent waiting. A known scene that isn't running may end in a
    // timeout, which is fine here; only status 2 would mean the name was not recognised.
    const sim_test::Run r = runGame(std::string("until ") + scene + " 0\n");
    EXPECT_NE(r.status, 2) << scene << ": " << r.err;
  }
}

TEST(HostErrors, MessagesUseTheScriptName) {
  sim::Options options;
  options.script = "scenarios/demo.sim";
  // The script text is still passed in as a string; the name only replaces "<stdin>" at the front
  // of the message.
  sim_test::Run r = runGame("dump\nfly\n", options);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("scenarios/demo.sim:2: unknown command 'fly'", 0), 0u) << r.err;
}

TEST(HostErrors, ABadLineBeforeLaunchLaunchesNothing) {
  sim_test::Run r = runGame("set coins int 3\nset coins int x\ndump\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.of("launch").empty());
  // Lines are carried out one by one as they are read: the first set had already written its value
  // when the second was refused.
  EXPECT_EQ(r.of("shell").size(), 1u);
}

TEST(HostLaunch, SetAndGetComeBeforeLaunchAnythingElseLaunches) {
  sim_test::Run ok = runGame("set coins int 3\n# note\nget coins int\ndump\n");
  ASSERT_EQ(ok.status, 0) << ok.err;
  // The shell write, the read value, the launch and the dump. The comment line leaves no event, so
  // the first two stand at index 0 and 1.
  ASSERT_GE(ok.events.size(), 4u);
  EXPECT_EQ(sim_test::text(ok.events[0], "ev"), "shell");
  EXPECT_EQ(sim_test::text(ok.events[1], "ev"), "value");
  ASSERT_EQ(ok.of("launch").size(), 1u);
  EXPECT_EQ(sim_test::text(ok.events.back(), "ev"), "dump");
}

TEST(HostLaunch, AScriptOfOnlyStoreLinesNeverLaunches) {
  EXPECT_TRUE(runGame("").trace.empty());
  sim_test::Run r = runGame("set a bool true\nget a bool\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.of("launch").empty());
}

TEST(HostLaunch, FirstSceneEntersAtFrameZero) {
  sim_test::Run r = runGame("dump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_FALSE(r.of("enter").empty());
  // Frame 0 means the scene has entered before any frame is counted, so a script can dump at once.
  EXPECT_EQ(sim_test::number(r.of("enter")[0], "f"), 0);
  const auto dump = r.of("dump");
  ASSERT_EQ(dump.size(), 1u);
  const sim::JsonValue* running = dump[0].find("running");
  ASSERT_TRUE(running);
  EXPECT_EQ(running->string, sim_test::text(r.of("enter")[0], "scene"));
  const sim::JsonValue* nodes = dump[0].find("nodes");
  ASSERT_TRUE(nodes);
  // nodes is a single object with a type of its own, not a list.
  EXPECT_EQ(sim_test::text(*nodes, "type"), "Node");
}

TEST(HostStore, ShellWritesAndReadsTheSharedStore) {
  sim_test::Run r = runGame(
      "set coins int 7\nget coins int\nget missing float\nget missing bool\n"
      "set flag bool true\nget flag bool\nset v float 0.25\nget v float\nget coins bool\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> want = {
      R"({"f":0,"t":0.0000,"ev":"shell","key":"coins","type":"int","value":7})",
      R"({"f":0,"t":0.0000,"ev":"value","key":"coins","type":"int","value":7})",
      R"({"f":0,"t":0.0000,"ev":"value","key":"missing","type":"float","value":0})",
      R"({"f":0,"t":0.0000,"ev":"value","key":"missing","type":"bool","value":false})",
      R"({"f":0,"t":0.0000,"ev":"shell","key":"flag","type":"bool","value":true})",
      R"({"f":0,"t":0.0000,"ev":"value","key":"flag","type":"bool","value":true})",
      R"({"f":0,"t":0.0000,"ev":"shell","key":"v","type":"float","value":0.25})",
      R"({"f":0,"t":0.0000,"ev":"value","key":"v","type":"float","value":0.25})",
      // A key is used with one type: read with another it is that type's zero.
      R"({"f":0,"t":0.0000,"ev":"value","key":"coins","type":"bool","value":false})",
  };
  std::string expected;
  for (const auto& l : want) expected += l + "\n";
  // The whole trace is compared, so a launch or any other extra event would fail the test. With no
  // launch, no frame passes, and each line stays at frame 0 and time 0.
  EXPECT_EQ(r.trace, expected);
}

// SetUp picks a path of the test's own and clears it but does not create it, so the host starts
// with no data folder. A test that wants files there first must make the folder itself. The path
// takes effect only in runs that are given options_.
class HostDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("minichores-sim-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    options_.data = folder_.string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
  sim::Options options_;
};

TEST_F(HostDataFolder, AMissingDataFolderIsMadeOwnerOnly) {
  options_.data = (folder_ / "nested" / "data").string();
  sim_test::Run r = runGame("get coins int\n", options_);
  ASSERT_EQ(r.status, 0) << r.err;
  // Both levels are checked, because a parent made on the way must be as closed to others as the
  // folder itself.
  for (const auto& made : {folder_ / "nested" / "data", folder_ / "nested"}) {
    auto perms = std::filesystem::status(made).permissions();
    // The mask keeps the nine read, write and execute bits and drops special ones such as
    // set-group-id, which a new folder can inherit. What is left must be exactly 0700.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all) << made;
  }
}

// A line longer than the limit is a bad line whose message is short, however long the line.
TEST(HostErrors, AnOverlongLineIsABadLineAndIsNotKept) {
  // With the limit at 65536, the second line has 4 + 65546 + 2 = 65552 bytes. The digits would
  // otherwise be read as a coordinate, so the length has to be judged before the words.
  std::string script = "wait 0.1\ntap " + std::string(sim::kMaxLineBytes + 10, '7') + " 1\n";
  sim_test::Run r = runGame(script);
  EXPECT_EQ(r.status, sim::kExitBadInput);
  EXPECT_NE(r.err.find(":2: the line is longer than 65536 bytes"), std::string::npos) << r.err;
  // Far below the length of the line, so the message can't be quoting it.
  EXPECT_LT(r.err.size(), 200u);
}

// The shell's write of a key the store refuses is a bad line, as SIM.md says.
TEST(HostErrors, AKeyTheStoreRefusesIsABadLine) {
  // A hex escape takes in every hex digit that follows it. It ends after 01 here only because "i"
  // is none; a letter from a to f in that place would change the byte.
  sim_test::Run r = runGame("set coin int 3\nset co\x01in int 3\n");
  EXPECT_EQ(r.status, sim::kExitBadInput);
  // The doubled backslash stands for the printed characters \x01: the message spells the control
  // byte out rather than sending it raw to the terminal.
  EXPECT_NE(r.err.find(":2: bad key 'co\\x01in'"), std::string::npos) << r.err;
  EXPECT_EQ(r.of("shell").size(), 1u) << r.trace;  // the first line only
}

TEST_F(HostDataFolder, TheStoreOutlivesARunAndStaysOutOfTheTrace) {
  sim_test::Run first = runGame("set coins int 5\ndump\n", options_);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(std::filesystem::exists(folder_ / "settings.db"));
  // This run sets nothing, so the 5 it reads can only come from the file the first run left.
  sim_test::Run second = runGame("get coins int\n", options_);
  ASSERT_EQ(second.of("value").size(), 1u);
  EXPECT_EQ(sim_test::number(second.of("value")[0], "value"), 5);
  // A path in the trace would make runs of one script in different folders differ.
  EXPECT_EQ(first.trace.find(folder_.string()), std::string::npos);
}

TEST_F(HostDataFolder, ADamagedStoreIsKeptAsideAndSaidOnce) {
  std::filesystem::create_directories(folder_);
  {
    // The block closes the stream, so the bytes are in the file before the host opens it.
    std::ofstream junk(folder_ / "settings.db", std::ios::binary);
    // An SQLite file begins with a fixed header text, which a run of "x" doesn't match, so the
    // file can't be opened as a database.
    junk << std::string(4096, 'x');
  }
  sim_test::Run r = runGame("set coins int 2\nget coins int\n", options_);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("kept as"), std::string::npos) << r.err;
  // Two store commands ran, yet there is one line of output: the damage is told once, not for each
  // access.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  ASSERT_EQ(r.of("value").size(), 1u);
  EXPECT_EQ(sim_test::number(r.of("value")[0], "value"), 2);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    if (entry.path().filename().string().rfind("settings.db", 0) == 0) ++files;
  // The new store and the one put aside both have names that start with "settings.db", so two is
  // the least there can be.
  EXPECT_GE(files, 2) << "the damaged file must be kept";
}

TEST(HostTrace, EveryLineStartsWithFrameTimeAndKind) {
  sim_test::Run r = runGame("dump\nwait 0.5\ntap 320 548\nwait 1\nframes 7\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The kind is followed by a comma or a closing brace, since an event such as launch may have no
  // further fields.
  std::regex head(R"(^\{"f":(\d+),"t":(\d+\.\d{4}),"ev":"[a-z_]+"[,}])");
  std::istringstream in(r.trace);
  std::string line;
  long lastF = 0;
  while (std::getline(in, line)) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, head)) << line;
    long f = std::stol(m[1]);
    char t[32];
    // The time is worked out again from the frame number at 60 frames a second and compared as
    // text: frame 5 must read 0.0833 and frame 36 must read 0.6000.
    std::snprintf(t, sizeof t, "%.4f", double(f) / 60);
    EXPECT_EQ(m[2].str(), t) << line;
    // Several events may share a frame, so an equal number is allowed.
    EXPECT_GE(f, lastF) << "frames go forward";
    lastF = f;
  }
  if (r.of("exit").empty()) {
    // Half a second is 30 frames, the tap takes 6, one second is 60, and 7 are asked for: 103 in
    // all. The sum holds only if the game didn't end on the way, hence the check for an exit
    // event.
    EXPECT_EQ(lastF, 30 + 6 + 60 + 7);
  }
}

TEST(HostTrace, BackgroundStopsTheLoopWhileFramesStillCount) {
  sim_test::Run r = runGame("frames 2\nbackground\nframes 3\nforeground\nframes 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto loops = r.of("loop");
  ASSERT_EQ(loops.size(), 2u) << r.trace;
  EXPECT_EQ(sim_test::text(loops[0], "op"), "stop");
  // The loop stops after the first 2 frames. The 3 frames spent in the background still count, so
  // it starts again at frame 5.
  EXPECT_EQ(sim_test::number(loops[0], "f"), 2);
  EXPECT_EQ(sim_test::text(loops[1], "op"), "start");
  EXPECT_EQ(sim_test::number(loops[1], "f"), 5);
}

TEST(HostDeterminism, TheSameScriptGivesTheSameTraceByteForByte) {
  // The script mixes touches, a key, the background, ads, a video and a screenshot, so that a
  // dependence on real time or on memory addresses in any of them has a chance to show.
  const std::string script =
      "set demo int 1\ndump\nwait 0.5\ntap 320 548\nwait 1\ndown 100 100\nglide 500 900 0.5\n"
      "jiggle 10 4\nup\nwait 0.5\ndrag 600 100 100 600 0.3\nkey back\nwait 2\nbackground\n"
      "wait 0.2\nforeground\nads ready home yes\nwait 1\nvideo yes\nscreenshot a.png\ndump\n";
  sim_test::Run a = runGame(script);
  sim_test::Run b = runGame(script);
  ASSERT_EQ(a.status, b.status);
  // Two empty traces would also be equal, so something must have been written for the comparison
  // to mean anything.
  EXPECT_FALSE(a.trace.empty());
  EXPECT_EQ(a.trace, b.trace);
}

}  // namespace
