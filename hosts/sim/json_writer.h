// JSON text for the trace: correctly escaped strings and deterministic, shortest round-trip
// numbers, built into one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Appends s as a quoted JSON string. Control characters, quotes and backslashes are escaped;
// bytes that are not valid UTF-8 become U+FFFD so the line stays valid JSON.
void appendJsonString(std::string& out, std::string_view s);
// Shortest text that reads back as the same value; NaN and infinities (not JSON) as null.
void appendJsonNumber(std::string& out, double v);
void appendJsonNumber(std::string& out, float v);

// Writes one JSON value, placing commas itself. Calls must nest correctly.
class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view k);
  JsonWriter& string(std::string_view s);
  JsonWriter& number(double v);
  JsonWriter& number(float v);
  JsonWriter& integer(long long v);
  JsonWriter& boolean(bool v);
  JsonWriter& null();
  // Text already formatted as a JSON value (the caller vouches for it).
  JsonWriter& raw(std::string_view json);

  // key + value in one call.
  JsonWriter& field(std::string_view k, std::string_view s) { return key(k).string(s); }
  JsonWriter& field(std::string_view k, const char* s) { return key(k).string(s); }
  JsonWriter& field(std::string_view k, double v) { return key(k).number(v); }
  JsonWriter& field(std::string_view k, float v) { return key(k).number(v); }
  JsonWriter& field(std::string_view k, int v) { return key(k).integer(v); }
  JsonWriter& field(std::string_view k, long v) { return key(k).integer(v); }
  JsonWriter& field(std::string_view k, long long v) { return key(k).integer(v); }
  JsonWriter& field(std::string_view k, bool v) { return key(k).boolean(v); }

  const std::string& text() const { return out_; }

 private:
  void beforeValue();
  std::string out_;
  std::vector<bool> empty_;  // per open container: nothing written in it yet
  bool afterKey_ = false;
};

}  // namespace sim
