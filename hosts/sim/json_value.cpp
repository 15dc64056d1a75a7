#include "hosts/sim/json_value.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/numbers.h"

namespace sim {

namespace {

constexpr std::size_t kMaxDepth = 200;  // deeper input is refused: the values nest on the stack

// Builds a JsonValue from the library's parse events, keeping members in file order and every
// number as a double (the trace compares numbers by value).
class Builder : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit Builder(JsonValue& root) : root_(root) {}
  const std::string& error() const { return error_; }

  bool null() override { return place(JsonValue{}); }
  bool boolean(bool b) override {
    JsonValue v;
    v.type = JsonValue::Type::Bool, v.boolean = b;
    return place(std::move(v));
  }
  bool number_integer(number_integer_t n) override { return number(double(n)); }
  bool number_unsigned(number_unsigned_t n) override { return number(double(n)); }
  // The library's own value comes from the C library's conversion, which rounds differently on
  // some platforms; the text it read is converted the same way everywhere.
  bool number_float(number_float_t, const string_t& text) override {
    double n = 0;
    auto r = engine::parseNumber(text.data(), text.data() + text.size(), n);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
      return fail("number out of range");
    return number(n);
  }
  bool string(string_t& s) override {
    JsonValue v;
    v.type = JsonValue::Type::String, v.string = std::move(s);
    return place(std::move(v));
  }
  bool binary(binary_t&) override { return fail("binary value"); }
  bool start_object(std::size_t) override { return open(JsonValue::Type::Object); }
  bool key(string_t& k) override {
    open_.back()->members.push_back({std::move(k), {}});
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(JsonValue::Type::Array); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& e) override {
    // The library's message reads "[json.exception.parse_error.101] parse error at ...: why".
    std::string what = e.what();
    std::size_t colon = what.rfind(": ");
    return fail((colon == std::string::npos ? what : what.substr(colon + 2)) + " at offset " +
                std::to_string(position > 0 ? position - 1 : 0));
  }

 private:
  bool fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  bool number(double n) {
    if (!std::isfinite(n)) return fail("number out of range");
    JsonValue v;
    v.type = JsonValue::Type::Number, v.number = n;
    return place(std::move(v));
  }
  // Where the next value goes: the root, the end of the open array, or the open object's last key.
  JsonValue* slot() {
    if (open_.empty()) return &root_;
    JsonValue* parent = open_.back();
    if (parent->type == JsonValue::Type::Array) return &parent->items.emplace_back();
    return &parent->members.back().value;
  }
  bool place(JsonValue v) {
    *slot() = std::move(v);
    return true;
  }
  bool open(JsonValue::Type type) {
    if (open_.size() >= kMaxDepth) return fail("nested too deeply");
    JsonValue* v = slot();
    v->type = type;
    // A parent's vector does not grow while its child is open, so the pointer stays valid.
    open_.push_back(v);
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  JsonValue& root_;
  std::vector<JsonValue*> open_;
  std::string error_;
};

}  // namespace

const JsonValue* JsonValue::find(std::string_view key) const {
  for (const auto& [k, v] : members)
    if (k == key) return &v;
  return nullptr;
}

bool parseJson(std::string_view text, JsonValue& out, std::string& error) {
  out = JsonValue{};
  Builder builder(out);
  if (nlohmann::json::sax_parse(text, &builder)) return true;
  error = builder.error().empty() ? "malformed JSON" : builder.error();
  out = JsonValue{};
  return false;
}

bool jsonContains(const JsonValue& actual, const JsonValue& pattern) {
  if (actual.type != pattern.type) return false;
  switch (pattern.type) {
    case JsonValue::Type::Null:
      return true;
    case JsonValue::Type::Bool:
      return actual.boolean == pattern.boolean;
    case JsonValue::Type::Number:
      return actual.number == pattern.number;
    case JsonValue::Type::String:
      return actual.string == pattern.string;
    case JsonValue::Type::Array:
      if (actual.items.size() != pattern.items.size()) return false;
      for (std::size_t i = 0; i < pattern.items.size(); ++i)
        if (!jsonContains(actual.items[i], pattern.items[i])) return false;
      return true;
    case JsonValue::Type::Object:
      for (const auto& [k, v] : pattern.members) {
        const JsonValue* a = actual.find(k);
        if (!a || !jsonContains(*a, v)) return false;
      }
      return true;
  }
  return false;
}

}  // namespace sim
