// A play session written as a headless-host script: how to replay it, the store as it was at
// launch (set lines), then every input the game received, each after the exact number of frames
// that ran before it. Played with minichores-sim --seed SEED, it gives the same frames.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace engine {
class SettingsStore;
}

namespace desktop {

class SessionRecorder {
 public:
  SessionRecorder() = default;
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Creates (or empties) the file; false with error set.
  bool open(const std::string& path, std::string& error);
  // The first lines: the replay's command line, then one set line a readable stored value.
  void begin(unsigned seed, engine::SettingsStore& store);

  // The point as the script writes it (design points to the hundredth) and as the replay reads
  // it back; the host gives the game this point, so both see the same numbers.
  static engine::Vec2 scriptPoint(engine::Vec2 design);

  // Inputs delivered before the frame after framesDone frames since launch.
  void down(long framesDone, engine::Vec2 p);
  void move(long framesDone, engine::Vec2 p);
  void up(long framesDone, engine::Vec2 p);
  void line(long framesDone, std::string_view text);

  // The frames after the last input; false when the file could not be written completely.
  bool finish(long framesDone, std::string& error);

 private:
  void point(long framesDone, const char* command, engine::Vec2 p);
  void framesUpTo(long framesDone);

  std::FILE* file_ = nullptr;
  std::string path_;
  long written_ = 0;       // frames the script runs before its next line
  bool commands_ = false;  // a line past the set lines was written
};

}  // namespace desktop
