// The page's settings store (browser_store.cpp) against the store's contract: typed values, a
// wrong type reading as the default, printable keys, inert closed stores, the observer's texts,
// writes kept across a new store object (a reload) and shared with another (a second tab), and
// writes the browser refuses staying pending until a retry lands them. Runs under node on the
// storage of store_polyfill.js.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/settings_store.h"
#include "tests/support/store_value_cases.h"

namespace {

using engine::SettingsStore;
using engine::ValueType;
using OpenResult = SettingsStore::OpenResult;
using namespace store_cases;

void clearStorage() {
  EM_ASM({
    minichores.store.items.clear();
    minichores.store.refuse = false;
  });
}
void refuseWrites(bool on) {
  EM_ASM({ minichores.store.refuse = !!$0; }, on);
}

TEST(BrowserStore, TypedRoundTripWrongTypeReadsDefaultAndAReloadKeepsAll) {
  clearStorage();
  {
    SettingsStore store;
    ASSERT_EQ(store.open("minichores"), OpenResult::Opened);
    writeAndExpectTypedCases(store);
  }
  SettingsStore reloaded;
  ASSERT_EQ(reloaded.open("minichores"), OpenResult::Opened);
  expectTypedCasesKept(reloaded, "after a reload");
}

// Values the page's script (or an old build, or a hand-edited export) may have left.
TEST(BrowserStore, ForeignTextsReadAsDefaults) {
  clearStorage();
  SettingsStore store;
  ASSERT_EQ(store.open("minichores"), OpenResult::Opened);
  const char* texts[] = {"5",   "i:",    "i:4294967296", "i:five", "i:1.5", "f:1e300",
                         "f:x", "b:yes", "b:2",          "x:1",    "",      "i:5 "};
  int n = 0;
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    const std::string key = "k" + std::to_string(n++);
    EM_ASM({ minichores.store.items.set(UTF8ToString($0), UTF8ToString($1)); }, key.c_str(), t);
    EXPECT_EQ(store.getInt(key, kDefaultInt), kDefaultInt);
    EXPECT_TRUE(sameFloat(store.getFloat(key, kDefaultFloat), kDefaultFloat));
    EXPECT_EQ(store.getBool(key, false), false);
  }
}

TEST(BrowserStore, KeysAreCaseSensitiveAndMustBePrintableAscii) {
  clearStorage();
  SettingsStore store;
  ASSERT_EQ(store.open("minichores"), OpenResult::Opened);
  expectKeyRule(store);
}

TEST(BrowserStore, InMemoryStoresArePrivateAndClosedStoresAreInert) {
  clearStorage();
  expectInMemoryPrivateAndClosedInert();
  EXPECT_EQ(EM_ASM_INT({ return minichores.store.items.size; }), 0);  // nothing reached storage
}

// Two tabs: each store object sees the other's writes at once, and neither overwrites a key
// the other wrote.
TEST(BrowserStore, TwoTabsSeeEachOthersWritesAndLoseNone) {
  clearStorage();
  SettingsStore one, two;
  ASSERT_EQ(one.open("minichores"), OpenResult::Opened);
  ASSERT_EQ(two.open("minichores"), OpenResult::Opened);
  one.setInt("coin", 20);
  two.setInt("HighestLevel", 2);
  one.transaction([&] { one.setInt("coin", one.getInt("coin") + 5); });
  two.transaction([&] { two.setInt("coin", two.getInt("coin") + 5); });
  EXPECT_EQ(one.getInt("coin"), 30);
  EXPECT_EQ(two.getInt("HighestLevel"), 2);
  EXPECT_EQ(one.getInt("HighestLevel"), 2);
}

struct Heard {
  std::string what;
  bool operator==(const Heard&) const = default;
};

class Recorder : public engine::SettingsObserver {
 public:
  void settingWritten(std::string_view key, ValueType, std::string_view value) override {
    heard.push_back({"set " + std::string(key) + " " + std::string(value)});
  }
  void writePending(std::string_view key, std::string_view, bool first) override {
    heard.push_back({std::string("pending ") + std::string(key) + (first ? " first" : "")});
  }
  void writesLanded() override { heard.push_back({"landed"}); }
  std::vector<Heard> heard;
};

TEST(BrowserStore, ObserverHearsEveryWriteWithTheStoresText) {
  clearStorage();
  SettingsStore store;
  ASSERT_EQ(store.open("minichores"), OpenResult::Opened);
  Recorder r;
  store.setObserver(&r);
  store.setInt("a", -2147483647 - 1);
  store.setInt("a", 100);
  store.setInt("a", 100);  // unchanged, still heard
  store.setBool("b", true);
  store.setFloat("c", 0.1f);
  store.setFloat("c", -0.0f);
  store.setFloat("c", std::numeric_limits<float>::max());
  store.setFloat("c", 1.0f / 3);
  const std::vector<Heard> expected = {{"set a -2147483648"},   {"set a 100"},       {"set a 100"},
                                       {"set b true"},          {"set c 0.1"},       {"set c -0"},
                                       {"set c 3.4028235e+38"}, {"set c 0.33333334"}};
  EXPECT_EQ(r.heard, expected);
}

// A full or switched-off storage: the writes stay pending (reads see them), keep their order,
// and land with the first retry after the browser takes writes again.
TEST(BrowserStore, RefusedWritesStayPendingAndLandOnRetry) {
  clearStorage();
  SettingsStore store, otherTab;
  ASSERT_EQ(store.open("minichores"), OpenResult::Opened);
  ASSERT_EQ(otherTab.open("minichores"), OpenResult::Opened);
  Recorder r;
  store.setObserver(&r);
  refuseWrites(true);
  store.setInt("coin", 40);
  store.setBool("Video_Watched", true);
  store.setInt("coin", 45);
  EXPECT_TRUE(store.hasPending());
  EXPECT_EQ(store.pendingKeys(), (std::vector<std::string>{"coin", "Video_Watched"}));
  EXPECT_EQ(store.getInt("coin"), 45);  // reads see the pending value
  EXPECT_EQ(otherTab.getInt("coin", -1), -1);
  EXPECT_FALSE(store.retryPending());
  refuseWrites(false);
  EXPECT_TRUE(store.retryPending());
  EXPECT_FALSE(store.hasPending());
  EXPECT_EQ(otherTab.getInt("coin"), 45);
  EXPECT_TRUE(otherTab.getBool("Video_Watched"));
  const std::vector<Heard> expected = {{"set coin 40"},
                                       {"pending coin first"},
                                       {"set Video_Watched true"},
                                       {"pending Video_Watched"},
                                       {"set coin 45"},
                                       {"pending coin"},
                                       {"landed"}};
  EXPECT_EQ(r.heard, expected);
}

}  // namespace
