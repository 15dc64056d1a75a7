// The trace: one JSON object a line, each starting with the frame count, the time and the kind.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "hosts/sim/json_writer.h"

namespace sim {

class Trace {
 public:
  using Listener = std::function<void(std::string_view line)>;

  explicit Trace(std::ostream& out) : out_(out) {}

  // Frames the host has run since launch; stamps every later event.
  void setFrame(long f) { frame_ = f; }
  long frame() const { return frame_; }

  // An event under way: f, t and ev are written; add fields, then emit().
  JsonWriter begin(std::string_view ev) const;
  // Ends the event and writes it as one line.
  void emit(JsonWriter& event);
  // A whole event without further fields.
  void event(std::string_view ev) {
    JsonWriter w = begin(ev);
    emit(w);
  }
  void flush() { out_.flush(); }
  bool failed() const { return !out_; }
  long lines() const { return lines_; }
  // Hears every line written (the expectation checker).
  void setListener(Listener listener) { listener_ = std::move(listener); }

 private:
  std::ostream& out_;
  long frame_ = 0;
  long lines_ = 0;
  Listener listener_;
};

// The seconds field of a frame count: f / 60 with four decimals.
std::string timeText(long frames);

}  // namespace sim
