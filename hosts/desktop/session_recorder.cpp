#include "hosts/desktop/session_recorder.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/settings_store.h"

namespace desktop {
namespace {

constexpr double kPointSteps = 100;  // script points are written to the hundredth

// The shortest text that reads back as exactly v.
std::string numberText(double v) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

std::string floatText(float v) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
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

}  // namespace

SessionRecorder::~SessionRecorder() {
  if (file_) std::fclose(file_);
}

bool SessionRecorder::open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  return true;
}

void SessionRecorder::begin(unsigned seed, engine::SettingsStore& store) {
  if (!file_) return;
  std::fprintf(file_,
               "# A session recorded by the desktop host. Replay it with\n"
               "#   minichores-sim --seed %u --like-window THIS_FILE\n"
               "# The store as it was at launch:\n",
               seed);
  for (const auto& [key, type] : store.keys()) {
    if (!scriptableKey(key)) {
      std::fprintf(file_, "# (a key no script line can name is left out)\n");
      continue;
    }
    // A value the game cannot read (its reads give their own default) is left out too: the
    // replay's store then lacks the key, which reads the same.
    std::string value;
    switch (type) {
      case engine::ValueType::Int: {
        const int v = store.getInt(key, 0);
        if (v != store.getInt(key, 1)) continue;
        value = "int " + std::to_string(v);
        break;
      }
      case engine::ValueType::Float: {
        const float v = store.getFloat(key, 0);
        if (!std::isfinite(v) || v != store.getFloat(key, 1)) continue;
        value = "float " + floatText(v);
        break;
      }
      case engine::ValueType::Bool: {
        const bool v = store.getBool(key, false);
        if (v != store.getBool(key, true)) continue;
        value = std::string("bool ") + (v ? "true" : "false");
        break;
      }
    }
    std::fprintf(file_, "set %s %s\n", key.c_str(), value.c_str());
  }
  std::fprintf(file_, "# The session, frame by frame:\n");
}

engine::Vec2 SessionRecorder::scriptPoint(engine::Vec2 design) {
  return {float(snapped(design.x)), float(snapped(design.y))};
}

void SessionRecorder::framesUpTo(long framesDone) {
  if (framesDone > written_) {
    std::fprintf(file_, "frames %ld\n", framesDone - written_);
    written_ = framesDone;
    commands_ = true;
  }
}

void SessionRecorder::point(long framesDone, const char* command, engine::Vec2 p) {
  if (!file_) return;
  framesUpTo(framesDone);
  std::fprintf(file_, "%s %s %s\n", command, numberText(snapped(p.x)).c_str(),
               numberText(snapped(p.y)).c_str());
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
  if (!file_) return;
  framesUpTo(framesDone);
  std::fprintf(file_, "%.*s\n", int(text.size()), text.data());
  commands_ = true;
}

bool SessionRecorder::finish(long framesDone, std::string& error) {
  if (!file_) return true;
  framesUpTo(framesDone);
  // The game launched even if nothing ran after it; the replay launches at its first command.
  if (!commands_) std::fprintf(file_, "frames 0\n");
  const bool ok = std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (ok && closed) return true;
  error = "cannot write the recording " + path_;
  return false;
}

}  // namespace desktop
