/*
 * Checks the level selection scene: which buttons are locked, what a touch stores, and when the
 * scene moves on. Tests store "HighestLevel", build the scene, touch buttons or press Back, and
 * count frames up to the one-second steps. A pick writes "level" at once and "SelectedLevel" a
 * second later, so many tests look just before and just after that moment. Reading -12345 from the
 * store means that the key was never written, as this is the default of intAt.
 */
#include <climits>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/front/scene_selection.h"
#include "tests/front/front_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using testing_support::centreOf;

class SelectionTest : public front_test::FrontFixture {
 protected:
  Scene_Selection* build(int highest) {
    // Stored before the build so that the locks reflect it. The build's own messages are then
    // cleared from the log.
    store().setInt("HighestLevel", highest);
    Scene_Selection* s = start<Scene_Selection>();
    clearLog();
    return s;
  }
};

TEST_F(SelectionTest, BuildSendsItsAdMessagesInOrder) {
  // Uses start directly because build would clear the very messages checked here.
  start<Scene_Selection>();
  EXPECT_EQ(messages(), (Strings{"showSlotB", "showSlotBT", "cacheSlot2"}));
  EXPECT_TRUE(calls("music").empty());
}

TEST_F(SelectionTest, VoicePromptAfterOneSecond) {
  build(0);
  // One second is 60 frames: silence after 59 and the prompt on the next one fix the exact frame.
  frames(59);
  EXPECT_TRUE(calls("sound").empty());
  frames(1);
  EXPECT_EQ(calls("sound"), (Strings{"m_select.mp3"}));
}

// Which buttons carry a lock for a stored "HighestLevel".
struct LockCase {
  int highest;
  // Holds true at i when level i is above the stored highest. Level 0 is the exception and stays
  // open even for negative values.
  std::vector<bool> locked;  // by level 0..4
};
void PrintTo(const LockCase& c, std::ostream* os) {
  *os << "highest level " << c.highest;
}

class SelectionLockTest : public SelectionTest, public ::testing::WithParamInterface<LockCase> {};

// Where button i stands; its lock covers it.
constexpr engine::Vec2 kButtonAt[5] = {{90, 228}, {320, 233}, {580, 338}, {320, 418}, {110, 533}};

TEST_P(SelectionLockTest, LocksFollowHighestLevel) {
  const LockCase& c = GetParam();
  Scene_Selection* s = build(c.highest);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    // An open level has no lock node at all rather than a hidden one, so null is the expected
    // answer there.
    EXPECT_EQ(s->levelLock(i) != nullptr, c.locked[i]);
    if (s->levelLock(i)) {
      EXPECT_EQ(s->levelLock(i)->picture(), "c_lock.png");
      EXPECT_EQ(s->levelLock(i)->position(), kButtonAt[i]);
      // Above the buttons' z of 5, so that the lock covers its button.
      EXPECT_EQ(s->levelLock(i)->z(), 10);
    }
  }
}

TEST_F(SelectionTest, BuildPlacesTheButtonsAsTabled) {
  Scene_Selection* s = build(0);
  using front_test::Piece;
  front_test::expectPieces(s, {Piece{"background", "ss_bg.jpg", {320, 548}, 1, true},
                               Piece{"button1", "ss_btn_1.png", kButtonAt[0], 5, true},
                               Piece{"button2", "ss_btn_2.png", kButtonAt[1], 5, true},
                               Piece{"button3", "ss_btn_3.png", kButtonAt[2], 5, true},
                               Piece{"button4", "ss_btn_4.png", kButtonAt[3], 5, true},
                               Piece{"button5", "ss_btn_5.png", kButtonAt[4], 5, true}});
  // The burst exists from the build but stays idle until a pick, and z 50 puts it over buttons and
  // locks alike.
  EXPECT_EQ(s->sparkleBurst()->z(), 50);
  EXPECT_FALSE(s->sparkleBurst()->emitting());
}

// With 3 stored, levels 0 to 3 are open and only 4 is locked. From 4 upwards nothing is locked,
// and the integer limits check that extreme values change neither end.
INSTANTIATE_TEST_SUITE_P(Unlocking, SelectionLockTest,
                         ::testing::Values(LockCase{0, {false, true, true, true, true}},
                                           LockCase{1, {false, false, true, true, true}},
                                           LockCase{3, {false, false, false, false, true}},
                                           LockCase{4, {false, false, false, false, false}},
                                           LockCase{5, {false, false, false, false, false}},
                                           LockCase{INT_MAX, {false, false, false, false, false}},
                                           // The first mini-game stays open whatever is stored.
                                           LockCase{-1, {false, true, true, true, true}},
                                           LockCase{INT_MIN, {false, true, true, true, true}}));

TEST_F(SelectionTest, LockedButtonClicksAndStoresTheLevelOnly) {
  Scene_Selection* s = build(0);
  tapOn(s->levelButton(2));
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3"}));
  // "level" is written even for a locked button; what the lock prevents is the pick, with its
  // sparkle, "SelectedLevel" and scene change.
  EXPECT_EQ(intAt("level"), 2);
  EXPECT_FALSE(s->isPicking());
  EXPECT_FALSE(s->sparkleBurst()->emitting());
  // Twice the delay of a pick, so a wrongly started one would have shown itself.
  seconds(2);
  EXPECT_TRUE(sceneRequests().empty());
  EXPECT_EQ(intAt("SelectedLevel"), -12345);
}

TEST_F(SelectionTest, NegativeHighestStillOpensTheFirstGame) {
  Scene_Selection* s = build(-4);
  tapOn(s->levelButton(0));
  seconds(1);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Loading"}));
}

// A playable button: "level" at once, "SelectedLevel" and the loading scene a second later.
class SelectionPickTest : public SelectionTest, public ::testing::WithParamInterface<int> {};

TEST_P(SelectionPickTest, PlayableButtonMovesOnAfterASecond) {
  const int level = GetParam();
  Scene_Selection* s = build(4);
  // Taken before the touch, as the burst is later expected at exactly this point.
  const engine::Vec2 at = centreOf(s->levelButton(level));
  // Down and up are sent apart to show that the pick starts on the press, before the finger lifts.
  down(at);
  frames(1);
  EXPECT_EQ(intAt("level"), level);
  EXPECT_TRUE(s->isPicking());
  EXPECT_TRUE(s->sparkleBurst()->emitting());
  EXPECT_EQ(s->sparkleBurst()->position(), at);
  up();
  // Makes 59 frames since the touch, one short of the second. The single frame below completes it,
  // and the request and "SelectedLevel" both appear on that frame.
  frames(58);
  EXPECT_TRUE(sceneRequests().empty());
  EXPECT_EQ(intAt("SelectedLevel"), -12345);
  frames(1);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Loading"}));
  // Counted from 1, unlike "level": button 4 stores 5.
  EXPECT_EQ(intAt("SelectedLevel"), level + 1);
  seconds(1.1);
  EXPECT_EQ(runningName(), "Scene_Loading");
}

// Range leaves out its upper end, so this runs levels 0 to 4.
INSTANTIATE_TEST_SUITE_P(EveryLevel, SelectionPickTest, ::testing::Range(0, 5));

TEST_F(SelectionTest, ASecondTouchWhilePickingIsIgnored) {
  Scene_Selection* s = build(4);
  tapOn(s->levelButton(1));
  tapOn(s->levelButton(3));
  EXPECT_EQ(intAt("level"), 1);
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);
  seconds(1);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Loading"}));
  // 1 + 1, from the first button; had the second touch counted, this would be 4.
  EXPECT_EQ(intAt("SelectedLevel"), 2);
}

TEST_F(SelectionTest, APickBeforeThePromptCancelsIt) {
  Scene_Selection* s = build(0);
  tapOn(s->levelButton(0));
  // Runs past the one-second mark at which the prompt would have played.
  seconds(2);
  EXPECT_EQ(count("sound", "m_select.mp3"), 0);
}

TEST_F(SelectionTest, BackgroundTouchStopsEffectsAndNothingElse) {
  build(4);
  // Clear of the buttons, whose centres reach no higher than y 533.
  tap({600, 1000});
  EXPECT_EQ(calls("sounds_stop").size(), 1u);
  EXPECT_TRUE(calls("sound").empty());
  EXPECT_EQ(intAt("level"), -12345);
  seconds(2);
  EXPECT_TRUE(sceneRequests().empty());
}

TEST_F(SelectionTest, BackLeavesForHomeThenAsksForTheSlotOneAd) {
  build(0);
  back();
  frames(1);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Home"}));
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);
  EXPECT_EQ(count("message", "showSlot1"), 0);
  // The message is due 60 frames after the request frame's start: still absent at 59, present at
  // 60, and home is the running scene one frame later.
  frames(58);
  EXPECT_EQ(count("message", "showSlot1"), 0);
  frames(1);
  EXPECT_EQ(count("message", "showSlot1"), 1);
  frames(1);
  EXPECT_EQ(runningName(), "Scene_Home");
}

TEST_F(SelectionTest, BackTwiceAsksForOneScene) {
  build(0);
  // No frame runs between the two presses, so the second comes while the first change is only
  // requested.
  back();
  back();
  frames(1);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Home"}));
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);
}

// Back during the pick's second: home wins and no loading scene follows, but the pick's step
// still stores "SelectedLevel" = i + 1 when its second is up.
struct BackWhilePicking {
  int highest, button;
  int backAfter;  // frames after the touch, within the pick's second (60 frames)
};

class SelectionBackWhilePickingTest : public SelectionTest,
                                      public ::testing::WithParamInterface<BackWhilePicking> {};

// The frame sums do not depend on when Back comes. With backAfter 30 the first check falls at 1 +
// 30 + 27 = 58 frames after the touch and the second at 60. backAfter must not exceed 57, or the
// wait would turn negative.
TEST_P(SelectionBackWhilePickingTest, GoesHomeYetStoresThePick) {
  const BackWhilePicking& c = GetParam();
  Scene_Selection* s = build(c.highest);
  down(centreOf(s->levelButton(c.button)));
  frames(1);
  up();
  frames(c.backAfter);
  back();
  frames(57 - c.backAfter);
  EXPECT_EQ(intAt("SelectedLevel"), -12345);  // not before the second is up
  frames(2);
  EXPECT_EQ(intAt("SelectedLevel"), c.button + 1);
  // Long enough for the change to home to end even when Back came at frame 56, and for a loading
  // request to show up if one followed.
  seconds(1.5);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Home"}));
  EXPECT_EQ(runningName(), "Scene_Home");
}

// Back comes at the start, in the middle and near the end of the second. Each button is at or
// below the stored highest level, so each touch really starts a pick.
INSTANTIATE_TEST_SUITE_P(Picks, SelectionBackWhilePickingTest,
                         ::testing::Values(BackWhilePicking{0, 0, 0}, BackWhilePicking{2, 2, 30},
                                           BackWhilePicking{4, 3, 55}));

}  // namespace
