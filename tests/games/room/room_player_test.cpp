// The room cleanup's music player (play, prev, next, close), the done button and the
// level-complete board.
#include <string>
#include <vector>

#include "engine/particles.h"
#include "game/base/music_state.h"
#include "tests/games/room/room_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using engine::Vec2;
using namespace room_test;

// The base constructor has the scene running before this one plays it up to the open player, so
// tests and derived fixtures begin with play not yet pressed.
class RoomPlayer : public RoomFixture {
 protected:
  RoomPlayer() { advanceTo(Phase::Mobile); }

  // Play, then each press ('n' next, 'p' prev) a second after the one before.
  void playThen(const std::string& presses) {
    // Play must come first, as the skip buttons wake a second after it. The same wait after each
    // skip outlasts their rest; a quicker press would be ignored and the index would fall behind
    // the string.
    press(room->playButton);
    seconds(1.0);
    for (char c : presses) {
      // Any letter other than 'n' counts as prev.
      press(c == 'n' ? room->nextButton : room->prevButton);
      seconds(1.0);
    }
  }
  std::string lastMusic() const {
    Strings m = calls("music");
    // With no music request logged this gives an empty string, since back() on an empty list is
    // undefined.
    return m.empty() ? std::string() : m.back();
  }
};

TEST_F(RoomPlayer, CloseStaysDisabledUntilPlay) {
  EXPECT_TRUE(room->playButton->enabled());
  EXPECT_EQ(room->playButton->runningActions(), 1);  // it pulses
  for (const engine::Button* b : {room->closeButton, room->prevButton, room->nextButton})
    EXPECT_FALSE(b->enabled()) << b->name();
  // Empties the log so that the silence checked below covers just the two presses on disabled
  // buttons.
  clearLog();
  press(room->closeButton);
  press(room->nextButton);
  seconds(1.0);
  EXPECT_EQ(room->popup->scaleX(), 1.0f);
  EXPECT_FALSE(room->doneButton->visible());
  EXPECT_TRUE(calls("sound").empty());
  EXPECT_EQ(room->trackIndex, 0);

  press(room->playButton);
  // Play starts the first track looping and hands the pulse over to the close button, which wakes
  // at once. The skip buttons wait out their second first.
  EXPECT_EQ(lastMusic(), "play m_bg_1.mp3 loop");
  EXPECT_FALSE(room->playButton->enabled());
  EXPECT_EQ(room->playButton->runningActions(), 0);
  EXPECT_TRUE(room->closeButton->enabled());
  EXPECT_EQ(room->closeButton->runningActions(), 1);
  EXPECT_FALSE(room->nextButton->enabled());
  seconds(1.0);
  EXPECT_TRUE(room->nextButton->enabled());
  EXPECT_TRUE(room->prevButton->enabled());
}

TEST_F(RoomPlayer, SkipButtonsRestASecondAfterEachPress) {
  playThen("");
  press(room->nextButton);
  EXPECT_FALSE(room->nextButton->enabled());
  EXPECT_FALSE(room->prevButton->enabled());
  press(room->nextButton);  // ignored while resting
  // Two presses were made but one counted, so the index is 1 and not 2.
  EXPECT_EQ(room->trackIndex, 1);
  seconds(1.0);
  EXPECT_TRUE(room->nextButton->enabled());
  EXPECT_TRUE(room->prevButton->enabled());
}

// Presses after play, and what the player shows then.
struct TrackCase {
  std::string presses;
  // Can be negative, as prev goes on lowering it below track 0.
  int index;
  std::string music;  // the last music request
  // Can belong to another track than the index, because a skip that lands outside the tracks, or
  // wraps, leaves the old sticker up.
  std::string sticker;
};
void PrintTo(const TrackCase& c, std::ostream* os) {
  *os << "presses " << c.presses;
}

class RoomTracks : public RoomPlayer, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(RoomTracks, IndexMusicAndSticker) {
  const TrackCase& c = GetParam();
  playThen(c.presses);
  EXPECT_EQ(room->trackIndex, c.index);
  // Compares the last request alone, so a skip that asks for no music still shows the track
  // requested before it.
  EXPECT_EQ(lastMusic(), "play " + c.music + " loop");
  EXPECT_EQ(room->sticker->picture(), c.sticker);
}

// Reaching track 0 by a skip requests m_bg.mp3, while play itself starts m_bg_1.mp3. For pppnnn
// the index runs -1, -2, -3, -2, -1, 0, and just the last step changes the music. For nnnnp the
// wrap to 0 and the step to -1 both leave track 3's music and sticker in place.
INSTANTIATE_TEST_SUITE_P(
    Presses, RoomTracks,
    ::testing::Values(
        TrackCase{"", 0, "m_bg_1.mp3", "src_sticker_1.png"},
        TrackCase{"n", 1, "m_bg_2.mp3", "src_sticker_2.png"},
        TrackCase{"nn", 2, "m_bg_3.mp3", "src_sticker_3.png"},
        TrackCase{"nnn", 3, "m_bg_1.mp3", "src_sticker_4.png"},
        // Next on the last track wraps the index only: track 3 plays on, its sticker stays.
        TrackCase{"nnnn", 0, "m_bg_1.mp3", "src_sticker_4.png"},
        TrackCase{"nnnnn", 1, "m_bg_2.mp3", "src_sticker_2.png"},
        TrackCase{"nnnp", 2, "m_bg_3.mp3", "src_sticker_3.png"},
        TrackCase{"np", 0, "m_bg.mp3", "src_sticker_1.png"},
        // Prev below track 0 changes nothing and lowers the index; next climbs back to 0.
        TrackCase{"p", -1, "m_bg_1.mp3", "src_sticker_1.png"},
        TrackCase{"pn", 0, "m_bg.mp3", "src_sticker_1.png"},
        TrackCase{"ppp", -3, "m_bg_1.mp3", "src_sticker_1.png"},
        TrackCase{"pppnn", -1, "m_bg_1.mp3", "src_sticker_1.png"},
        TrackCase{"pppnnn", 0, "m_bg.mp3", "src_sticker_1.png"},
        TrackCase{"nnnnp", -1, "m_bg_1.mp3", "src_sticker_4.png"},
        TrackCase{"nnnnpn", 0, "m_bg.mp3", "src_sticker_1.png"}),
    [](const auto& param) {
      // GoogleTest refuses an empty test name, so the case without presses gets one of its own;
      // the others are named by their letters.
      return param.param.presses.empty() ? std::string("playOnly") : param.param.presses;
    });

TEST_F(RoomPlayer, PrevBackToTrackZeroKeepsOnePulseOnClose) {
  // Goes back to track 0 three times, the index running 1, 0, 1, 0, 1, 0. A pulse added on each
  // return would leave more than one action running.
  playThen("npnpnp");
  EXPECT_EQ(room->trackIndex, 0);
  EXPECT_TRUE(room->closeButton->enabled());
  EXPECT_EQ(room->closeButton->runningActions(), 1);
}

TEST_F(RoomPlayer, CloseShrinksThePlayerThenShowsTheDoneButton) {
  // Leaves the index at 1, so the ignored next press below would show as 2.
  playThen("n");
  clearLog();
  press(room->closeButton);
  EXPECT_EQ(count("sound", "m_popUp.mp3"), 1);
  // The shrinking player takes no more presses: the done button shows once.
  press(room->closeButton);
  press(room->nextButton);
  EXPECT_EQ(count("sound", "m_popUp.mp3"), 1);
  EXPECT_EQ(room->trackIndex, 1);
  EXPECT_FALSE(room->doneButton->visible());
  // The done button is hidden while the player shrinks and must be there once it has gone, within
  // 0.6 s.
  seconds(0.6);
  EXPECT_TRUE(room->doneButton->visible());
  EXPECT_EQ(room->popup->scaleX(), 0.0f);
  seconds(2.0);  // a pending rest from the last press does not wake the closed player
  for (const engine::Button* b :
       {room->prevButton, room->playButton, room->nextButton, room->closeButton})
    EXPECT_FALSE(b->enabled()) << b->name();
}

// --- Done and the level-complete board.

class RoomFinish : public RoomPlayer {
 protected:
  // Sets the levels before the done button can be pressed: with level 2 selected and 1 the
  // highest, finishing has to raise the highest to 2. The last wait outlasts the shrinking player,
  // so the done button is showing when a test begins.
  RoomFinish() {
    store().setInt("SelectedLevel", 2);
    store().setInt("HighestLevel", 1);
    playThen("");
    press(room->closeButton);
    seconds(1.0);
  }
};

TEST_F(RoomFinish, DoneButtonLeadsToTheBoardAndOpensTheNextGame) {
  clearLog();
  press(room->doneButton);
  EXPECT_FALSE(room->doneButton->visible());
  // The whole list is compared, so the press makes exactly one music request, played once and not
  // looped.
  EXPECT_EQ(calls("music"), (Strings{"play m_bg.mp3 once"}));
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);
  EXPECT_TRUE(room->finalParticle2->emitting());
  // The press alone must not raise the level; it is still 1 here and has become 2 by the check 1.1
  // s later.
  EXPECT_EQ(store().getInt("HighestLevel", 0), 1);
  seconds(1.1);
  EXPECT_TRUE(near(room->toolBar->position(), Vec2{-92, 548}));
  EXPECT_FALSE(room->finalParticle2->emitting());
  EXPECT_EQ(store().getInt("HighestLevel", 0), 2);
  // Brings the time since the press to 3.2 s, when the board is up at full size.
  seconds(2.1);
  EXPECT_TRUE(room->completeBoard->visible());
  EXPECT_EQ(room->completeBoard->scaleX(), 1.0f);
  EXPECT_EQ(messages(), (Strings{"showSlot3"}));
}

TEST_F(RoomFinish, WithMusicSwitchedOffTheDoneButtonStartsNoMusic) {
  // Switched off only now, after the fixture has pressed play; clearing the log then drops that
  // track's request.
  setMusicState(0);
  clearLog();
  press(room->doneButton);
  seconds(3.5);
  setMusicState(1);  // process-wide: leave it as every process starts
  EXPECT_TRUE(calls("music").empty());
  EXPECT_TRUE(room->completeBoard->visible());
}

struct BoardCase {
  // Both picks the button in boardButton() and names the test, so it must be a valid test name.
  const char* button;
  std::string scene;  // the scene request the button makes
};
void PrintTo(const BoardCase& c, std::ostream* os) {
  *os << c.button;
}

class RoomBoard : public RoomFinish, public ::testing::WithParamInterface<BoardCase> {
 protected:
  // Names not matched here fall through to completeNext, so a row for another button needs its own
  // branch.
  const engine::Button* boardButton(const std::string& name) {
    if (name == "completeHome") return room->completeHome;
    if (name == "completeReplay") return room->completeReplay;
    return room->completeNext;
  }
};

TEST_P(RoomBoard, LeavesThroughAOneSecondFade) {
  press(room->doneButton);
  // Longer than the 3.2 s the board takes to appear, so its buttons can be pressed.
  seconds(4.0);
  clearLog();
  press(boardButton(GetParam().button));
  // The request is logged at the press, while the new scene is checked after the fade.
  EXPECT_EQ(calls("scene"), (Strings{GetParam().scene}));
  seconds(1.1);
  // Takes the scene's name from after the space: "replace Scene_Home" gives "Scene_Home".
  EXPECT_EQ(runningName(), GetParam().scene.substr(GetParam().scene.find(' ') + 1));
}

INSTANTIATE_TEST_SUITE_P(Buttons, RoomBoard,
                         ::testing::Values(BoardCase{"completeHome", "replace Scene_Home"},
                                           BoardCase{"completeReplay", "replace Scene_RoomCleanUp"},
                                           BoardCase{"completeNext", "replace Scene_Selection"}),
                         [](const auto& param) { return std::string(param.param.button); });

TEST_F(RoomFinish, ReplayBuildsAFreshRoom) {
  press(room->doneButton);
  seconds(4.0);
  press(room->completeReplay);
  seconds(1.1);
  // Looks the layer up again, because room still points at the one from the replaced scene. The
  // checks below must go through the new pointer.
  Scene_RoomCleanUp* again = layer();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->beltsDone);
  EXPECT_FALSE(again->mobileDone);
  EXPECT_EQ(again->trackIndex, 0);
  EXPECT_EQ(again->popup->scaleX(), 0);
  EXPECT_FALSE(again->completeBoard->visible());
  EXPECT_TRUE(near(again->toolBar->position(), Vec2{-320, 548}));
}

// Uses the plain fixture, so the key is pressed in a room where nothing has been played.
TEST_F(RoomFixture, BackKeyLeavesForHomeWithoutAnAdMessage) {
  clearLog();
  back();
  // The second press comes before a frame has run and must add neither a scene request nor a
  // click.
  back();
  frames(1);
  EXPECT_EQ(calls("scene"), (Strings{"replace Scene_Home"}));
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);
  EXPECT_TRUE(messages().empty());
}

}  // namespace
