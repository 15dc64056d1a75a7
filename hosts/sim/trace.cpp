#include "hosts/sim/trace.h"

#include <cstdio>

namespace sim {

std::string timeText(long frames) {
  // Integer arithmetic keeps the text independent of locale and float rounding:
  // ten-thousandths of a second, rounded (f * 10000 / 60 is never exactly half-way).
  long long ticks = (1000LL * frames + 3) / 6;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld.%04lld", ticks / 10000, ticks % 10000);
  return buf;
}

JsonWriter Trace::begin(std::string_view ev) const {
  JsonWriter w;
  w.beginObject().field("f", frame_).key("t").raw(timeText(frame_)).field("ev", ev);
  return w;
}

void Trace::emit(JsonWriter& event) {
  event.endObject();
  const std::string& line = event.text();
  out_.write(line.data(), std::streamsize(line.size()));
  out_.put('\n');
  ++lines_;
  if (listener_) listener_(line);
}

}  // namespace sim
