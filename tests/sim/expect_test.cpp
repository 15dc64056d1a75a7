/*
 * Feeds small expectation texts and a fixed trace to the checker and compares its verdict and
 * report with what each case calls for. The cases for positive and negative lines go through
 * check(), which loads the expectations into a fresh checker, feeds it the shared trace in order
 * and only then asks for the result. Malformed texts are tested on load() alone, since they must
 * be refused before any trace line is seen.
 */
#include "hosts/sim/expect.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

struct Outcome {
  bool passed;
  std::string report;
};

Outcome check(const std::string& expectations, const std::vector<std::string>& trace) {
  sim::ExpectChecker checker;
  std::istringstream in(expectations);
  std::string error;
  EXPECT_TRUE(checker.load(in, "t.expect", error)) << error;
  for (const auto& line : trace) checker.feed(line);
  // Asked only after the last line, because a trailing negative can still be broken by the final
  // line of the trace.
  return {checker.passed(), checker.report()};
}

const std::vector<std::string> kTrace = {
    R"({"f":0,"t":0.0000,"ev":"scene","op":"run","scene":"Scene_Home","fade":0})",
    R"({"f":0,"t":0.0000,"ev":"enter","scene":"Scene_Home"})",
    R"({"f":0,"t":0.0000,"ev":"launch"})",
    R"({"f":5,"t":0.0833,"ev":"sound","file":"m_click.mp3"})",
    R"({"f":5,"t":0.0833,"ev":"scene","op":"replace","scene":"Scene_Age","fade":0.5})",
    R"({"f":36,"t":0.6000,"ev":"enter","scene":"Scene_Age"})",
};

TEST(ExpectChecker, PositiveLinesMatchInOrder) {
  struct Case {
    const char* expect;
    bool passed;
    const char* report;  // part of the report
  } cases[] = {
      {"", true, ""},
      {"# only comments\n\n   \n", true, ""},
      {R"({"ev":"launch"})", true, ""},
      {"{\"ev\":\"enter\",\"scene\":\"Scene_Home\"}\n{\"ev\":\"enter\",\"scene\":\"Scene_Age\"}",
       true, ""},
      // The same line cannot meet two expectations.
      {"{\"ev\":\"launch\"}\n{\"ev\":\"launch\"}", false, "t.expect:2: not matched"},
      // Order matters.
      {"{\"ev\":\"enter\",\"scene\":\"Scene_Age\"}\n{\"ev\":\"launch\"}", false,
       "t.expect:2: not matched: {\"ev\":\"launch\"} (trace: 6 lines)"},
      {R"({"ev":"enter","scene":"Scene_Nope"})", false, "t.expect:1: not matched"},
      {R"({"ev":"scene","fade":0.5})", true, ""},
  };
  for (const auto& c : cases) {
    Outcome o = check(c.expect, kTrace);
    EXPECT_EQ(o.passed, c.passed) << c.expect;
    // An empty string is found in any report, so the cases with "" check the verdict alone.
    EXPECT_NE(o.report.find(c.report), std::string::npos) << c.expect << " -> " << o.report;
  }
}

TEST(ExpectChecker, NegativeLinesForbidUntilTheNextPositiveMatch) {
  struct Case {
    const char* expect;
    bool passed;
    const char* report;
  } cases[] = {
      // No sound before launch: holds.
      {"!{\"ev\":\"sound\"}\n{\"ev\":\"launch\"}", true, ""},
      // No sound before the Age scene enters: broken at trace line 4.
      {"!{\"ev\":\"sound\"}\n{\"ev\":\"enter\",\"scene\":\"Scene_Age\"}", false,
       "t.expect:1: forbidden line matched at trace line 4"},
      // A trailing negative holds to the end of the trace.
      {"{\"ev\":\"launch\"}\n!{\"ev\":\"exit\"}", true, ""},
      {"{\"ev\":\"launch\"}\n! {\"ev\":\"enter\"}", false, "trace line 6"},
      // A line meeting the positive expectation is not held against the negative before it.
      {"!{\"ev\":\"enter\"}\n{\"ev\":\"enter\",\"scene\":\"Scene_Home\"}", true, ""},
      // Negatives only look at lines after the previous positive match.
      {"{\"ev\":\"sound\"}\n!{\"ev\":\"launch\"}", true, ""},
  };
  for (const auto& c : cases) {
    Outcome o = check(c.expect, kTrace);
    EXPECT_EQ(o.passed, c.passed) << c.expect;
    EXPECT_NE(o.report.find(c.report), std::string::npos) << c.expect << " -> " << o.report;
  }
}

TEST(ExpectChecker, MalformedExpectationsNameTheirLine) {
  struct Case {
    const char* expect;
    const char* error;
  } cases[] = {
      {"{\"ev\":\"launch\"}\n{\"ev\":}", "t.expect:2: not a JSON object"},
      {"[1,2]", "t.expect:1: an expectation must be a JSON object"},
      {"\n\n!", "t.expect:3: not a JSON object"},
      {"ev=launch", "t.expect:1:"},
  };
  for (const auto& c : cases) {
    sim::ExpectChecker checker;
    std::istringstream in(c.expect);
    std::string error;
    EXPECT_FALSE(checker.load(in, "t.expect", error)) << c.expect;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
