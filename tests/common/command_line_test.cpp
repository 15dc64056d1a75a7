/*
 * Runs argument lists through host::readCommandLine and checks what reaches the host's variables
 * or which error comes back. The rows built in Line::read refer to Line's own members, so parsing
 * writes straight into them, while arguments without a row go to a callback that accepts or
 * refuses them. Each parse gets a fresh Line, since values from an earlier one would stay.
 * host::readCount is tested on its own.
 */
#include "hosts/common/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small host: one flag, a name, a seed, and every other argument collected as a script.
struct Line {
  bool quiet = false;
  std::string out;
  unsigned seed = 0;
  bool seedGiven = false;
  std::vector<std::string> others;
  std::string error;

  bool read(const std::vector<std::string>& args, bool emptyIsMissing = false) {
    const host::FlagRow flags[] = {{"--quiet", &quiet}};
    const host::ValueRow values[] = {host::textOption("--out", out),
                                     host::seedOption(seed, &seedGiven)};
    // Returning false ends the reading, and the reason put in why comes out in error.
    auto other = [this](const std::string& arg, std::string& why) {
      if (arg == "--bad") {
        why = "refused " + arg;
        return false;
      }
      others.push_back(arg);
      return true;
    };
    return host::readCommandLine(args, {flags, values, other, emptyIsMissing}, error);
  }
};

TEST(HostCommandLine, FindsEachArgumentsRowAndValueInBothSpellings) {
  Line l;
  // The first --quiet is taken as the value of --out, so only the second one sets the flag.
  ASSERT_TRUE(l.read({"a.sim", "--out", "--quiet", "--seed=7", "--quiet", "--x=1", "-"}))
      << l.error;
  EXPECT_EQ(l.out, "--quiet") << "the word after a value option is its value, whatever it is";
  EXPECT_EQ(l.seed, 7u);
  EXPECT_TRUE(l.seedGiven);
  EXPECT_TRUE(l.quiet);
  EXPECT_EQ(l.others, (std::vector<std::string>{"a.sim", "--x=1", "-"})) << "passed on whole";

  Line top;
  // 2^32 - 1 is the largest seed accepted; one more is refused in the next test.
  ASSERT_TRUE(top.read({"--seed", "4294967295"})) << top.error;
  EXPECT_EQ(top.seed, 4294967295u);
}

TEST(HostCommandLine, RefusesAtTheFirstWrongArgumentAndSaysWhy) {
  struct Case {
    std::vector<std::string> args;
    // When set, an empty value is reported like an absent one: --out with "" then "needs a value".
    bool emptyIsMissing;
    const char* error;
  } cases[] = {
      {{"--out"}, false, "--out needs a value"},
      {{"--out="}, false, "--out needs a non-empty value"},
      {{"--out", ""}, true, "--out needs a value"},
      {{"--seed="}, true, "--seed needs a value"},
      {{"--seed", ""}, false, "--seed needs a whole number from 0 to 4294967295, not ''"},
      {{"--seed", "4294967296"}, false, "--seed needs a whole number"},
      {{"--seed", "-1"}, false, "--seed needs a whole number"},
      {{"--seed=12x"}, false, "--seed needs a whole number"},
      {{"--bad", "--out"}, false, "refused --bad"},
      {{"--quiet=1"}, false, ""},  // a flag takes no value: the whole argument is another one
  };
  for (const Case& c : cases) {
    Line l;
    const bool read = l.read(c.args, c.emptyIsMissing);
    // An empty error marks a row that must be accepted.
    if (*c.error == '\0') {
      EXPECT_TRUE(read) << c.args[0];
      EXPECT_FALSE(l.quiet);
      EXPECT_EQ(l.others, c.args);
      continue;
    }
    EXPECT_FALSE(read) << c.args[0];
    EXPECT_NE(l.error.find(c.error), std::string::npos) << c.args[0] << ": " << l.error;
    EXPECT_FALSE(l.seedGiven) << c.args[0];
  }
}

TEST(HostCommandLine, CountsAreWholeNumbersFromOne) {
  long n = 5;
  EXPECT_TRUE(host::readCount("200000", n));
  EXPECT_EQ(n, 200000);
  // " 4" is listed because strtol-style parsing would skip the blank and accept it.
  for (const char* bad : {"", "0", "-3", "2x", " 4", "1.5"}) {
    EXPECT_FALSE(host::readCount(bad, n)) << bad;
    EXPECT_EQ(n, 200000) << "a refused count leaves the value as it was: " << bad;
  }
}

}  // namespace
