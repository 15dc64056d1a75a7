// The recording as the headless host reads it back: points the replay parses to the very floats
// the game was given, the store at launch as set lines (only what a script can say and the game
// can read), frames counted exactly between inputs.
#include "hosts/common/session_recorder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "engine/settings_store.h"
#include "hosts/sim/script.h"
#include "tests/support/settings_temp_folder.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#') out.push_back(l);
  return out;
}

TEST(SessionRecorder, ThePointsTheReplayReadsAreThePointsTheGameGot) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> x(-50, 700), y(-50, 1150);
  std::ostringstream out;
  host::SessionRecorder recorder(out);
  std::vector<engine::Vec2> given;
  for (int i = 0; i < 20000; ++i) {
    const engine::Vec2 window{x(rng), y(rng)};
    given.push_back(host::SessionRecorder::scriptPoint(window));
    EXPECT_LE(std::fabs(given.back().x - window.x), 0.0051f);
    recorder.move(0, window);
  }
  const std::vector<std::string> written = lines(out.str());
  ASSERT_EQ(written.size(), given.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    sim::Command c;
    std::string error;
    ASSERT_TRUE(sim::parseLine(written[i], c, error)) << written[i] << ": " << error;
    ASSERT_EQ(c.a.x, given[i].x) << written[i];
    ASSERT_EQ(c.a.y, given[i].y) << written[i];
  }
}

TEST(SessionRecorder, FramesBetweenInputsAddUpToTheSession) {
  std::ostringstream out;
  host::SessionRecorder recorder(out);
  recorder.down(0, {10, 20});  // before the first frame
  recorder.move(3, {11.5f, 20.25f});
  recorder.line(3, "key back");  // same gap: no frames line
  recorder.up(10, {12, 21});
  recorder.line(10, "background");
  recorder.line(10, "foreground");
  EXPECT_TRUE(recorder.finish(75));
  EXPECT_EQ(lines(out.str()), (std::vector<std::string>{"down 10 20", "frames 3", "move 11.5 20.25",
                                                        "key back", "frames 7", "up 12 21",
                                                        "background", "foreground", "frames 65"}));
  std::ostringstream empty;
  host::SessionRecorder idle(empty);
  EXPECT_TRUE(idle.finish(0));
  EXPECT_EQ(lines(empty.str()), std::vector<std::string>{"frames 0"})
      << "a session with nothing in it still launches the game in the replay";
}

TEST(SessionRecorder, TheStoreAtLaunchIsWhatAScriptCanSayAndTheGameCanRead) {
  settings_test::TempFolder folder;
  engine::SettingsStore store;
  ASSERT_EQ(store.open(folder.path()), engine::SettingsStore::OpenResult::Opened);
  store.setInt("coin", -2147483647 - 1);
  store.setInt("level", 0);
  store.setFloat("musicVolume", 0.1f);
  store.setFloat("big", 3.4028235e38f);
  store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store.setBool("remove_ads", true);
  store.setInt("two words", 5);
  store.setInt("hash#key", 5);
  {
    // What another writer may leave: an int that is text, a bool that is a real number.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.at("settings.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('textInt', 0, 'seven'), "
                           "('realBool', 2, 0.5), ('strangeType', 9, 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  std::ostringstream out;
  host::SessionRecorder recorder(out);
  recorder.begin(31337, store);
  const std::string text = out.str();
  EXPECT_NE(text.find("minichores-sim --seed 31337 --like-window"), std::string::npos) << text;
  EXPECT_EQ(lines(text),
            (std::vector<std::string>{"set big float 3.4028235e+38", "set coin int -2147483648",
                                      "set level int 0", "set musicVolume float 0.1",
                                      "set remove_ads bool true"}))
      << text;
  // Each line is one the headless host takes, with the value the game read.
  for (const std::string& l : lines(text)) {
    sim::Command c;
    std::string error;
    EXPECT_TRUE(sim::parseLine(l, c, error)) << l << ": " << error;
  }
}

}  // namespace
