#include "hosts/common/session_recorder.h"

#include <cmath>

#include "engine/numbers.h"
#include "engine/settings_store.h"

namespace host {
namespace {

constexpr double kPointSteps = 100;  // script points are written to the hundredth

// The shortest text that reads back as exactly v (the engine's own conversion: some standard
// libraries have none for floating point).
std::string numberText(double v) {
  return engine::shortest(v);
}
std::string numberText(float v) {
  return engine::shortest(v);
}
std::string numberText(int v) {
  return std::to_string(v);
}

// A key a set line can carry: one word, no comment sign (the store itself takes any printable
// ASCII).
bool scriptableKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key)
    if (c <= ' ' || c > '~' || c == '#') return false;
  return true;
}

// A coordinate to the hundredth: n / 100 in double is the number nearest to the written decimal,
// which is what the replay reads; both then narrow it to float the same way.
double snapped(float v) {
  return std::round(double(v) * kPointSteps) / kPointSteps;
}

// The set line's type and value, or empty for a value the game cannot read (its reads give their
// own default): the replay's store then lacks the key, which reads the same.
std::string valueText(engine::SettingsStore& store, const std::string& key, engine::ValueType t) {
  switch (t) {
    case engine::ValueType::Int: {
      const int v = store.getInt(key, 0);
      return v == store.getInt(key, 1) ? "int " + numberText(v) : "";
    }
    case engine::ValueType::Float: {
      const float v = store.getFloat(key, 0);
      return std::isfinite(v) && v == store.getFloat(key, 1) ? "float " + numberText(v) : "";
    }
    case engine::ValueType::Bool: {
      const bool v = store.getBool(key, false);
      return v == store.getBool(key, true) ? std::string("bool ") + (v ? "true" : "false") : "";
    }
  }
  return {};
}

}  // namespace

void SessionRecorder::begin(unsigned seed, engine::SettingsStore& store) {
  out_ << "# A session recorded by a window. Replay it with\n"
       << "#   minichores-sim --seed " << seed << " --like-window THIS_FILE\n"
       << "# The store as it was at launch:\n";
  for (const auto& [key, type] : store.keys()) {
    if (!scriptableKey(key)) {
      out_ << "# (a key no script line can name is left out)\n";
      continue;
    }
    const std::string value = valueText(store, key, type);
    if (!value.empty()) out_ << "set " << key << ' ' << value << '\n';
  }
  out_ << "# The session, frame by frame:\n";
}

engine::Vec2 SessionRecorder::scriptPoint(engine::Vec2 design) {
  return {float(snapped(design.x)), float(snapped(design.y))};
}

void SessionRecorder::framesUpTo(long framesDone) {
  if (framesDone <= written_) return;
  out_ << "frames " << framesDone - written_ << '\n';
  written_ = framesDone;
  commands_ = true;
}

void SessionRecorder::point(long framesDone, const char* command, engine::Vec2 p) {
  framesUpTo(framesDone);
  out_ << command << ' ' << numberText(snapped(p.x)) << ' ' << numberText(snapped(p.y)) << '\n';
  commands_ = true;
}

void SessionRecorder::down(long framesDone, engine::Vec2 p) {
  point(framesDone, "down", p);
}
void SessionRecorder::move(long framesDone, engine::Vec2 p) {
  point(framesDone, "move", p);
}
void SessionRecorder::up(long framesDone, engine::Vec2 p) {
  point(framesDone, "up", p);
}

void SessionRecorder::line(long framesDone, std::string_view text) {
  framesUpTo(framesDone);
  out_ << text << '\n';
  commands_ = true;
}

bool SessionRecorder::finish(long framesDone) {
  framesUpTo(framesDone);
  // The game launched even if nothing ran after it; the replay launches at its first command.
  if (!commands_) {
    out_ << "frames 0\n";
    commands_ = true;
  }
  out_.flush();
  return bool(out_);
}

}  // namespace host
