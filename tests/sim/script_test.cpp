/*
 * Checks the script language one line at a time: parseLine() turns a line into a Command or fails
 * with a message. Good lines go through parsed(), which reports an unexpected error and hands back
 * the command for inspection. Tables of bad lines pin the messages. The last tests cover how input
 * is echoed in an error and which file paths are accepted. No host is involved, so what a command
 * does when played is not tested here.
 */
#include "hosts/sim/script.h"

#include <gtest/gtest.h>

#include "engine/input.h"

namespace {

using sim::Command;
using sim::Op;

// Uses EXPECT and not ASSERT because a function that returns a value cannot contain a fatal
// assertion. After a failure the test goes on with whatever command was filled in.
Command parsed(const std::string& line) {
  Command c;
  std::string error;
  EXPECT_TRUE(sim::parseLine(line, c, error)) << line << ": " << error;
  return c;
}

// Such lines parse successfully with no operation. A lone "\r" is what remains of an empty line
// from a file with Windows line ends.
TEST(ScriptParse, BlankAndCommentLinesAreNothing) {
  for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"})
    EXPECT_EQ(parsed(line).op, Op::None) << "'" << line << "'";
}

// Seconds are multiplied by 60 and rounded to the nearest frame: 0.0083 s is 0.498 and gives 0,
// 0.0084 s is 0.504 and gives 1. Without a duration a tap takes 6 frames and "until" waits up to
// 1800, which is 30 s. The numbers of "frames" and "jiggle" are counts and are taken as they are.
TEST(ScriptParse, DurationsBecomeRoundedFrameCounts) {
  struct Case {
    const char* line;
    Op op;
    long frames;
  } cases[] = {
      {"wait 1", Op::Wait, 60},
      {"wait 0.5", Op::Wait, 30},
      {"wait 0", Op::Wait, 0},
      {"wait 0.0083", Op::Wait, 0},
      {"wait 0.0084", Op::Wait, 1},
      {"wait 2.25 # comment", Op::Wait, 135},
      {"frames 7", Op::Frames, 7},
      {"tap 1 2", Op::Tap, 6},
      {"tap 1 2 0.5", Op::Tap, 30},
      {"glide 3 4 0.25", Op::Glide, 15},
      {"drag 1 2 3 4 1", Op::Drag, 60},
      {"until Scene_Home", Op::Until, 1800},
      {"until Scene_Home 2", Op::Until, 120},
      {"jiggle 9", Op::Jiggle, 9},
  };
  for (const auto& c : cases) {
    Command got = parsed(c.line);
    EXPECT_EQ(got.op, c.op) << c.line;
    EXPECT_EQ(got.frames, c.frames) << c.line;
  }
}

TEST(ScriptParse, PointsAndWords) {
  Command down = parsed("  down 120.5 -3  ");
  EXPECT_EQ(down.op, Op::Down);
  EXPECT_EQ(down.a, (engine::Vec2{120.5f, -3}));
  // The command keeps its own line without the surrounding blanks.
  EXPECT_EQ(down.text, "down 120.5 -3");

  Command up = parsed("up");
  // Without this flag an "up" with no point could not be told from "up 0 0".
  EXPECT_FALSE(up.hasPoint);
  Command upAt = parsed("up 5 6");
  EXPECT_TRUE(upAt.hasPoint);
  EXPECT_EQ(upAt.a, (engine::Vec2{5, 6}));

  Command drag = parsed("drag 1 2 3 4 0.1");
  EXPECT_EQ(drag.a, (engine::Vec2{1, 2}));
  EXPECT_EQ(drag.b, (engine::Vec2{3, 4}));

  EXPECT_FLOAT_EQ(parsed("jiggle 4").radius, 2);
  EXPECT_FLOAT_EQ(parsed("jiggle 4 7.5").radius, 7.5f);

  Command until = parsed("until Scene_Age 3");
  EXPECT_EQ(until.word, "Scene_Age");

  // The answer is the rest of the line: blanks inside it stay, while those around it and the
  // comment are dropped.
  Command video = parsed("video   yes please  # the answer");
  EXPECT_EQ(video.op, Op::Video);
  EXPECT_EQ(video.word, "yes please");

  Command ads = parsed("ads ready home yes");
  EXPECT_EQ(ads.op, Op::AdsReady);
  EXPECT_EQ(ads.word, "home");
  EXPECT_TRUE(ads.ready);
  EXPECT_FALSE(parsed("ads ready home no").ready);

  // One field, word, serves several commands: a scene name, an answer, a placement, a setting's
  // key or a file.
  EXPECT_EQ(parsed("screenshot shots/home.png").word, "shots/home.png");
  EXPECT_EQ(parsed("dump").op, Op::Dump);
  EXPECT_EQ(parsed("quit").op, Op::Quit);
  EXPECT_EQ(parsed("background").op, Op::Background);
  EXPECT_EQ(parsed("foreground").op, Op::Foreground);
}

TEST(ScriptParse, SettingValuesByType) {
  Command i = parsed("set coins int -42");
  EXPECT_EQ(i.value.type, engine::ValueType::Int);
  EXPECT_EQ(i.value.i, -42);
  Command f = parsed("set volume float 0.25");
  EXPECT_EQ(f.value.type, engine::ValueType::Float);
  EXPECT_FLOAT_EQ(f.value.f, 0.25f);
  Command t = parsed("set sound bool true");
  EXPECT_TRUE(t.value.b);
  EXPECT_FALSE(parsed("set sound bool false").value.b);
  // A "get" has no value to carry, only the type under which the setting is to be read.
  Command g = parsed("get sound bool");
  EXPECT_EQ(g.op, Op::Get);
  EXPECT_EQ(g.word, "sound");
  EXPECT_EQ(g.value.type, engine::ValueType::Bool);
}

TEST(ScriptParse, KeyNames) {
  EXPECT_EQ(parsed("key back").keyCode, engine::kKeyBack);
  // Names are case-sensitive, so "Back" is not the back key, and "escape" is no other name for it.
  for (const char* name : {"menu", "enter", "space", "x", "Back", "escape"})
    EXPECT_NE(sim::keyCodeOf(name), engine::kKeyBack) << name;
  EXPECT_NE(sim::keyCodeOf("menu"), sim::keyCodeOf("enter"));
}

// Numbers must be plain decimals that use up the whole word, so "1s", "0x10" and "nan" are
// refused, although the C library's number parsing would accept at least the start of each. Range
// counts too: 1e39 is more than a float can hold, and a coordinate of -1000001 is already too far
// out. A comment is removed before arguments are counted, which leaves "video # only a comment"
// without one.
TEST(ScriptParse, BadLinesSayWhatIsWrong) {
  struct Case {
    const char* line;
    const char* message;  // part of the error
  } cases[] = {
      {"jump 1 2", "unknown command 'jump'"},
      {"Wait 1", "unknown command 'Wait'"},
      {"wait", "missing argument"},
      {"wait 1 2", "too many arguments"},
      {"wait abc", "bad duration 'abc'"},
      {"wait 1s", "bad duration '1s'"},
      {"wait -0.5", "0 seconds or more"},
      {"wait nan", "bad duration 'nan'"},
      {"wait inf", "bad duration 'inf'"},
      {"wait 1e300", "shorter duration"},
      {"frames 1.5", "bad frame count '1.5'"},
      {"frames -1", "bad frame count '-1'"},
      {"frames 99999999999", "bad frame count"},
      {"down 1", "missing argument"},
      {"down 1 2 3", "too many arguments"},
      {"down x 2", "bad x 'x'"},
      {"down 1 0x10", "bad y '0x10'"},
      {"move 1", "missing argument"},
      {"up 1", "missing argument"},
      {"up 1 2 3", "too many arguments"},
      {"glide 1 2", "missing argument"},
      {"glide 1 2 -1", "0 seconds or more"},
      {"jiggle", "missing argument"},
      {"jiggle two", "bad jiggle count 'two'"},
      {"jiggle 3 wide", "bad radius 'wide'"},
      {"tap 1", "missing argument"},
      {"tap 1 2 3 4", "too many arguments"},
      {"drag 1 2 3 4", "missing argument"},
      {"key", "missing argument"},
      {"key back now", "too many arguments"},
      {"dump now", "too many arguments"},
      {"quit 0", "too many arguments"},
      {"set coins int", "missing argument"},
      {"set coins long 3", "bad type 'long'"},
      {"set coins int 3.5", "bad int value '3.5'"},
      {"set coins int 99999999999", "bad int value"},
      {"set volume float loud", "bad float value 'loud'"},
      {"set sound bool yes", "bad bool value 'yes'"},
      {"set sound bool 1", "bad bool value '1'"},
      {"get coins", "missing argument"},
      {"get coins double", "bad type 'double'"},
      {"ads ready home", "missing argument"},
      {"ads shown home yes", "bad ads command 'shown'"},
      {"ads ready home maybe", "bad ads answer 'maybe'"},
      {"video", "missing argument"},
      {"video # only a comment", "missing argument"},
      {"until", "missing argument"},
      {"until Scene_Home soon", "bad duration 'soon'"},
      {"screenshot", "missing argument"},
      {"screenshot /tmp/x.png", "bad screenshot file"},
      {"screenshot ../x.png", "bad screenshot file"},
      {"screenshot a/../../x.png", "bad screenshot file"},
      {"set co\x01in int 3", "bad key 'co\\x01in'"},
      {"set \x7f int 3", "bad key"},
      {"get ke\xc3\xa9 int", "bad key"},
      {"tap 1e39 1e39", "bad x '1e39'"},
      {"down 10 -1000001", "bad y"},
      {"drag 0 0 1e7 0 1", "bad x"},
      {"jiggle 3 1e39", "bad radius"},
  };
  for (const auto& c : cases) {
    Command got;
    std::string error;
    EXPECT_FALSE(sim::parseLine(c.line, got, error)) << c.line;
    // When several words are wrong the first is named, so the line with 1e39 twice complains about
    // x.
    EXPECT_NE(error.find(c.message), std::string::npos)
        << c.line << ": got '" << error << "', want '" << c.message << "'";
  }
}

// Messages show a bad word cut short with its control bytes escaped: a 10 MB word with NULs
// and escape sequences must not reach the terminal as it is.
TEST(ScriptParse, EchoedTextIsCutShortAndEscaped) {
  std::string word = "x\x1b[2J";
  // The NUL is added as a counted string, because appending it from a literal would add nothing.
  word += std::string(1, '\0');
  word += std::string(10 << 20, 'a');
  Command got;
  std::string error;
  ASSERT_FALSE(sim::parseLine("tap " + word + " 1", got, error));
  // The whole message stays under 300 bytes for a word of more than 10 million. The failure output
  // is cut as well, so that a broken limit does not flood the test log.
  EXPECT_LT(error.size(), 300u) << error.substr(0, 400);
  // Control bytes are written as \x and two digits, so the NUL appears as \x00.
  EXPECT_NE(error.find("x\\x1b[2J\\x00aaa"), std::string::npos) << error;
  EXPECT_NE(error.find("bytes)"), std::string::npos) << "the cut is said";
  // Bytes above 0x7e fail whether char is signed or not: as negative numbers they miss the lower
  // bound, as positive ones the upper.
  for (char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
}

TEST(ScriptParse, PlainRelativePaths) {
  // Two dots are refused only as a whole path component, so "a..b.png" and "..a.png" are ordinary
  // names.
  for (const char* ok : {"a.png", "dir/a.png", "a..b.png", "..a.png", "./a.png"})
    EXPECT_TRUE(sim::isPlainRelativePath(ok)) << ok;
  // "a/../b.png" is refused even though it would stay inside the folder: the check looks at the
  // text and does not resolve the path. Backslash forms are refused on all platforms, not just
  // where a backslash separates folders.
  for (const char* bad :
       {"", "/a.png", "..", "../a.png", "a/..", "a/../b.png", "\\a.png", "a\\..\\b.png"})
    EXPECT_FALSE(sim::isPlainRelativePath(bad)) << bad;
}

}  // namespace
