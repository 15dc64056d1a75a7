// A JSON value read from expectation files and trace lines, and the subset match between them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct JsonMember;

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<JsonValue> items;     // arrays
  std::vector<JsonMember> members;  // objects, in file order

  const JsonValue* find(std::string_view key) const;  // object member, or null
};

struct JsonMember {
  std::string key;
  JsonValue value;
};

// Parses one complete JSON text; false with a short reason on malformed input.
bool parseJson(std::string_view text, JsonValue& out, std::string& error);

// True when actual holds pattern: objects need every member of the pattern (more are allowed),
// arrays the same length with matching items, numbers the same value, other values equality.
bool jsonContains(const JsonValue& actual, const JsonValue& pattern);

}  // namespace sim
