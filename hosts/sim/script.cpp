/*
 * Turns one line of script text into a Command. parseLine cuts the comment and outer blanks,
 * splits the rest into words and wraps them in an Args, and parseCommand picks a branch by the
 * first word. The Args helpers check one argument each or a pair and write the result into the
 * Command. The first failure fills the shared error string and returns false, which stops the &&
 * chain it stands in. Words are views into the caller's line, while the Command keeps its own
 * copies.
 */
#include "hosts/sim/script.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/input.h"
#include "engine/numbers.h"

namespace sim {

namespace {

// Key names the script knows; any other name is a key of code kOtherKey.
struct KeyName {
  std::string_view name;
  int code;
};
constexpr KeyName kKeyNames[] = {
    {"back", engine::kKeyBack},
    {"menu", 82},
    {"enter", 66},
    {"space", 62},
    {"left", 21},
    {"right", 22},
    {"up", 19},
    {"down", 20},
};
constexpr int kOtherKey = 0;

constexpr double kDefaultTapSeconds = 0.1;
// Points far outside the design space (640 x 1096) are a mistake, and beyond a float's range
// they would become infinite.
constexpr double kMaxCoordinate = 1e6;
constexpr double kDefaultUntilSeconds = 30;
constexpr float kDefaultJiggleRadius = 2;

// Newline is not in the set because readScriptLine already takes it off. A carriage return is, so
// a line ending in CR LF parses like one ending in LF.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The words are views into s, so s must outlive them. A run of blanks counts as one separator.
std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isBlank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !isBlank(s[i])) ++i;
    // Trailing blanks bring i to the end with start equal to it; the test keeps that from adding
    // an empty word.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// The words of one command with the checks every command needs.
class Args {
 public:
  // words must hold at least the command: command() reads words_[0] and count() subtracts one from
  // an unsigned size. parseLine returns before this for a blank line.
  Args(std::vector<std::string_view> words, std::string& error)
      : words_(std::move(words)), error_(error) {}
  std::string_view command() const { return words_[0]; }
  std::size_t count() const { return words_.size() - 1; }  // arguments after the command

  // Must pass before word() is called, since word() does not check its index.
  bool expect(std::size_t least, std::size_t most, const char* usage) {
    if (count() < least) {
      error_ = "missing argument: usage: " + std::string(usage);
      return false;
    }
    if (count() > most) {
      error_ = "too many arguments: usage: " + std::string(usage);
      return false;
    }
    return true;
  }
  std::string_view word(std::size_t i) const { return words_[i + 1]; }

  // The whole word has to be consumed: for "5s" parsing stops at the "s", so r.ptr is short of the
  // end and the word is refused.
  bool number(std::size_t i, const char* what, double& out) {
    std::string_view w = word(i);
    auto r = engine::parseNumber(w.data(), w.data() + w.size(), out);
    if (r.ec != std::errc() || r.ptr != w.data() + w.size() || !std::isfinite(out))
      return bad(what, w, "a number");
    return true;
  }
  bool coordinate(std::size_t i, const char* what, double& out) {
    if (!number(i, what, out)) return false;
    if (std::fabs(out) > kMaxCoordinate)
      return bad(what, word(i), "a number from -1000000 to 1000000");
    return true;
  }
  // Uses two arguments, i and i + 1. out is written only when both are good.
  bool point(std::size_t i, engine::Vec2& out) {
    double x, y;
    if (!coordinate(i, "x", x) || !coordinate(i + 1, "y", y)) return false;
    out = {float(x), float(y)};
    return true;
  }
  bool duration(std::size_t i, long& frames) {
    double s;
    if (!number(i, "duration", s)) return false;
    if (s < 0) return bad("duration", word(i), "a duration of 0 seconds or more");
    // Tested on the double, before rounding, so the conversion to long stays in range. 20000000
    // seconds would be 1200000000 frames, above kMaxFrames, and is refused.
    if (s * 60 > double(kMaxFrames)) return bad("duration", word(i), "a shorter duration");
    frames = framesOfSeconds(s);
    return true;
  }
  bool count(std::size_t i, const char* what, long& out) {
    std::string_view w = word(i);
    auto r = std::from_chars(w.data(), w.data() + w.size(), out);
    // "2.5" fails because parsing stops at the dot, "-1" parses but fails the range test, and a
    // number too big for long comes back as an error in r.ec.
    if (r.ec != std::errc() || r.ptr != w.data() + w.size() || out < 0 || out > kMaxFrames)
      return bad(what, w, "a whole number from 0 to 1000000000");
    return true;
  }

  // Returns false in every case, so a check can set the message and fail in one return statement.
  bool bad(const char* what, std::string_view got, const char* want) {
    error_ = std::string("bad ") + what + " '" + shownText(got) + "': expected " + want;
    return false;
  }

 private:
  std::vector<std::string_view> words_;
  std::string& error_;
};

bool parseType(Args& args, std::size_t i, engine::ValueType& out) {
  std::string_view w = args.word(i);
  if (w == "int")
    out = engine::ValueType::Int;
  else if (w == "float")
    out = engine::ValueType::Float;
  else if (w == "bool")
    out = engine::ValueType::Bool;
  else
    return args.bad("type", w, "int, float or bool");
  return true;
}

// A key the store takes, by the store's own rule.
bool storeKey(Args& args, std::size_t i) {
  if (engine::SettingsStore::validKey(args.word(i))) return true;
  return args.bad("key", args.word(i), "a store key of printable ASCII characters");
}

// v.type selects the parser, so parseType has to fill it first.
bool parseValue(Args& args, std::size_t i, SettingValue& v) {
  std::string_view w = args.word(i);
  const char* end = w.data() + w.size();
  switch (v.type) {
    case engine::ValueType::Int: {
      auto r = std::from_chars(w.data(), end, v.i);
      // A number that does not fit an int sets r.ec and is refused rather than wrapped.
      if (r.ec != std::errc() || r.ptr != end) return args.bad("int value", w, "a whole number");
      return true;
    }
    case engine::ValueType::Float: {
      auto r = engine::parseNumber(w.data(), end, v.f);
      if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v.f))
        return args.bad("float value", w, "a number");
      return true;
    }
    case engine::ValueType::Bool:
      if (w == "true")
        v.b = true;
      else if (w == "false")
        v.b = false;
      else
        return args.bad("bool value", w, "true or false");
      return true;
  }
  return false;
}

// c.op is set before the arguments are checked, so after a false return c may be half filled and
// must not be run.
bool parseCommand(Args& args, std::string_view text, Command& c, std::string& error) {
  std::string_view name = args.command();
  if (name == "wait") {
    c.op = Op::Wait;
    // expect comes first in the chain: if it fails, && keeps duration from reading a word that is
    // not there.
    return args.expect(1, 1, "wait SECONDS") && args.duration(0, c.frames);
  }
  if (name == "frames") {
    c.op = Op::Frames;
    return args.expect(1, 1, "frames N") && args.count(0, "frame count", c.frames);
  }
  if (name == "down" || name == "move") {
    c.op = name == "down" ? Op::Down : Op::Move;
    return args.expect(2, 2, name == "down" ? "down X Y" : "move X Y") && args.point(0, c.a);
  }
  if (name == "up") {
    c.op = Op::Up;
    // One argument is half a point, yet it lies inside the 0 to 2 range checked next. Asking for
    // exactly 2 here gives the "missing argument" message.
    if (args.count() == 1) return args.expect(2, 2, "up [X Y]");
    if (!args.expect(0, 2, "up [X Y]")) return false;
    c.hasPoint = args.count() == 2;
    return !c.hasPoint || args.point(0, c.a);
  }
  if (name == "glide") {
    c.op = Op::Glide;
    return args.expect(3, 3, "glide X Y SECONDS") && args.point(0, c.a) &&
           args.duration(2, c.frames);
  }
  if (name == "jiggle") {
    c.op = Op::Jiggle;
    if (!args.expect(1, 2, "jiggle N [R]") || !args.count(0, "jiggle count", c.frames))
      return false;
    // Set before the optional argument is read, so "jiggle 5" keeps radius 2 and "jiggle 5 8"
    // replaces it with 8.
    c.radius = kDefaultJiggleRadius;
    double r;
    if (args.count() == 2) {
      if (!args.coordinate(1, "radius", r)) return false;
      c.radius = float(r);
    }
    return true;
  }
  if (name == "tap") {
    c.op = Op::Tap;
    if (!args.expect(2, 3, "tap X Y [SECONDS]") || !args.point(0, c.a)) return false;
    // 0.1 seconds is 6 frames; a third argument overwrites it.
    c.frames = framesOfSeconds(kDefaultTapSeconds);
    return args.count() < 3 || args.duration(2, c.frames);
  }
  if (name == "drag") {
    c.op = Op::Drag;
    // The points take arguments 0 to 1 and 2 to 3, which leaves 4 for the duration.
    return args.expect(5, 5, "drag X1 Y1 X2 Y2 SECONDS") && args.point(0, c.a) &&
           args.point(2, c.b) && args.duration(4, c.frames);
  }
  if (name == "key") {
    c.op = Op::Key;
    if (!args.expect(1, 1, "key NAME")) return false;
    c.word = args.word(0);
    // An unknown name is no error: it gets kOtherKey, and c.word still holds the name as written.
    c.keyCode = keyCodeOf(c.word);
    return true;
  }
  if (name == "background" || name == "foreground" || name == "dump" || name == "quit") {
    c.op = name == "background"   ? Op::Background
           : name == "foreground" ? Op::Foreground
           : name == "dump"       ? Op::Dump
                                  : Op::Quit;
    // A string_view need not end in a zero byte, so the usage text is copied into a string; the
    // temporary lives until expect has returned.
    return args.expect(0, 0, std::string(name).c_str());
  }
  if (name == "set") {
    c.op = Op::Set;
    if (!args.expect(3, 3, "set KEY TYPE VALUE")) return false;
    c.word = args.word(0);
    // The order matters: the type must be known before the value is read. "set coins int 5" leaves
    // word "coins", type Int and value.i 5.
    return storeKey(args, 0) && parseType(args, 1, c.value.type) && parseValue(args, 2, c.value);
  }
  if (name == "get") {
    c.op = Op::Get;
    if (!args.expect(2, 2, "get KEY TYPE")) return false;
    c.word = args.word(0);
    return storeKey(args, 0) && parseType(args, 1, c.value.type);
  }
  if (name == "ads") {
    c.op = Op::AdsReady;
    const char* usage = "ads ready PLACEMENT yes|no";
    if (!args.expect(3, 3, usage)) return false;
    if (args.word(0) != "ready") return args.bad("ads command", args.word(0), "ready");
    c.word = args.word(1);
    std::string_view answer = args.word(2);
    if (answer != "yes" && answer != "no") return args.bad("ads answer", answer, "yes or no");
    c.ready = answer == "yes";
    return true;
  }
  if (name == "video") {
    c.op = Op::Video;
    // The largest size_t means no upper limit on the number of words.
    if (!args.expect(1, ~std::size_t(0), "video ANSWER")) return false;
    // Taken from the text and not from the split words, so inner blanks survive: "video  a  b"
    // gives "a  b". text starts with the command name because parseLine has trimmed it.
    c.word = trim(text.substr(name.size()));
    return true;
  }
  if (name == "until") {
    c.op = Op::Until;
    if (!args.expect(1, 2, "until SCENE [SECONDS]")) return false;
    c.word = args.word(0);
    // 30 seconds is 1800 frames, used when no limit is given.
    c.frames = framesOfSeconds(kDefaultUntilSeconds);
    return args.count() < 2 || args.duration(1, c.frames);
  }
  if (name == "screenshot") {
    c.op = Op::Screenshot;
    if (!args.expect(1, 1, "screenshot FILE")) return false;
    c.word = args.word(0);
    if (!isPlainRelativePath(c.word))
      return args.bad("screenshot file", c.word, "a relative name inside the screens folder");
    return true;
  }
  error = "unknown command '" + shownText(name) + "'";
  return false;
}

}  // namespace

std::string shownText(std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The limit counts escaped output and is tested before each byte, so an escape begun at 199
    // characters still ends whole at 203. The size in the suffix is that of the unescaped text.
    if (out.size() >= kShownChars) {
      out += "... (" + std::to_string(text.size()) + " bytes)";
      break;
    }
    // Plain char may be signed; without the cast a byte above 0x7f could give a negative index
    // into kHex.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, so a "\x" in the result can only come from an escape. A tab
    // shows as \x09.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += char(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Reads the stream buffer directly and sets eofbit only when it returns End. A last line without a
// newline is still returned as a Line, and the next call gives End.
ReadLine readScriptLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  for (;;) {
    const int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      if (line.empty()) {
        in.setstate(std::ios::eofbit);
        return ReadLine::End;
      }
      return ReadLine::Line;
    }
    if (c == '\n') return ReadLine::Line;
    // Comes after the newline test, so a line of exactly kMaxLineBytes is accepted and one byte
    // more is TooLong. line then holds the part read so far.
    if (line.size() >= kMaxLineBytes) {
      // The rest of the line is skipped, not kept: its length is the problem.
      for (int d = c; d != '\n' && d != std::char_traits<char>::eof(); d = buf->sbumpc()) {
      }
      return ReadLine::TooLong;
    }
    line += char(c);
  }
}

long framesOfSeconds(double seconds) {
  // 0.01 seconds is 0.6 and becomes 1 frame, while 0.008 is 0.48 and becomes 0. The caller keeps
  // the product within range, as Args::duration does.
  return long(std::llround(seconds * 60));
}

int keyCodeOf(std::string_view name) {
  for (const auto& k : kKeyNames)
    if (k.name == name) return k.code;
  return kOtherKey;
}

std::string_view typeName(engine::ValueType type) {
  switch (type) {
    case engine::ValueType::Int:
      return "int";
    case engine::ValueType::Float:
      return "float";
    case engine::ValueType::Bool:
      return "bool";
  }
  return "int";
}

bool isPlainRelativePath(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  std::size_t i = 0;
  // With <=, a name ending in a slash gets one last empty part, which is allowed; i then passes
  // size() and the loop ends.
  while (i <= name.size()) {
    std::size_t end = name.find_first_of("/\\", i);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(i, end - i);
    // Only a whole part counts: "a/../b" is refused and "a..b" is accepted. Both slashes separate
    // parts on every platform.
    if (part == "..") return false;
    i = end + 1;
  }
  return true;
}

bool parseLine(std::string_view line, Command& out, std::string& error) {
  // Resets what an earlier line left. A blank line then succeeds with Op::None.
  out = Command{};
  // Cuts at the first '#' wherever it stands, even inside a word: "key a#b" is read as "key a".
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::string_view text = trim(line);
  if (text.empty()) return true;
  out.text = text;
  Args args(split(text), error);
  return parseCommand(args, text, out, error);
}

}  // namespace sim
