/*
 * Checks how a list of command line arguments becomes an Options value, or an error text when it
 * cannot. Each test parses into an Options object and reads the fields afterwards. The arguments
 * are given without a program name, and parsing returns false only for a bad command line, not for
 * a request for help.
 */
#include "hosts/sim/options.h"

#include <gtest/gtest.h>

namespace {

TEST(SimOptions, DefaultsAreTheDocumentedOnes) {
  sim::Options o;
  std::string error;
  ASSERT_TRUE(sim::parseOptions({}, o, error));
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.data, "");
  EXPECT_EQ(o.trace, "");
  EXPECT_EQ(o.seed, 1u);
  EXPECT_EQ(o.screens, "screens");
  EXPECT_EQ(o.assets, sim::defaultAssetRoot());
  // Tells the built-in asset folder apart from one named on the command line, even if both are the
  // same path.
  EXPECT_FALSE(o.assetsGiven);
  EXPECT_FALSE(o.likeWindow);
  EXPECT_EQ(sim::scriptDisplayName(o), "<stdin>");
}

// Mixes "--name value" with "--name=value" in one command line. The bare word at the end becomes
// the script.
TEST(SimOptions, EveryOptionInBothSpellings) {
  sim::Options o;
  std::string error;
  ASSERT_TRUE(
      sim::parseOptions({"--data", "d", "--assets=a", "--trace", "t.jsonl", "--seed=42",
                         "--screens", "s", "--expect", "e.expect", "--like-window", "play.sim"},
                        o, error))
      << error;
  EXPECT_EQ(o.data, "d");
  EXPECT_EQ(o.assets, "a");
  EXPECT_TRUE(o.assetsGiven);
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.screens, "s");
  EXPECT_EQ(o.expect, "e.expect");
  EXPECT_EQ(o.script, "play.sim");
  EXPECT_TRUE(o.likeWindow);
  EXPECT_EQ(sim::scriptDisplayName(o), "play.sim");
}

// "-1" is taken as the seed's value and then refused, not read as another option. 99999999999 is a
// whole number but does not fit in 32 bits, and gets the same message.
TEST(SimOptions, BadCommandLinesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--colour"}, "unknown option --colour"},
      {{"-x"}, "unknown option -x"},
      {{"--data"}, "--data needs a value"},
      {{"--trace="}, "--trace needs a non-empty value"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "1.5"}, "--seed needs a whole number"},
      {{"--seed", "99999999999"}, "--seed needs a whole number"},
      {{"--seed", ""}, "--seed needs a whole number"},
      {{"a.sim", "b.sim"}, "only one script"},
  };
  for (const auto& c : cases) {
    sim::Options o;
    std::string error;
    EXPECT_FALSE(sim::parseOptions(c.args, o, error)) << c.args[0];
    // Only a part of the message is compared, so the words around it can change.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << ": " << error;
  }
}

TEST(SimOptions, StandardInputAndHelp) {
  sim::Options o;
  std::string error;
  ASSERT_TRUE(sim::parseOptions({"-"}, o, error));
  // A single dash names standard input and is not reported as an unknown option.
  EXPECT_EQ(o.script, "-");
  // Asking for help is a successful parse, so a caller has to look at the flag itself.
  ASSERT_TRUE(sim::parseOptions({"--help"}, o, error));
  EXPECT_TRUE(o.help);
}

}  // namespace
