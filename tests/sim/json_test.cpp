/*
 * Checks JSON in both directions: text and numbers as the writer prints them, and values as the
 * parser reads them back. The string and number tests call the append functions directly, while
 * the writer test builds a nested document through chained calls. One test joins the two sides by
 * parsing what the writer quoted. The last tests cover malformed input and the pattern match, in
 * which an object may hold more than the pattern asks for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "hosts/sim/json_value.h"
#include "hosts/sim/json_writer.h"

namespace {

// The append function adds the quotes itself, so starting from an empty string gives the complete
// JSON literal.
std::string jsonQuoted(std::string_view s) {
  std::string out;
  sim::appendJsonString(out, s);
  return out;
}

// Quotes, backslashes and bytes below 0x20 are escaped, with the short forms where JSON has them.
// 0x7f, the slash and valid UTF-8 pass through unchanged. The NUL case gives its length, 5,
// because a plain literal would end at the NUL.
TEST(JsonString, EscapesWhatJsonRequires) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"a\nb\rc\td", R"("a\nb\rc\td")"},
      {"\b\f", R"("\b\f")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"\x01\x1f", R"("\u0001\u001f")"},
      {"\x7f", "\"\x7f\""},
      {"slash/", R"("slash/")"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82",
       "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82\""},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonQuoted(c.in), c.out) << c.in;
}

// Each offending byte gets its own replacement character: the two bytes of the overlong slash give
// two, and the four bytes of a code point above U+10FFFF give four. The valid bytes around them
// are kept.
TEST(JsonString, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::string kReplacement = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\xFF", kReplacement},
      {"a\x80z", "a" + kReplacement + "z"},
      {"\xC3", kReplacement},                                        // cut short
      {"\xC0\xAF", kReplacement + kReplacement},                     // overlong '/'
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
      {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonQuoted(c.in), "\"" + c.out + "\"");
}

TEST(JsonString, EveryByteStringReadsBackAsValidJson) {
  std::string all;
  // Stops at 127 because a lone byte above that is not UTF-8. It would be replaced, and the text
  // could not read back equal.
  for (int i = 0; i < 128; ++i) all.push_back(char(i));
  std::string text = jsonQuoted(all);
  sim::JsonValue v;
  std::string error;
  ASSERT_TRUE(sim::parseJson(text, v, error)) << error;
  EXPECT_EQ(v.string, all);
}

TEST(JsonNumber, ShortestRoundTripAndNoNonJsonValues) {
  // Separate lambdas for float and double make sure that each overload is called with its own type
  // and nothing is widened on the way.
  auto f = [](float v) {
    std::string s;
    sim::appendJsonNumber(s, v);
    return s;
  };
  auto d = [](double v) {
    std::string s;
    sim::appendJsonNumber(s, v);
    return s;
  };
  EXPECT_EQ(f(0.1f), "0.1");
  EXPECT_EQ(f(255), "255");
  EXPECT_EQ(f(-12.5f), "-12.5");
  // Negative zero loses its sign. NaN and the infinities have no JSON spelling, so they become
  // null.
  EXPECT_EQ(f(-0.0f), "0");
  EXPECT_EQ(f(std::numeric_limits<float>::quiet_NaN()), "null");
  EXPECT_EQ(f(std::numeric_limits<float>::infinity()), "null");
  EXPECT_EQ(d(0.5), "0.5");
  EXPECT_EQ(d(1.0), "1");
  EXPECT_EQ(d(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(d(-std::numeric_limits<double>::infinity()), "null");
  // A float prints as itself, not as the double it widens to.
  EXPECT_EQ(f(1.1f), "1.1");
}

TEST(JsonWriter, PlacesCommasInNestedValues) {
  sim::JsonWriter w;
  // A comma belongs before each value but the first at its level, and not between a key and its
  // value. The empty object and array inside "b" check that closing a level brings back the state
  // of the one around it.
  w.beginObject().field("a", 1).key("b").beginArray().integer(1).string("x").null();
  w.beginObject().endObject().beginArray().endArray().endArray();
  w.field("c", true).field("d", 0.5).key("e").raw("[7]").endObject();
  EXPECT_EQ(w.text(), R"({"a":1,"b":[1,"x",null,{},[]],"c":true,"d":0.5,"e":[7]})");
}

TEST(JsonRead, ValuesAndErrors) {
  sim::JsonValue v;
  std::string error;
  ASSERT_TRUE(
      sim::parseJson(R"( {"a": [1, -2.5e1, true, null], "b": "\u00e9\ud83d\ude42"} )", v, error))
      << error;
  ASSERT_EQ(v.type, sim::JsonValue::Type::Object);
  const sim::JsonValue* a = v.find("a");
  ASSERT_TRUE(a);
  ASSERT_EQ(a->items.size(), 4u);
  EXPECT_EQ(a->items[1].number, -25);
  EXPECT_EQ(v.find("b")->string, "\xC3\xA9\xF0\x9F\x99\x82");
  // Besides broken syntax, this refuses text after the value, a raw tab inside a string and a
  // number too large for a double, which must not turn into infinity.
  for (const char* bad : {"", "{", "{\"a\":}", "{\"a\" 1}", "[1,]", "01x", "\"open", "tru",
                          "{\"a\":1} extra", "\"\\x\"", "\"tab\there\"", "1e999"}) {
    EXPECT_FALSE(sim::parseJson(bad, v, error)) << bad;
  }
  // Deep nesting has to come back as an ordinary error. A parser that recursed without a limit
  // could run out of stack first.
  std::string deep(10000, '[');
  EXPECT_FALSE(sim::parseJson(deep, v, error));
}

TEST(JsonContains, ObjectsAreSubsetsEverythingElseIsEqual) {
  auto parse = [](const char* text) {
    sim::JsonValue v;
    std::string error;
    EXPECT_TRUE(sim::parseJson(text, v, error)) << text << ": " << error;
    return v;
  };
  // Extra fields are allowed in objects at any depth, also in objects inside arrays, but arrays
  // must have the same length. Numbers compare by value, so 1 matches 1.0, while 1 matches neither
  // "1" nor true.
  struct Case {
    const char *actual, *pattern;
    bool match;
  } cases[] = {
      {R"({"ev":"enter","scene":"A","f":3})", R"({"ev":"enter"})", true},
      {R"({"ev":"enter","scene":"A"})", R"({"ev":"enter","scene":"B"})", false},
      {R"({"ev":"enter"})", R"({"scene":"A"})", false},
      {R"({"v":1})", R"({"v":1.0})", true},
      {R"({"v":1})", R"({"v":"1"})", false},
      {R"({"v":true})", R"({"v":1})", false},
      {R"({"v":null})", R"({"v":null})", true},
      {R"({"n":{"a":1,"b":2}})", R"({"n":{"b":2}})", true},
      {R"({"s":["A","B"]})", R"({"s":["A","B"]})", true},
      {R"({"s":["A","B"]})", R"({"s":["A"]})", false},
      {R"({"s":[{"a":1,"b":2}]})", R"({"s":[{"a":1}]})", true},
      {R"({})", R"({})", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sim::jsonContains(parse(c.actual), parse(c.pattern)), c.match)
        << c.actual << " vs " << c.pattern;
}

}  // namespace
