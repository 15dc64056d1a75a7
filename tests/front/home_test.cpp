/*
 * Drives Scene_Home through the test engine and checks what it shows, logs, stores and asks for
 * next. A test writes stored values or the music state first, builds the scene with start or
 * settled, steps time, presses buttons or Back, and then reads the log. Log queries return what
 * has gathered since the last clearLog, so tests that compare whole lists clear it after set-up.
 * The parameterised suite at the end runs one body over many stored pairs to pin down where the
 * play button leads.
 */
#include <climits>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/base/music_state.h"
#include "game/front/scene_home.h"
#include "tests/front/front_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class HomeTest : public front_test::FrontFixture {
 protected:
  // Builds the home scene and waits until the title has dropped and the buttons have arrived.
  Scene_Home* settled() {
    Scene_Home* home = start<Scene_Home>();
    // The fourth title sprite lands at 1.9 + 3 * 0.4 = 3.1 s, after the side buttons have finished
    // their slides, so 3.5 s leaves a margin. Clearing the log then drops the volume, music and
    // landing entries, and a test's expected lists need hold only what the test itself causes.
    seconds(3.5);
    clearLog();
    return home;
  }
};

// No time is stepped after start, so the rows hold the positions before any movement: title
// sprites at y 1644, side buttons at x -140 and the character at x 820.
TEST_F(HomeTest, BuildPlacesEveryPieceWhereItStarts) {
  Scene_Home* home = start<Scene_Home>();
  using front_test::Piece;
  // The last column is the node's own flag, not whether an ancestor hides it. That is why
  // yesButton counts as shown although the confirmation is closed.
  front_test::expectPieces(
      home, {Piece{"exitMenu", "", {0, 0}, 515, false},
             Piece{"yesButton", "e_btn_yes.png", {260, 613}, 0, true},
             Piece{"noButton", "e_btn_no.png", {375, 613}, 0, true},
             Piece{"promoIcon1", "sh_moreGames1.png", {117, 555}, 0, true},
             Piece{"promoIcon2", "sh_moreGames2.png", {517, 555}, 0, true},
             Piece{"promoIcon3", "sh_moreGames3.png", {117, 410}, 0, true},
             Piece{"promoIcon4", "sh_moreGames4.png", {517, 410}, 0, true},
             Piece{"exitPanel", "e_overlay.png", {320, 548}, 513, false},
             Piece{"exitShade", "e_overlay_black.png", {320, 548}, 512, false},
             Piece{"background", "sh_bg.jpg", {320, 548}, 0, true},
             Piece{"titleSprite1", "sh_name_1.png", {320, 1644}, 20, true},
             Piece{"titleSprite2", "sh_name_2.png", {320, 1644}, 20, true},
             Piece{"titleSprite3", "sh_name_3.png", {320, 1644}, 20, true},
             Piece{"titleSprite4", "sh_name_4.png", {320, 1644}, 20, true},
             Piece{"mainMenu", "", {0, 0}, 25, true},
             Piece{"playButton", "sh_btn_play.png", {170, 623}, 0, true},
             Piece{"moreGamesButton", "sh_more_games.png", {-140, 98}, 0, true},
             Piece{"rateButton", "sh_btn_rate.png", {-140, 408}, 0, true},
             Piece{"soundMenu", "", {0, 0}, 25, true},
             Piece{"soundButton", "sh_btn_sound.png", {-140, 288}, 0, true},
             Piece{"muteButton", "sh_btn_mute.png", {-140, 288}, 0, false},  // music is on
             Piece{"tableItems", "sh_tableItems.png", {320, 548}, 0, true},
             Piece{"character", "sh_chr.png", {820, 548}, 3, true},
             Piece{"eyes", "sh_eyes_close.png", {320, 548}, 3, true}});
  // expectPieces compares neither scale nor opacity, so both are checked here. The play button
  // already stands in its place but has no width yet.
  EXPECT_EQ(home->play()->scaleX(), 0);
  EXPECT_FLOAT_EQ(front_test::findNamed(home, "exitShade")->opacity(), 200);
  // Both pictures have z 0, so their z-order alone cannot tell which is on top; this pins the
  // order among equals.
  EXPECT_TRUE(front_test::drawnUnder(home, "background", "tableItems"));
}

TEST_F(HomeTest, SideButtonsAndCharacterArriveWhereTheyStay) {
  Scene_Home* home = start<Scene_Home>();
  seconds(2.5);  // the 2 s slides and the character's 1.2 s have ended
  // This button also rises, from y 98 to y 168, while the other side buttons keep their starting
  // height and move only in x.
  testing_support::expectAt(home->moreGames(), {105, 168});
  testing_support::expectAt(home->rate(), {105, 408});
  testing_support::expectAt(home->sound(), {105, 288});
  // The mute button is still hidden but has to travel along, because the toggle only swaps which
  // of the two shows at this spot.
  testing_support::expectAt(home->mute(), {105, 288});
  testing_support::expectAt(front_test::findNamed(home, "character"), {320, 548});
}

TEST_F(HomeTest, BuildSetsVolumesAndStartsTheLoopedTrack) {
  start<Scene_Home>();
  // Nothing was stored, so these are the values the scene falls back on: 5 for effects and 0.1 for
  // music.
  EXPECT_EQ(calls("volume"), (Strings{"effects 5", "music 0.1"}));
  EXPECT_EQ(calls("music"), (Strings{"play m_bg.mp3 loop"}));
}

TEST_F(HomeTest, StoredVolumesAreHandedOnAsGiven) {
  // 0.5 and 0.75 are exact in binary, so their logged text carries no rounding digits.
  store().setFloat("soundsVolume", 0.5f);
  store().setFloat("musicVolume", 0.75f);
  start<Scene_Home>();
  EXPECT_EQ(calls("volume"), (Strings{"effects 0.5", "music 0.75"}));
}

TEST_F(HomeTest, TitleDropsOneSpriteEvery0_4SecondsFrom1_5Seconds) {
  start<Scene_Home>();
  // The landing sound stands in for the landing itself. None has played at 1.5 s, when the first
  // sprite has only begun to fall.
  seconds(1.5);
  EXPECT_EQ(count("sound", "m_btn.mp3"), 0);
  seconds(0.4);  // the first sprite lands at 1.9 s
  EXPECT_EQ(count("sound", "m_btn.mp3"), 1);
  // This brings the clock to 3.3 s, past the remaining landings at 2.3, 2.7 and 3.1 s. The exact
  // count of 4 would also catch a sound played twice.
  seconds(1.4);
  EXPECT_EQ(count("sound", "m_btn.mp3"), 4);
}

TEST_F(HomeTest, MusicToggleStopsAndRestartsTheTrackOnce) {
  Scene_Home* home = settled();
  ASSERT_TRUE(home->sound()->visible());
  ASSERT_FALSE(home->mute()->visible());

  // One tap has to change three things together: the track, the stored music state and which of
  // the two buttons shows.
  tapOn(home->sound());
  EXPECT_EQ(calls("music"), (Strings{"stop"}));
  EXPECT_EQ(getMusicState(), 0);
  EXPECT_TRUE(home->mute()->visible());
  EXPECT_FALSE(home->sound()->visible());

  clearLog();
  tapOn(home->mute());
  // Unmuting plays the track from its start, once, not looped.
  EXPECT_EQ(calls("music"), (Strings{"play m_bg.mp3 once"}));
  EXPECT_EQ(getMusicState(), 1);
  EXPECT_FALSE(home->mute()->visible());
  EXPECT_TRUE(home->sound()->visible());
  // The log was cleared between the taps, so this single click belongs to the unmuting tap.
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3"}));
}

TEST_F(HomeTest, MutedMusicStaysOffWhenHomeIsBuiltAgain) {
  // This must come after the fixture's constructor, which turns music on, and before the build,
  // which decides whether to play the track. The fixture's destructor turns music on again for
  // later tests.
  setMusicState(0);
  Scene_Home* home = start<Scene_Home>();
  EXPECT_TRUE(calls("music").empty());
  EXPECT_TRUE(home->mute()->visible());
}

TEST_F(HomeTest, RateAndMoreGamesSendTheirMessages) {
  Scene_Home* home = settled();
  tapOn(home->rate());
  tapOn(home->moreGames());
  EXPECT_EQ(messages(), (Strings{"rateUs", "moreGames"}));
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3", "m_click.mp3"}));
  EXPECT_TRUE(sceneRequests().empty());
}

TEST_F(HomeTest, BackOpensTheConfirmationAndIgnoresARepeatWithinASecond) {
  Scene_Home* home = settled();
  back();
  frames(1);
  EXPECT_TRUE(home->confirmationShown());
  EXPECT_TRUE(home->yes()->visibleWithAncestors());
  // Opening sends three messages, while closing below sends hide messages for two of the slots
  // only; showSlot1 has no counterpart.
  EXPECT_EQ(messages(), (Strings{"showSlot1", "showSlotB", "showSlotBT"}));

  back();  // inside the latch
  frames(1);
  EXPECT_TRUE(home->confirmationShown());
  EXPECT_EQ(messages().size(), 3u);
  // Still one click: a press inside the latch is silent as well as without effect.
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);

  // Together with the two frames already run, this puts the next press just over a second after
  // the first.
  seconds(1);
  clearLog();
  back();  // the latch has cleared: Back now closes it
  frames(1);
  EXPECT_FALSE(home->confirmationShown());
  EXPECT_FALSE(home->yes()->visibleWithAncestors());
  EXPECT_EQ(messages(), (Strings{"hideSlotB", "hideSlotBT"}));
}

TEST_F(HomeTest, OtherKeysAreIgnored) {
  Scene_Home* home = settled();
  engine().keyReleased(engine::kKeyBack + 1);
  frames(1);
  EXPECT_FALSE(home->confirmationShown());
  EXPECT_TRUE(calls("sound").empty());
}

TEST_F(HomeTest, NoClosesTheConfirmation) {
  Scene_Home* home = settled();
  back();
  frames(1);
  clearLog();
  tapOn(home->no());
  EXPECT_FALSE(home->confirmationShown());
  EXPECT_EQ(messages(), (Strings{"hideSlotB", "hideSlotBT"}));
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3"}));
}

TEST_F(HomeTest, YesEndsTheProcessWithCodeZero) {
  Scene_Home* home = settled();
  back();
  frames(1);
  tapOn(home->yes());
  // The exit is logged with its code as text instead of ending the test process, so the director
  // can still be asked afterwards.
  EXPECT_EQ(calls("exit"), (Strings{"0"}));
  EXPECT_TRUE(engine().director().hasEnded());
}

TEST_F(HomeTest, PromotionIconsSendTheirMessagesAndKeepTheConfirmationOpen) {
  Scene_Home* home = settled();
  back();
  frames(1);
  clearLog();
  for (int n = 1; n <= 4; ++n) tapOn(home->promo(n));
  EXPECT_EQ(messages(), (Strings{"icon1", "icon2", "icon3", "icon4"}));
  EXPECT_TRUE(home->confirmationShown());
}

TEST_F(HomeTest, ButtonsUnderTheOpenConfirmationStillRespond) {
  Scene_Home* home = settled();
  back();
  frames(1);
  clearLog();
  // The tap lands at (105, 168), away from the confirmation's own buttons, whose centres lie
  // between y 410 and 613.
  tapOn(home->moreGames());  // the shade does not block it
  EXPECT_EQ(messages(), (Strings{"moreGames"}));
  EXPECT_TRUE(home->confirmationShown());
}

TEST_F(HomeTest, ADoublePressOfPlayAsksForOneScene) {
  Scene_Home* home = settled();
  // The handler is called directly, twice with no frame between, so the second press arrives
  // before any scene change can take effect.
  home->eventHandler(home->play());
  home->eventHandler(home->play());
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_DailyBonus"}));
}

TEST_F(HomeTest, UnknownSendersAreIgnored) {
  Scene_Home* home = settled();
  // Each handler gets a button that belongs to another one. It must do nothing at all, not even
  // play the click.
  home->eventHandler(home->yes());
  home->backMenuCallback(home->play());
  home->menuSoundCallback(home->rate());
  EXPECT_TRUE(calls("sound").empty());
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(sceneRequests().empty());
}

// The daily-bonus schedule: which scene play leads to for stored "ARRVAL" and "DBCOUNT".
struct ScheduleCase {
  int arrval;
  int dbcount;
  const char* scene;
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case;
// otherwise it would print the struct's raw bytes.
void PrintTo(const ScheduleCase& c, std::ostream* os) {
  *os << "ARRVAL " << c.arrval << ", DBCOUNT " << c.dbcount;
}

// HomeTest already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class HomeScheduleTest : public HomeTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(HomeScheduleTest, PlayLeadsToTheScheduledScene) {
  const ScheduleCase& c = GetParam();
  store().setInt("ARRVAL", c.arrval);
  store().setInt("DBCOUNT", c.dbcount);
  Scene_Home* home = settled();
  tapOn(home->play());
  EXPECT_EQ(sceneRequests(), (Strings{std::string("replace ") + c.scene}));
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3"}));
  // The request is logged at the tap, but the new scene is checked as the running one only after
  // 1.1 s, when the change has ended.
  seconds(1.1);
  EXPECT_EQ(runningName(), c.scene);
}

// The bonus scene comes for 0 with 0, and for ARRVAL 1 to 6 when DBCOUNT is ARRVAL + 2: 6 with 8
// leads there, 6 with 7 does not. 7 with 9 has the same gap but leads to Scene_Age, so the range
// counts too. INT_MAX covers a value to which 2 cannot be added without overflow.
INSTANTIATE_TEST_SUITE_P(
    Schedule, HomeScheduleTest,
    ::testing::Values(
        ScheduleCase{0, 0, "Scene_DailyBonus"},  // fresh installation
        ScheduleCase{1, 3, "Scene_DailyBonus"}, ScheduleCase{2, 4, "Scene_DailyBonus"},
        ScheduleCase{3, 5, "Scene_DailyBonus"}, ScheduleCase{4, 6, "Scene_DailyBonus"},
        ScheduleCase{5, 7, "Scene_DailyBonus"}, ScheduleCase{6, 8, "Scene_DailyBonus"},
        ScheduleCase{1, 0, "Scene_Age"},  // just claimed: counter reset
        ScheduleCase{0, 3, "Scene_Age"}, ScheduleCase{6, 7, "Scene_Age"},
        // Past the seventh claim, and stored values play never writes.
        ScheduleCase{7, 0, "Scene_Age"}, ScheduleCase{7, 9, "Scene_Age"},
        ScheduleCase{8, 0, "Scene_Age"}, ScheduleCase{-1, 0, "Scene_Age"},
        ScheduleCase{-1, 8, "Scene_Age"}, ScheduleCase{INT_MIN, 0, "Scene_Age"},
        ScheduleCase{INT_MAX, 0, "Scene_Age"}));

}  // namespace
