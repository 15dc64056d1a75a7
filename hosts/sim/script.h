// The scenario script: one command a line, parsed when the line is reached.
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/settings_store.h"

namespace sim {

enum class Op {
  None,  // blank or comment-only line
  Wait,
  Frames,
  Down,
  Move,
  Up,
  Glide,
  Jiggle,
  Tap,
  Drag,
  Key,
  Background,
  Foreground,
  Set,
  Get,
  AdsReady,
  Video,
  Until,
  Dump,
  Screenshot,
  Quit,
};

// Longest run a single command may ask for, in frames (keeps the arithmetic well defined).
inline constexpr long kMaxFrames = 1'000'000'000;

// A typed store value as the script writes it.
struct SettingValue {
  engine::ValueType type = engine::ValueType::Int;
  int i = 0;
  float f = 0;
  bool b = false;
};

struct Command {
  Op op = Op::None;
  std::string text;       // the line without its comment and outer blanks
  engine::Vec2 a, b;      // points: down/move/up/glide/tap target, drag start (a) and end (b)
  bool hasPoint = false;  // up with a point
  long frames = 0;        // wait, frames, glide, tap, drag, jiggle (count), until (limit)
  float radius = 2;       // jiggle
  int keyCode = 0;        // key
  std::string word;       // key name, store key, placement, scene, file, video answer
  SettingValue value;     // set (value), get (type only)
  bool ready = false;     // ads ready
};

// Longest script line; a longer one is a bad line, read past without keeping it.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
// How much of a line's text an error message shows.
inline constexpr std::size_t kShownChars = 200;

// text for a message: cut to about kShownChars, control and non-ASCII bytes escaped (\xNN).
std::string shownText(std::string_view text);

enum class ReadLine { Line, End, TooLong };
// The next line of a script (without its newline), never keeping more than kMaxLineBytes.
ReadLine readScriptLine(std::istream& in, std::string& line);

// Parses one line. False with error set (no position) for a bad line.
bool parseLine(std::string_view line, Command& out, std::string& error);

// Frames of a duration in seconds: round(S * 60).
long framesOfSeconds(double seconds);

// Key code of a key name: "back" is the Back key (engine::kKeyBack); other names are other keys.
int keyCodeOf(std::string_view name);

// The name of a store value type in the script and the trace: "int", "float", "bool".
std::string_view typeName(engine::ValueType type);

// True when name is a plain relative path: not empty, not absolute, no ".." part.
bool isPlainRelativePath(std::string_view name);

}  // namespace sim
