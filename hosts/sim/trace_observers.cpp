/*
 * Writes one trace event for each callback or recorded call: Trace::begin opens the JSON object,
 * fields are added, and Trace::emit closes it and writes the line. Fields appear in the trace in
 * the order they are added here. Values that arrive as text are parsed first, so that numbers
 * become JSON numbers. Failing and recovering store writes also put a line on the error stream.
 */
#include "hosts/sim/trace_observers.h"

#include <charconv>
#include <cmath>

#include "engine/numbers.h"
#include "engine/store_report.h"
#include "hosts/sim/script.h"

namespace sim {

namespace {

// Without a space the whole text is the first part and the second is empty, so a bare operation
// name needs no special case.
std::pair<std::string_view, std::string_view> splitFirst(std::string_view s) {
  auto space = s.find(' ');
  if (space == std::string_view::npos) return {s, {}};
  return {s.substr(0, space), s.substr(space + 1)};
}

// Splits at the last space, so a file name with spaces stays whole: "my song.ogg loop" gives "my
// song.ogg" and "loop".
std::pair<std::string_view, std::string_view> splitLast(std::string_view s) {
  auto space = s.rfind(' ');
  if (space == std::string_view::npos) return {s, {}};
  return {s.substr(0, space), s.substr(space + 1)};
}

// A float written as text by a service or the store, as a JSON number in its shortest float
// form (null if it is not a finite number).
void addFloatText(JsonWriter& w, std::string_view text) {
  float v = 0;
  auto r = engine::parseNumber(text.data(), text.data() + text.size(), v);
  // JSON has no infinity or NaN, and text with anything left over is not a number; both become
  // null, so the key still gets a value.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
    w.null();
  else
    w.number(v);
}

}  // namespace

void TraceEngineObserver::sceneRequested(std::string_view op, std::string_view scene, double fade) {
  JsonWriter w = trace_.begin("scene");
  w.field("op", op).field("scene", scene).field("fade", fade);
  trace_.emit(w);
}

void TraceEngineObserver::sceneEntered(std::string_view scene) {
  JsonWriter w = trace_.begin("enter");
  w.field("scene", scene);
  trace_.emit(w);
}

void TraceEngineObserver::loopChanged(bool running) {
  JsonWriter w = trace_.begin("loop");
  w.field("op", running ? "start" : "stop");
  trace_.emit(w);
}

void TraceEngineObserver::ended(int code) {
  JsonWriter w = trace_.begin("exit");
  w.field("code", code);
  trace_.emit(w);
}

void TraceEngineObserver::message(std::string_view text) {
  JsonWriter w = trace_.begin("message");
  w.field("text", text);
  trace_.emit(w);
}

void addSettingFields(JsonWriter& w, std::string_view key, engine::ValueType type,
                      std::string_view value) {
  // key("value") leaves the field open, so each case below must write exactly one value.
  w.field("key", key).field("type", typeName(type)).key("value");
  switch (type) {
    case engine::ValueType::Bool:
      w.boolean(value == "true" || value == "1");
      return;
    case engine::ValueType::Int: {
      long long v = 0;
      auto r = std::from_chars(value.data(), value.data() + value.size(), v);
      // Text that is not a whole integer is not dropped: "2.5" stops at the dot and is written as
      // a float, and "abc" ends up as null.
      if (r.ec == std::errc() && r.ptr == value.data() + value.size())
        w.integer(v);
      else
        addFloatText(w, value);
      return;
    }
    case engine::ValueType::Float:
      addFloatText(w, value);
      return;
  }
}

void TraceSettingsObserver::settingWritten(std::string_view key, engine::ValueType type,
                                           std::string_view value) {
  JsonWriter w = trace_.begin("set");
  addSettingFields(w, key, type, value);
  trace_.emit(w);
}

void traceRecordedCall(Trace& trace, const engine::RecordedCall& call) {
  const std::string& kind = call.kind;
  std::string_view detail = call.detail;
  // The kind becomes the event name as it stands, so a kind with no branch below still gets its
  // line.
  JsonWriter w = trace.begin(kind);
  if (kind == "sound") {
    w.field("file", detail);
  } else if (kind == "music") {
    auto [op, rest] = splitFirst(detail);
    w.field("op", op);
    if (op == "play") {
      // "play theme.ogg loop" gives op "play", file "theme.ogg" and loop true. Any last word but
      // "loop" gives false, and other operations write only op.
      auto [file, mode] = splitLast(rest);
      w.field("file", file).field("loop", mode == "loop");
    }
  } else if (kind == "volume") {
    auto [of, value] = splitFirst(detail);
    w.field("of", of).key("value");
    addFloatText(w, value);
  } else if (kind == "ads") {
    auto [op, rest] = splitFirst(detail);
    w.field("op", op);
    if (op == "available") {
      // The result is the last word, so "available bonus true" gives placement "bonus" and result
      // true. For other operations the whole rest is the placement.
      auto [placement, result] = splitLast(rest);
      w.field("placement", placement).field("result", result == "true");
    } else {
      w.field("placement", rest);
    }
  } else if (kind == "url") {
    w.field("address", detail);
  } else if (!detail.empty()) {
    w.field("detail", detail);  // a kind this host does not know yet: keep what it said
  }
  trace.emit(w);
}

void TraceSettingsObserver::writePending(std::string_view key, std::string_view error, bool first) {
  JsonWriter w = trace_.begin("store");
  w.field("op", "failed").field("key", key).field("error", error);
  trace_.emit(w);
  // Each refused write gets a trace event, but only one flagged as first reaches the error stream,
  // so a long run of failures prints one line there.
  if (first) err_ << "minichores-sim: " << engine::pendingStartedText(key, error) << "\n";
}

// Has no flag to test: the browser store, for one, calls it only after retryPending has emptied
// its list, so it closes the run that the first writePending opened.
void TraceSettingsObserver::writesLanded() {
  JsonWriter w = trace_.begin("store");
  w.field("op", "recovered");
  trace_.emit(w);
  err_ << "minichores-sim: " << engine::pendingClearedText() << "\n";
}

}  // namespace sim
