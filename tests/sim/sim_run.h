// Runs the headless host in-process on a script held in a string, for the host's tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hosts/sim/host.h"
#include "hosts/sim/json_value.h"

namespace sim_test {

struct Run {
  int status = -1;
  std::string trace;
  std::string err;
  std::vector<sim::JsonValue> events;  // the trace, parsed

  // Events of one kind, in order.
  std::vector<sim::JsonValue> of(const std::string& ev) const {
    std::vector<sim::JsonValue> out;
    for (const auto& e : events)
      if (const auto* v = e.find("ev"); v && v->string == ev) out.push_back(e);
    return out;
  }
};

// Splits the trace into lines and parses each; a line that is not JSON fails the test.
inline std::vector<sim::JsonValue> parseTrace(const std::string& trace) {
  std::vector<sim::JsonValue> out;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    sim::JsonValue v;
    std::string error;
    EXPECT_TRUE(sim::parseJson(line, v, error)) << error << ": " << line;
    out.push_back(std::move(v));
  }
  return out;
}

// The whole host with the game library, as main runs it.
inline Run runGame(const std::string& script, sim::Options options = {}) {
  Run r;
  std::istringstream in(script);
  std::ostringstream trace, err;
  r.status = sim::runHost(options, in, trace, err);
  r.trace = trace.str();
  r.err = err.str();
  r.events = parseTrace(r.trace);
  return r;
}

inline double number(const sim::JsonValue& event, const std::string& key) {
  const sim::JsonValue* v = event.find(key);
  return v ? v->number : -1e300;
}

inline std::string text(const sim::JsonValue& event, const std::string& key) {
  const sim::JsonValue* v = event.find(key);
  return v ? v->string : std::string("<missing>");
}

}  // namespace sim_test
