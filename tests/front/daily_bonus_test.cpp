/*
 * Checks the daily bonus board against the stored values: which ticks it shows, what a claim
 * credits and which scene follows. The day to claim is one past the stored "DAY". A claim writes
 * its results within the callback, while the coin's flight and the move to the age scene follow
 * over the next second, so tests read the store right after the call and run frames only for what
 * takes time. A scene pays out once at most; Back can still change the destination during that
 * second, but it does not undo the claim.
 */
#include <climits>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/frame/scene_daily_bonus.h"
#include "tests/front/front_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class DailyBonusTest : public front_test::FrontFixture {
 protected:
  // Builds the scene over a store where `claimedDays` bonuses were claimed, as play leaves it.
  Scene_DailyBonus* build(int claimedDays, int coins = 100) {
    store().setInt("DAY", claimedDays);
    store().setInt("ARRVAL", claimedDays);
    // Nonzero once a day was claimed, for example 5 after three days, so a test can tell a claim's
    // reset to 0 from a value left alone.
    store().setInt("DBCOUNT", claimedDays == 0 ? 0 : claimedDays + 2);
    store().setInt("coin", coins);
    Scene_DailyBonus* s = start<Scene_DailyBonus>();
    clearLog();
    return s;
  }
  int ticksShown(Scene_DailyBonus* s) {
    int n = 0;
    for (int d = 1; d <= 7; ++d) n += s->tick(d)->visible() ? 1 : 0;
    return n;
  }
};

// The seven claims: the day being claimed, its reward and the box its coin starts from.
struct Claim {
  // Counted from 1, so the scene has to be built with day - 1 claims stored.
  int day;
  int reward;
  engine::Vec2 box;
};
void PrintTo(const Claim& c, std::ostream* os) {
  *os << "day " << c.day;
}

class DailyBonusClaimTest : public DailyBonusTest, public ::testing::WithParamInterface<Claim> {};

TEST_P(DailyBonusClaimTest, ClaimCreditsTheDayAndMovesOnToAge) {
  const Claim& c = GetParam();
  Scene_DailyBonus* s = build(c.day - 1);
  EXPECT_EQ(ticksShown(s), c.day - 1);
  EXPECT_FALSE(s->tick(c.day)->visible());

  // Calling the callback directly runs no frame, so the coin is still at its starting box when it
  // is checked; a tap would spend frames in between.
  s->menuCloseCallback(s->collect());
  EXPECT_EQ(s->coin()->position(), c.box);
  EXPECT_TRUE(s->coin()->visible());
  EXPECT_TRUE(s->tick(c.day)->visible());
  EXPECT_EQ(intAt("DAY"), c.day);
  EXPECT_EQ(intAt("ARRVAL"), c.day);
  EXPECT_EQ(intAt("DBCOUNT"), 0);
  EXPECT_EQ(intAt("coin"), 100 + c.reward);
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3", "m_coin.mp3"}));

  seconds(0.6);  // the coin has reached the counter
  // The counter does not show "coin": on day 1 "coin" is 120 here but the text is 20. The counter
  // starts from "COINS", which build does not set.
  EXPECT_EQ(s->counter()->text(), std::to_string(c.reward));
  EXPECT_FALSE(s->coin()->visible());
  EXPECT_TRUE(sceneRequests().empty());
  // With the 0.6 s before it this makes the full second after which the move is asked for; the
  // later 1.1 s lets the change of scene finish.
  seconds(0.4);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Age"}));
  seconds(1.1);
  EXPECT_EQ(runningName(), "Scene_Age");
}

// The reward doubles each day, 20 x 2^(day - 1), so day 4 gives 20 x 8 = 160. Each box is also
// where that day's tick sits.
INSTANTIATE_TEST_SUITE_P(SevenDays, DailyBonusClaimTest,
                         ::testing::Values(Claim{1, 20, {170, 648}}, Claim{2, 40, {320, 648}},
                                           Claim{3, 80, {470, 648}}, Claim{4, 160, {170, 498}},
                                           Claim{5, 320, {320, 498}}, Claim{6, 640, {470, 498}},
                                           Claim{7, 1280, {320, 368}}));

TEST_F(DailyBonusTest, BuildPlacesTheBoardAsTabled) {
  Scene_DailyBonus* s = build(0);
  using front_test::Piece;
  front_test::expectPieces(
      s, {Piece{"coinBar", "c_coin_menu.png", {320, 1048}, 20, true},
          Piece{"coinLabel", "", {350, 1048}, 20, true},
          Piece{"coinBurst", "", {90, 948}, 20, true}, Piece{"collectMenu", "", {0, 0}, 2, true},
          Piece{"collectButton", "c_btn_collect.png", {320, 148}, 0, true},
          Piece{"dimOverlay", "e_overlay_black.png", {320, 548}, 0, true},
          Piece{"board", "sdb_name.png", {320, 548}, 0, true},
          Piece{"dayTick1", "sdb_tick.png", {170, 648}, 0, false},
          Piece{"dayTick2", "sdb_tick.png", {320, 648}, 1, false},
          Piece{"dayTick3", "sdb_tick.png", {470, 648}, 2, false},
          Piece{"dayTick4", "sdb_tick.png", {170, 498}, 3, false},
          Piece{"dayTick5", "sdb_tick.png", {320, 498}, 4, false},
          Piece{"dayTick6", "sdb_tick.png", {470, 498}, 5, false},
          Piece{"dayTick7", "sdb_tick.png", {320, 368}, 6, false}});
  EXPECT_EQ(s->coin()->picture(), "c_coin.png");
  EXPECT_EQ(s->coin()->z(), 20);
  EXPECT_FALSE(s->coin()->visible());
  EXPECT_FALSE(s->burst()->emitting());
  EXPECT_EQ(s->counter()->font(), "f_DalelandsUncialCondensed.otf");
  EXPECT_EQ(s->counter()->pointSize(), 32);
  EXPECT_EQ(s->counter()->color(), (engine::Color3{0, 0, 0}));
  EXPECT_FLOAT_EQ(s->collect()->scaleX(), 0.7f);
  EXPECT_FLOAT_EQ(front_test::findNamed(s, "dimOverlay")->opacity(), 150);
  // Both have z 0, so the table above cannot tell which covers the other; a board under the
  // overlay would be dimmed.
  EXPECT_TRUE(front_test::drawnUnder(s, "dimOverlay", "board"));
}

TEST_F(DailyBonusTest, CollectButtonClaimsByTouch) {
  Scene_DailyBonus* s = build(0, 0);
  tapOn(s->collect());
  EXPECT_TRUE(s->isClaimed());
  EXPECT_EQ(intAt("coin"), 20);
}

TEST_F(DailyBonusTest, AllSevenClaimsAddUpTo2540) {
  store().setInt("coin", 0);
  for (int k = 1; k <= 7; ++k) {
    // The store outlives the cleared stack, so each round claims the day after the last one. Only
    // one frame has run since the claim, so the old scene goes before its move to the age scene is
    // due.
    engine().director().clear();
    Scene_DailyBonus* s = start<Scene_DailyBonus>();
    s->menuCloseCallback(s->collect());
    frames(1);
  }
  EXPECT_EQ(intAt("coin"), 2540);
  EXPECT_EQ(intAt("DAY"), 7);
  EXPECT_EQ(intAt("ARRVAL"), 7);
}

TEST_F(DailyBonusTest, CounterShowsStoredCoinsAtBuild) {
  // A different key from the one a claim raises: "COINS" feeds the counter, "coin" is the running
  // total.
  store().setInt("COINS", 55);
  Scene_DailyBonus* s = start<Scene_DailyBonus>();
  EXPECT_EQ(s->counter()->text(), "55");
  EXPECT_FALSE(s->coin()->visible());
  EXPECT_FALSE(s->burst()->emitting());
  EXPECT_TRUE(calls("music").empty());
}

TEST_F(DailyBonusTest, DoublePressCreditsOnce) {
  Scene_DailyBonus* s = build(2);
  s->menuCloseCallback(s->collect());
  s->menuCloseCallback(s->collect());
  tapOn(s->collect());
  // 100 plus 80 for day 3; a second credit would give a larger total and push "DAY" to 4.
  EXPECT_EQ(intAt("coin"), 180);
  EXPECT_EQ(intAt("DAY"), 3);
  EXPECT_EQ(intAt("ARRVAL"), 3);
  seconds(1);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Age"}));
}

TEST_F(DailyBonusTest, ClaimKeepsCoinsAddedSinceTheBuild) {
  Scene_DailyBonus* s = build(0, 100);
  // A total remembered from the build would give 120 and lose these 200 coins, so the claim has to
  // read the store again: 300 + 20 = 320.
  store().setInt("coin", 300);  // credited elsewhere while the board showed
  s->menuCloseCallback(s->collect());
  EXPECT_EQ(intAt("coin"), 320);
}

TEST_F(DailyBonusTest, UnknownSenderIsIgnored) {
  Scene_DailyBonus* s = build(0);
  s->menuCloseCallback(nullptr);
  EXPECT_FALSE(s->isClaimed());
  EXPECT_EQ(intAt("DAY"), 0);
}

TEST_F(DailyBonusTest, BackBeforeTheClaimChangesNothing) {
  build(3);
  back();
  back();
  frames(1);
  // Two presses, yet one stop, one click, one message and one request: the second press finds the
  // scene already leaving.
  EXPECT_EQ(calls("sounds_stop").size(), 1u);
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3"}));
  EXPECT_EQ(messages(), (Strings{"showSlot1"}));
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Home"}));
  EXPECT_EQ(intAt("DAY"), 3);
  EXPECT_EQ(intAt("ARRVAL"), 3);
  EXPECT_EQ(intAt("DBCOUNT"), 5);
  EXPECT_EQ(intAt("coin"), 100);
  seconds(1.1);
  EXPECT_EQ(runningName(), "Scene_Home");
}

// Back in the second after a claim: the claim stays stored and exactly one scene runs. Back wins
// until the move to the age scene has been asked for; during that fade keys are not delivered.
TEST_F(DailyBonusTest, BackJustAfterAClaimKeepsTheClaimAndLeavesOneScene) {
  struct Case {
    int framesBeforeBack;
    const char* scene;
  };
  // The move is asked for 60 frames (1 s) after the claim, so 58 and 59 try the last moments when
  // Back still wins and 60 the first when it does not.
  for (Case c : {Case{0, "Scene_Home"}, Case{30, "Scene_Home"}, Case{58, "Scene_Home"},
                 Case{59, "Scene_Home"}, Case{60, "Scene_Age"}}) {
    SCOPED_TRACE("frames between claim and Back: " + std::to_string(c.framesBeforeBack));
    engine().director().clear();
    Scene_DailyBonus* s = build(0, 0);
    s->menuCloseCallback(s->collect());
    frames(c.framesBeforeBack);
    back();
    // Long enough for the claim's own move to come due and for a change of scene to finish, so a
    // second request would have shown up.
    seconds(2.5);
    EXPECT_EQ(sceneRequests(), (Strings{std::string("replace ") + c.scene}));
    EXPECT_EQ(runningName(), c.scene);
    EXPECT_EQ(engine().director().stack().size(), 1u);
    EXPECT_EQ(intAt("coin"), 20);
    EXPECT_EQ(intAt("DAY"), 1);
    EXPECT_EQ(intAt("ARRVAL"), 1);
    EXPECT_EQ(intAt("DBCOUNT"), 0);
  }
}

TEST_F(DailyBonusTest, ClaimAfterBackIsIgnored) {
  Scene_DailyBonus* s = build(0, 0);
  back();
  frames(1);
  // One frame after Back the old scene still exists, so its button can still be pressed, but the
  // claim must store nothing.
  s->menuCloseCallback(s->collect());
  EXPECT_EQ(intAt("coin"), 0);
  EXPECT_EQ(intAt("DAY"), 0);
  seconds(2.5);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Home"}));
}

TEST_F(DailyBonusTest, TouchesOutsideTheButtonDoNothing) {
  Scene_DailyBonus* s = build(0);
  tap({40, 900});
  EXPECT_FALSE(s->isClaimed());
  EXPECT_TRUE(calls("sound").empty());
}

// Stored "DAY" values play never writes: what the board shows and what a claim does.
struct OddDay {
  int storedDay;
  int ticks;        // shown at build
  int credited;     // coins a claim adds
  int dayAfter;     // "DAY" after the claim
  int arrvalAfter;  // "ARRVAL" after the claim (stored 2 before)
};
void PrintTo(const OddDay& c, std::ostream* os) {
  *os << "stored day " << c.storedDay;
}

class DailyBonusOddDayTest : public DailyBonusTest, public ::testing::WithParamInterface<OddDay> {};

TEST_P(DailyBonusOddDayTest, OutOfRangeDayNeverReadsPastTheTables) {
  const OddDay& c = GetParam();
  store().setInt("DAY", c.storedDay);
  store().setInt("ARRVAL", 2);
  store().setInt("coin", 100);
  Scene_DailyBonus* s = start<Scene_DailyBonus>();
  EXPECT_EQ(ticksShown(s), c.ticks);
  clearLog();
  s->menuCloseCallback(s->collect());
  EXPECT_EQ(intAt("coin"), 100 + c.credited);
  // With all seven days claimed the stored value stays as it is, so INT_MAX is not raised by one;
  // the scene still counts the arrival, 2 to 3, and moves on to the age scene.
  EXPECT_EQ(intAt("DAY"), c.dayAfter);
  EXPECT_EQ(intAt("ARRVAL"), c.arrvalAfter);
  EXPECT_EQ(intAt("DBCOUNT"), 0);
  seconds(2.2);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Age"}));
  EXPECT_EQ(runningName(), "Scene_Age");
}

INSTANTIATE_TEST_SUITE_P(
    StoredDay, DailyBonusOddDayTest,
    ::testing::Values(OddDay{-1, 0, 20, 1, 3},       // taken as nothing claimed yet
                      OddDay{INT_MIN, 0, 20, 1, 3},  // likewise
                      OddDay{7, 7, 0, 7, 3},         // all seven claimed: nothing left
                      OddDay{1000, 7, 0, 1000, 3}, OddDay{INT_MAX, 7, 0, INT_MAX, 3}));

TEST_F(DailyBonusTest, ArrivalCountDoesNotOverflow) {
  // Adding one to INT_MAX is undefined behaviour in C++, so the count has to stop there.
  store().setInt("ARRVAL", INT_MAX);
  Scene_DailyBonus* s = start<Scene_DailyBonus>();
  s->menuCloseCallback(s->collect());
  EXPECT_EQ(intAt("ARRVAL"), INT_MAX);
}

}  // namespace
