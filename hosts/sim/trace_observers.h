// Turn what the game asks of its platform into trace events: engine requests, store writes and
// the recorded service calls.
#pragma once

#include <ostream>
#include <string_view>

#include "engine/recording.h"
#include "engine/services.h"
#include "engine/settings_store.h"
#include "hosts/sim/trace.h"

namespace sim {

// scene, enter, loop, exit and message events.
class TraceEngineObserver final : public engine::EngineObserver {
 public:
  explicit TraceEngineObserver(Trace& trace) : trace_(trace) {}
  void sceneRequested(std::string_view op, std::string_view scene, double fade) override;
  void sceneEntered(std::string_view scene) override;
  void loopChanged(bool running) override;
  void ended(int code) override;
  void message(std::string_view text) override;

 private:
  Trace& trace_;
};

// set events for the game's writes; store events (and a line on err when writes start failing
// and when they have all landed) for writes the disk could not take.
class TraceSettingsObserver final : public engine::SettingsObserver {
 public:
  TraceSettingsObserver(Trace& trace, std::ostream& err) : trace_(trace), err_(err) {}
  void settingWritten(std::string_view key, engine::ValueType type,
                      std::string_view value) override;
  void writePending(std::string_view key, std::string_view error, bool first) override;
  void writesLanded() override;

 private:
  Trace& trace_;
  std::ostream& err_;
};

// The sink of the services' call log: sound, sounds_stop, music, volume, ads and url events.
void traceRecordedCall(Trace& trace, const engine::RecordedCall& call);

// Adds "key", "type" and "value" fields for a store value given as text (as the store reports
// it): ints and floats as JSON numbers, bools as true/false.
void addSettingFields(JsonWriter& w, std::string_view key, engine::ValueType type,
                      std::string_view value);

}  // namespace sim
