/*
 * Checks how a message string is turned into ad requests or an opened address. A table gives, for
 * each message and each state of the ads and of "remove_ads", the exact calls expected in order,
 * and one test replays it row by row. Smaller tests cover what a table of single messages cannot
 * show: a missing setting, a setting that changes between messages, and an interstitial used up by
 * showing it. Expected addresses are built from the configured identifiers, so the table holds for
 * other configurations too.
 */
#include "game/bridge/private_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bridge/store_ids.h"
#include "tests/support/engine_fixture.h"

namespace {

using Calls = std::vector<std::string>;

std::string rateAddress() {
  return "market://details?id=" + store_ids::appStoreId;
}
// Uses https and the developer page, unlike the icon links below, which use http and the details
// page.
std::string moreAddress() {
  return "https://" + store_ids::storeHost + "/store/apps/developer?id=" + store_ids::developerId;
}
std::string iconAddress(const std::string& id) {
  return "http://" + store_ids::storeHost + "/store/apps/details?id=" + id;
}

// One row: the message and the state before it, then the calls it must cause.
struct BridgeCase {
  std::string message;
  int removeAds;
  bool homeReady;
  bool gameoverReady;
  // Expected ad calls in order; an empty list means that the ad service is not touched at all.
  Calls ads;
  std::string url;  // empty: nothing opened
};

// For a show message the wanted slot is tested first. If it is ready it is shown; if not, it is
// cached and the other slot is shown without testing that one, which is why "show gameover" is
// expected even when gameover is not ready. Any non-zero "remove_ads", negative values included,
// stops this before the test.
std::vector<BridgeCase> bridgeTable() {
  const Calls none;
  return {
      // Links open whatever "remove_ads" says and make no ad request.
      {"rateUs", 0, false, false, none, rateAddress()},
      {"rateUs", 1, true, true, none, rateAddress()},
      {"moreGames", 0, false, false, none, moreAddress()},
      {"moreGames", 3, false, false, none, moreAddress()},
      {"icon1", 0, false, false, none, iconAddress(store_ids::promoStoreId1)},
      {"icon2", 0, false, false, none, iconAddress(store_ids::promoStoreId2)},
      {"icon3", 7, false, false, none, iconAddress(store_ids::promoStoreId3)},
      {"icon4", 0, true, true, none, iconAddress(store_ids::promoStoreId4)},
      // Interstitials.
      {"cacheSlot2", 0, false, false, {"cache home"}, ""},
      {"cacheSlot3", 0, false, false, {"cache gameover"}, ""},
      {"showSlot2", 0, true, false, {"available home true", "show home"}, ""},
      {"showSlot2", 0, false, true, {"available home false", "cache home", "show gameover"}, ""},
      {"showSlot2", 0, false, false, {"available home false", "cache home", "show gameover"}, ""},
      {"showSlot3", 0, false, true, {"available gameover true", "show gameover"}, ""},
      {"showSlot3",
       0,
       true,
       false,
       {"available gameover false", "cache gameover", "show home"},
       ""},
      // "remove_ads" non-zero: not even the availability test.
      {"cacheSlot2", 1, false, false, none, ""},
      {"cacheSlot3", 1, false, false, none, ""},
      {"showSlot2", 1, true, true, none, ""},
      {"showSlot3", 1, true, true, none, ""},
      {"showSlot2", -1, false, false, none, ""},
      {"showSlot3", 100, false, false, none, ""},
      // Recognised messages that need nothing.
      {"Vibrate", 0, true, true, none, ""},
      {"promo", 0, true, true, none, ""},
      {"cacheSlot1", 0, true, true, none, ""},
      {"showSlot1", 0, true, true, none, ""},
      {"showSlotB", 0, true, true, none, ""},
      {"hideSlotB", 0, true, true, none, ""},
      {"loadSlotB", 0, true, true, none, ""},
      {"showSlotBT", 0, true, true, none, ""},
      {"hideSlotBT", 0, true, true, none, ""},
      {"loadBanners", 0, true, true, none, ""},
      // Unknown messages, and known ones in another letter case or with extra characters.
      {"", 0, true, true, none, ""},
      {"hello", 0, true, true, none, ""},
      {"RateUs", 0, true, true, none, ""},
      {"rateus", 0, true, true, none, ""},
      {"MOREGAMES", 0, true, true, none, ""},
      {"Icon1", 0, true, true, none, ""},
      {"icon0", 0, true, true, none, ""},
      {"icon5", 0, true, true, none, ""},
      {"showslot2", 0, true, true, none, ""},
      {"ShowSlot3", 0, true, true, none, ""},
      {"CACHESLOT2", 0, true, true, none, ""},
      {"cacheSlot2 ", 0, true, true, none, ""},
      {" showSlot3", 0, true, true, none, ""},
      {"vibrate", 0, true, true, none, ""},
  };
}

class PrivateMessageTest : public testing_support::EngineFixture {};

// All rows share one engine, so the state is set again for each of them and nothing may carry over
// from the row before.
TEST_F(PrivateMessageTest, FollowsTheMessageTable) {
  for (const BridgeCase& c : bridgeTable()) {
    SCOPED_TRACE("message \"" + c.message + "\", remove_ads " + std::to_string(c.removeAds) +
                 ", home " + (c.homeReady ? "ready" : "not ready") + ", gameover " +
                 (c.gameoverReady ? "ready" : "not ready"));
    store().setInt("remove_ads", c.removeAds);
    // Readiness has to be set for each row because showing an interstitial uses it up.
    ads_.setReady("home", c.homeReady);
    ads_.setReady("gameover", c.gameoverReady);
    // Clearing comes after the setup and right before the message, so the log holds the calls of
    // this row alone.
    clearLog();

    privateMessage(c.message);

    EXPECT_EQ(calls("ads"), c.ads);
    EXPECT_EQ(calls("url"), c.url.empty() ? Calls{} : Calls{c.url});
    // The host hears every message, first, whatever it does.
    EXPECT_EQ(messages(), Calls{c.message});
    // Stops here on an empty log, because front() below needs at least one entry.
    ASSERT_FALSE(log_.calls().empty());
    EXPECT_EQ(log_.calls().front().kind, "message");
  }
}

// The key is never stored here, and a missing value has to act like 0: the cache request goes
// through.
TEST_F(PrivateMessageTest, MissingRemoveAdsMeansAdsOn) {
  privateMessage("cacheSlot2");
  EXPECT_EQ(calls("ads"), Calls{"cache home"});
}

// Four messages give two ad calls: the first and the last, sent while the value is missing or 0.
// The two in between see the 1 and do nothing, so a value kept from an earlier message would fail
// the test.
TEST_F(PrivateMessageTest, RemoveAdsIsReadAfreshForEveryMessage) {
  privateMessage("cacheSlot3");
  store().setInt("remove_ads", 1);  // the shell records a purchase
  privateMessage("cacheSlot3");
  privateMessage("showSlot3");
  store().setInt("remove_ads", 0);
  privateMessage("cacheSlot3");
  EXPECT_EQ(calls("ads"), (Calls{"cache gameover", "cache gameover"}));
}

// The first show finds home ready and uses it up. The second finds it gone, so it asks for a new
// one and falls back to gameover, although home was marked ready just once.
TEST_F(PrivateMessageTest, ShowUsesUpTheLoadedInterstitial) {
  ads_.setReady("home", true);
  privateMessage("showSlot2");
  privateMessage("showSlot2");
  EXPECT_EQ(calls("ads"), (Calls{"available home true", "show home", "available home false",
                                 "cache home", "show gameover"}));
}

// The log must stay fully empty, without even the "message" entry that privateMessage makes for
// the same "rateUs" text.
TEST_F(PrivateMessageTest, EmptyEntryPointsDoNothing) {
  AllHelper::HandleMessage("rateUs");
  AllHelper::RemoveAtIndex(3);
  logScreen();
  LogEvent();
  EXPECT_TRUE(log_.calls().empty());
}

}  // namespace
