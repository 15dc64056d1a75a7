// A play session written as a headless-host script: how to replay it, the store as it was at
// launch (set lines), then every input the game received, each after the exact number of frames
// that ran before it. Played with minichores-sim --seed SEED --like-window, it gives the same
// frames. Any host that plays the game in fixed 1/60 s steps can keep one.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace engine {
class SettingsStore;
}

namespace host {

class SessionRecorder {
 public:
  // Writes into out, which must outlive the recorder (a file, or text a page offers to save).
  explicit SessionRecorder(std::ostream& out) : out_(out) {}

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

  // Writes the frames after the last input (the script then ends where the session did); false
  // when the output failed. More input may follow: a page saves its recording while it plays on.
  bool finish(long framesDone);

 private:
  void point(long framesDone, const char* command, engine::Vec2 p);
  void framesUpTo(long framesDone);

  std::ostream& out_;
  long written_ = 0;       // frames the script runs before its next line
  bool commands_ = false;  // a line past the set lines was written
};

}  // namespace host
