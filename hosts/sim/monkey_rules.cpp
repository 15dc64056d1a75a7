#include "hosts/sim/monkey_rules.h"

#include "hosts/sim/json_value.h"

namespace sim {

namespace {

// A key, or an item family's prefix ("dress" for "dress1".."dress6"), the type the game writes it
// with, and the values it may write there.
struct WriteRule {
  std::string_view key;
  bool family;
  std::string_view type;
  double lo, hi;
};
constexpr double kIntMax = 2147483647.0;
constexpr double kItemLo = 50, kItemHi = 100;  // a price paid (50, 60, 80, 100) or 50 by video
constexpr WriteRule kRules[] = {
    {"coin", false, "int", 0, kIntMax},
    {"COINS", false, "int", 0, kIntMax},
    {"level", false, "int", 0, 4},
    {"SelectedLevel", false, "int", 1, 5},
    {"HighestLevel", false, "int", 0, 5},
    {"DBCOUNT", false, "int", 0, 0},
    {"ARRVAL", false, "int", -kIntMax - 1, kIntMax},  // a count the shell may have left anywhere
    {"DAY", false, "int", 1, 7},
    {"flower", false, "int", 0, 5},
    {"DressUp", false, "int", 0, 1},
    {"Video_Watched", false, "bool", 0, 1},
    {"dress", true, "int", kItemLo, kItemHi},
    {"neckless", true, "int", kItemLo, kItemHi},
    {"purse", true, "int", kItemLo, kItemHi},
    {"shoes", true, "int", kItemLo, kItemHi},
    {"ear", true, "int", kItemLo, kItemHi},
    {"hairs", true, "int", kItemLo, kItemHi},
    {"heart", true, "int", kItemLo, kItemHi},
    {"flowers", true, "int", kItemLo, kItemHi},
    {"cards", true, "int", kItemLo, kItemHi},
};

// Null for keys the game never writes ("remove_ads", the volumes, anything unknown).
const WriteRule* ruleFor(std::string_view key) {
  for (const WriteRule& r : kRules) {
    if (!r.family && key == r.key) return &r;
    if (r.family && key.size() == r.key.size() + 1 && key.substr(0, r.key.size()) == r.key &&
        key.back() >= '1' && key.back() <= '6')
      return &r;
  }
  return nullptr;
}

}  // namespace

std::string checkGameWrite(std::string_view line) {
  // Cheap test first: most trace lines are not writes.
  if (line.find("\"ev\":\"set\"") == std::string_view::npos) return {};
  JsonValue v;
  std::string error;
  if (!parseJson(line, v, error))
    return "unreadable trace line (" + error + "): " + std::string(line);
  const JsonValue *ev = v.find("ev"), *key = v.find("key"), *type = v.find("type"),
                  *value = v.find("value");
  if (!ev || ev->string != "set") return {};
  if (!key || !type || !value) return "a write without key, type or value: " + std::string(line);
  const WriteRule* rule = ruleFor(key->string);
  if (!rule)
    return "the game wrote \"" + key->string + "\", which it never writes: " + std::string(line);
  if (type->string != rule->type)
    return "the game wrote \"" + key->string + "\" as " + type->string + ": " + std::string(line);
  const double n = value->type == JsonValue::Type::Bool ? (value->boolean ? 1 : 0) : value->number;
  if (!(n >= rule->lo && n <= rule->hi))
    return "the game wrote a value outside what \"" + key->string +
           "\" can hold: " + std::string(line);
  return {};
}

}  // namespace sim
