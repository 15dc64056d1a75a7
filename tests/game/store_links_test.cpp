/*
 * Checks how store addresses are built from configured identifiers. The first tests cover the
 * building blocks: three validators with different alphabets, and the percent encoder. The later
 * ones change one field of a valid set at a time and watch which links turn into empty strings and
 * how many problems are reported. The last test applies the same rules to the identifiers this
 * program is built with.
 */
#include "game/bridge/store_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bridge/store_ids.h"

namespace {

using namespace store_links;

// One text and the answer expected from each validator, since the three accept different
// characters.
struct IdCase {
  std::string value;
  bool package;
  bool developer;
  bool host;
};

// The valid rows show where the rules differ: an underscore is allowed in package and developer
// identifiers but not in a host, and a hyphen in developer identifiers and hosts but not in a
// package. The row with an embedded zero byte passes its length of 5, because otherwise the string
// would end after "app", which is a different input.
TEST(StoreLinksTest, IdentifierForms) {
  const std::vector<IdCase> cases = {
      {"org.example.app", true, true, true},
      {"org.example_kids.app2", true, true, false},
      {"Studio-9", false, true, true},
      {"play.google.com", true, true, true},
      {"", false, false, false},
      {"app&id=evil", false, false, false},
      {"app&x", false, false, false},
      {"app=x", false, false, false},
      {"app;x", false, false, false},
      {"app#frag", false, false, false},
      {"app id", false, false, false},
      {"app%26x", false, false, false},
      {"app/../x", false, false, false},
      {"app?x", false, false, false},
      {"evil.com:80", false, false, false},
      {"user@evil.com", false, false, false},
      {"app\n", false, false, false},
      {std::string("app\0x", 5), false, false, false},
      {"caf\xC3\xA9", false, false, false},
      {"a+b", false, false, false},
  };
  for (const IdCase& c : cases) {
    // The value is encoded for the trace so that line breaks and zero bytes stay readable in a
    // failure message.
    SCOPED_TRACE("\"" + percentEncode(c.value) + "\"");
    EXPECT_EQ(isPackageId(c.value), c.package);
    EXPECT_EQ(isDeveloperId(c.value), c.developer);
    EXPECT_EQ(isHost(c.value), c.host);
  }
}

TEST(StoreLinksTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(percentEncode("org.example_app-1~"), "org.example_app-1~");
  // Each other byte becomes a percent sign and two upper-case hex digits: & is 0x26 and gives %26.
  // The percent sign itself is encoded too, as %25.
  EXPECT_EQ(percentEncode("a&b#c d%e"), "a%26b%23c%20d%25e");
  EXPECT_EQ(percentEncode("x=1?y/z"), "x%3D1%3Fy%2Fz");
  // Encoding works on bytes, not on letters: the two UTF-8 bytes of the accented letter give two
  // escapes.
  EXPECT_EQ(percentEncode("caf\xC3\xA9"), "caf%C3%A9");
  EXPECT_EQ(percentEncode(std::string("a\0b", 3)), "a%00b");
  EXPECT_EQ(percentEncode(""), "");
}

// A set in which each field is valid. Tests change one field of a fresh copy, so a lost link can
// be traced to that field.
StoreIds goodIds() {
  return {"org.example.app",
          "Example-Dev",
          {"org.p.one", "org.p.two", "org.p.three", "org.p.four"},
          "store.example.com"};
}

TEST(StoreLinksTest, BuildsTheSixAddresses) {
  Links links = buildLinks(goodIds());
  EXPECT_EQ(links.rateUs, "market://details?id=org.example.app");
  EXPECT_EQ(links.moreGames, "https://store.example.com/store/apps/developer?id=Example-Dev");
  EXPECT_EQ(links.icons[0], "http://store.example.com/store/apps/details?id=org.p.one");
  EXPECT_EQ(links.icons[1], "http://store.example.com/store/apps/details?id=org.p.two");
  EXPECT_EQ(links.icons[2], "http://store.example.com/store/apps/details?id=org.p.three");
  EXPECT_EQ(links.icons[3], "http://store.example.com/store/apps/details?id=org.p.four");
  EXPECT_TRUE(links.problems.empty());
}

// Each block spoils one identifier and expects an empty address for its link, working neighbours,
// and a single problem that names the field.
TEST(StoreLinksTest, AHostileIdentifierDisablesOnlyItsOwnLink) {
  {
    StoreIds ids = goodIds();
    ids.appStoreId = "org.example.app&referrer=evil";
    Links links = buildLinks(ids);
    EXPECT_EQ(links.rateUs, "");
    EXPECT_NE(links.moreGames, "");
    EXPECT_NE(links.icons[0], "");
    ASSERT_EQ(links.problems.size(), 1u);
    EXPECT_NE(links.problems[0].find("appStoreId"), std::string::npos);
  }
  {
    StoreIds ids = goodIds();
    ids.developerId = "Dev#frag";
    Links links = buildLinks(ids);
    EXPECT_EQ(links.moreGames, "");
    EXPECT_NE(links.rateUs, "");
    ASSERT_EQ(links.problems.size(), 1u);
    EXPECT_NE(links.problems[0].find("developerId"), std::string::npos);
  }
  {
    StoreIds ids = goodIds();
    ids.promoStoreIds[1] = "org.p two";
    Links links = buildLinks(ids);
    EXPECT_NE(links.icons[0], "");
    EXPECT_EQ(links.icons[1], "");
    EXPECT_NE(links.icons[2], "");
    ASSERT_EQ(links.problems.size(), 1u);
    // The report counts from 1 while the array counts from 0, so index 1 appears as promoStoreId2.
    EXPECT_NE(links.problems[0].find("promoStoreId2"), std::string::npos);
  }
}

// The five web links share the host, so one bad value empties them all, yet it is reported once
// and not once per link. An empty host counts as bad as well.
TEST(StoreLinksTest, AHostileHostDisablesEveryWebLink) {
  for (const char* host : {"evil.com/phish?x=", "evil.com#", "a b", "", "evil.com%2F"}) {
    SCOPED_TRACE(host);
    StoreIds ids = goodIds();
    ids.host = host;
    Links links = buildLinks(ids);
    EXPECT_EQ(links.rateUs, "market://details?id=org.example.app");  // needs no host
    EXPECT_EQ(links.moreGames, "");
    for (const std::string& icon : links.icons) EXPECT_EQ(icon, "");
    EXPECT_EQ(links.problems.size(), 1u);
  }
}

// The rejected value contains a line break, which must not reach the report, so that a problem
// stays on one line when printed.
TEST(StoreLinksTest, ProblemReportsCannotCarryControlCharacters) {
  StoreIds ids = goodIds();
  ids.appStoreId = "bad\nid";
  Links links = buildLinks(ids);
  ASSERT_EQ(links.problems.size(), 1u);
  EXPECT_EQ(links.problems[0].find('\n'), std::string::npos);
}

// Fails when a configured identifier breaks the rules above. The plain concatenation matches
// because a valid package identifier has no character that needs encoding.
TEST(StoreLinksTest, TheBuiltConfigurationIsValid) {
  const Links& links = store_ids::links();
  EXPECT_TRUE(links.problems.empty());
  EXPECT_EQ(links.rateUs, "market://details?id=" + store_ids::appStoreId);
  EXPECT_NE(links.moreGames, "");
  for (const std::string& icon : links.icons) EXPECT_NE(icon, "");
}

}  // namespace
