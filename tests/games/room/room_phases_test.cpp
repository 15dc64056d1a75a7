// The room cleanup's build, first touch, seat belts and story(), and the fixed order of its tools.
#include <functional>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "game/app/level_registry.h"
#include "tests/games/room/room_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using engine::Vec2;
using namespace room_test;

class RoomBuild : public RoomFixture {};

// The log still holds what building the scene sent, since nothing has cleared it, so this compares
// the whole start-up. The five idle seconds then show that time alone moves nothing.
TEST_F(RoomBuild, CachesAnInterstitialStartsNoMusicAndWaitsForTheBelts) {
  EXPECT_EQ(messages(), (Strings{"cacheSlot2"}));
  EXPECT_TRUE(calls("music").empty());
  seconds(5);
  // No intro: nothing moves in until the belts are closed.
  EXPECT_TRUE(near(room->toolBar->position(), (Vec2{-320, 548})));
  // Tools wait at their slot's height, 650 to the left: the basket at x = 85 - 650 = -565.
  EXPECT_TRUE(near(room->basket->position(), kBasketSlot - Vec2{kOffLeft, 0}));
  for (int k = 0; k < kTrashPieces; ++k)
    EXPECT_TRUE(near(room->trash[k]->position(), kTrashHome[k] - Vec2{0, 1096}));
  EXPECT_EQ(room->popup->scaleX(), 0);
  for (const engine::Button* b :
       {room->prevButton, room->playButton, room->nextButton, room->closeButton})
    EXPECT_FALSE(b->enabled()) << b->name();
  EXPECT_FALSE(room->doneButton->visible());
  for (const engine::Sprite* a : room->beltArrows) EXPECT_TRUE(a->visible());
  EXPECT_EQ(room->dropZone->opacity(), 0);
}

TEST_F(RoomBuild, LoadingSceneStartsItForLevelOne) {
  // The assertion stops the test on a null factory, which would otherwise be called on the next
  // line.
  SceneFactory factory = miniGameFactory(1);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory()->className(), "Scene_RoomCleanUp");
}

TEST_F(RoomBuild, FirstTouchAnywhereSendsShowSlotBTOnce) {
  // Building the room has already logged a message, so the log is emptied to leave just what the
  // touches send.
  clearLog();
  tap({600, 1000});  // on nothing
  tap(kBeltPos[0]);
  tap({600, 1000});
  EXPECT_EQ(messages(), (Strings{"showSlotBT"}));
}

// --- Seat belts and story().

class RoomBelts : public RoomFixture, public ::testing::WithParamInterface<std::vector<int>> {};

// The parameter lists belt indices in closing order, so {1, 0} closes the second belt first. After
// one belt the room must stay idle, or the other could not be closed.
TEST_P(RoomBelts, EitherOrderAndTheSecondStartsTheStory) {
  const std::vector<int> order = GetParam();
  clearLog();
  tap(kBeltPos[order[0]]);
  EXPECT_TRUE(room->beltClosed[order[0]]);
  EXPECT_FALSE(room->beltsDone);
  EXPECT_FALSE(room->busy);
  EXPECT_FALSE(room->beltArrows[order[0]]->visible());
  // Indices count from 0 and picture names from 1, so belt 0 shows src_belt_close_1.png.
  EXPECT_EQ(room->belts[order[0]]->picture(),
            "src_belt_close_" + std::to_string(order[0] + 1) + ".png");
  // A closed belt stays closed: tapping it again does nothing.
  tap(kBeltPos[order[0]]);
  EXPECT_EQ(count("sound", "m_seatbelt.mp3"), 1);

  tap(kBeltPos[order[1]]);
  EXPECT_TRUE(room->beltsDone);
  EXPECT_EQ(count("sound", "m_seatbelt.mp3"), 2);
  // The counter rests at -1 until the rubbish starts to rise. It reads 0 one second after the
  // second belt and 3 by 1.9 s, the index of the last of four pieces.
  EXPECT_EQ(room->trashRiseCount, -1);
  seconds(1.0);
  EXPECT_EQ(room->trashRiseCount, 0);
  seconds(0.9);
  EXPECT_EQ(room->trashRiseCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Orders, RoomBelts,
                         ::testing::Values(std::vector<int>{0, 1}, std::vector<int>{1, 0}));

// The fixture takes a parameter for the test above, but a TEST_F has none, so GetParam() must not
// be called here.
TEST_F(RoomBelts, StoryRaisesTheRubbishThenSlidesTheToolBarIn) {
  tap(kBeltPos[0]);
  tap(kBeltPos[1]);
  // The story started on the frame the second belt closed; times below count from it.
  clearLog();
  seconds(1.0 + 0.4);
  EXPECT_EQ(count("sound", "m_btn.mp3"), 1);  // the first piece is up, and bounces
  // The waits are written as differences from the story's start: 1.4 s have passed, so 3.2 - 1.4
  // brings the clock to 3.2 s. The next wait of 2.8 s ends at 6.0 s.
  seconds(3.2 - 1.4);
  EXPECT_TRUE(near(room->toolBar->position(), (Vec2{-320, 548})));  // the slide-in has just begun
  seconds(2.1 + 0.6 + 0.1);
  for (int k = 0; k < kTrashPieces; ++k)
    EXPECT_TRUE(near(room->trash[k]->position(), kTrashHome[k]));
  EXPECT_TRUE(near(room->toolBar->position(), (Vec2{320, 548})));
  EXPECT_TRUE(near(room->basket->position(), kBasketSlot));
  EXPECT_TRUE(near(room->dusterButton->position(), kDusterSlot));
  EXPECT_TRUE(near(room->duster2->position(), kDuster2Slot));
  EXPECT_TRUE(near(room->thread->position(), kNeedleSlot));
  EXPECT_TRUE(near(room->vacuumButton->position(), kVacuumButtonSlot));
  EXPECT_TRUE(near(room->mobile->position(), kMobileSlot));
  // The log has run since the second belt, so the one bounce counted at 1.4 s is among these
  // eleven: four for the rubbish and seven for the tool bar and its six tools.
  EXPECT_EQ(count("sound", "m_btn.mp3"), 4 + 7);
}

TEST_F(RoomBelts, BasketTappedWhileSlidingInStartsAtOnceUpright) {
  tap(kBeltPos[0]);
  tap(kBeltPos[1]);
  // Run until the basket is on its way in, then a little more.
  const float start = room->basket->position().x;
  // Runs a frame at a time until the basket first moves, giving up after 600 frames. If it never
  // moves, x stays at -565 and the ASSERT_GT below fails instead of the loop hanging.
  for (int f = 0; f < 10 * 60 && room->basket->position().x == start; ++f) frames(1);
  frames(10);
  const float x = room->basket->position().x;
  ASSERT_GT(x, kBasketSlot.x - kOffLeft);
  ASSERT_LT(x, kBasketSlot.x);
  // The basket is between its waiting place and its slot, so the touch aims at its present box,
  // not at kBasketSlot.
  down(room->basket->boxIn(nullptr).center());
  frames(1);
  EXPECT_TRUE(room->basketBusy);
  // The touch has to cut the slide-in short and level the basket at once, whatever tilt it had on
  // the way.
  EXPECT_EQ(room->basket->rotation(), 0);
  EXPECT_TRUE(room->dustbinFront->visible());
  EXPECT_TRUE(room->dustbinBack->visible());
  up();
  seconds(1.1);
  EXPECT_TRUE(room->basketDone);
  EXPECT_TRUE(near(room->basket->position(), (Vec2{-265, 968})));
}

// --- Each tool does nothing before its turn.

// A tool's touch at its place on the stage, and the flag it would set when it starts.
struct ToolTouch {
  const char* name;
  // Compared as a number with the phase played so far; the tool is due when this is exactly one
  // higher.
  Phase turn;  // the phase it plays
  // Takes the room because the vacuum's place is read from its sprite; the other rows ignore the
  // argument and return a constant.
  std::function<Vec2(const Scene_RoomCleanUp&)> where;
  // Dragged tools report a held flag and tapped ones a busy flag. A held flag drops when the
  // finger lifts, so it is best read with the finger still down.
  std::function<bool(const Scene_RoomCleanUp&)> started;
};

// Built on the first call and shared by the tests after it. The rubbish has two rows, its first
// and last pieces, with the same turn.
const std::vector<ToolTouch>& toolTouches() {
  static const std::vector<ToolTouch> tools = {
      {"basket", Phase::Basket, [](auto&) { return kBasketSlot; },
       [](auto& r) { return r.basketBusy; }},
      {"trash1", Phase::Trash, [](auto&) { return kTrashHome[0]; },
       [](auto& r) { return r.trashHeld; }},
      {"trash4", Phase::Trash, [](auto&) { return kTrashHome[3]; },
       [](auto& r) { return r.trashHeld; }},
      {"duster", Phase::Duster, [](auto&) { return kDusterSlot; },
       [](auto& r) { return r.dusterHeld; }},
      {"duster2", Phase::Duster2, [](auto&) { return kDuster2Slot; },
       [](auto& r) { return r.duster2Held; }},
      {"needle", Phase::Stitch, [](auto&) { return kNeedleSlot; },
       [](auto& r) { return r.needleHeld; }},
      {"vacuumButton", Phase::VacuumButton, [](auto&) { return kVacuumButtonSlot; },
       [](auto& r) { return r.vacuumButtonBusy; }},
      {"vacuum", Phase::Vacuum, [](auto& r) { return r.vacuum->boxIn(nullptr).center(); },
       [](auto& r) { return r.vacuumBusy; }},
      {"mobile", Phase::Mobile, [](auto&) { return kMobileSlot; },
       [](auto& r) { return r.mobileBusy; }},
  };
  return tools;
}

class RoomOrder : public RoomFixture, public ::testing::WithParamInterface<Phase> {};

TEST_P(RoomOrder, LaterToolsDoNothingYet) {
  advanceTo(GetParam());
  for (const ToolTouch& tool : toolTouches()) {
    // After Belts (1), turns up to 2 are skipped, so the basket is left out and the rubbish and
    // later tools are tried.
    if (int(tool.turn) <= int(GetParam()) + 1) continue;  // earlier, or the one of the turn
    SCOPED_TRACE(tool.name);
    // Earlier phases and tools may have clicked, so each tool starts with an empty log.
    clearLog();
    const Vec2 at = tool.where(*room);
    down(at);
    frames(1);
    // The finger moves as well as presses, so a tool that answers to dragging would also give
    // itself away.
    fingerTo(at + Vec2{200, -100});
    frames(1);
    EXPECT_FALSE(tool.started(*room));
    EXPECT_EQ(count("sound", "m_click.mp3"), 0);
    // Lifts before the next row, so that its press is a new touch and not part of this one.
    up();
    frames(1);
  }
}

TEST_P(RoomOrder, TheToolOfTheTurnStarts) {
  advanceTo(GetParam());
  for (const ToolTouch& tool : toolTouches()) {
    if (int(tool.turn) != int(GetParam()) + 1) continue;
    SCOPED_TRACE(tool.name);
    down(tool.where(*room));
    frames(1);
    EXPECT_TRUE(tool.started(*room));
    EXPECT_TRUE(room->busy);
    // Stops at the first match, since the finger is still down and the room is now busy. For the
    // rubbish that means just trash1 is tried.
    return;
  }
}

// Start is left out because the tools are still off stage then, which the next test covers, and
// Mobile because no tool follows it.
INSTANTIATE_TEST_SUITE_P(Phases, RoomOrder,
                         ::testing::Values(Phase::Belts, Phase::Basket, Phase::Trash, Phase::Duster,
                                           Phase::Duster2, Phase::Stitch, Phase::VacuumButton,
                                           Phase::Vacuum),
                         [](const auto& param) {
                           // The outer param is GoogleTest's info record and the inner one the
                           // phase, giving names such as afterBelts.
                           return std::string("after") + phaseName(param.param);
                         });

TEST_F(RoomOrder, BeforeTheBeltsTheToolsAreOffStage) {
  for (const ToolTouch& tool : toolTouches()) {
    SCOPED_TRACE(tool.name);
    // Nothing is played first, so these taps land on the tools' later places while the tools
    // themselves wait elsewhere.
    tap(tool.where(*room));
    EXPECT_FALSE(tool.started(*room));
    EXPECT_EQ(count("sound", "m_click.mp3"), 0);
  }
}

TEST_F(RoomOrder, EveryPhaseSetsItsFlagInTurn) {
  // Each phase's done flag; where `idle`, nothing holds busy once the phase is over.
  struct PhaseFlag {
    Phase phase;
    // A pointer to member, so one loop can read a different flag of the same room for each row.
    bool Scene_RoomCleanUp::*done;
    bool idle;
  };
  constexpr PhaseFlag kFlags[] = {
      {Phase::Belts, &Scene_RoomCleanUp::beltsDone, false},
      {Phase::Basket, &Scene_RoomCleanUp::basketDone, true},
      {Phase::Trash, &Scene_RoomCleanUp::trashDone, true},
      {Phase::Duster, &Scene_RoomCleanUp::dusterDone, true},
      {Phase::Duster2, &Scene_RoomCleanUp::duster2Done, true},
      {Phase::Stitch, &Scene_RoomCleanUp::stitchDone, true},
      {Phase::VacuumButton, &Scene_RoomCleanUp::vacuumButtonDone, false},
      {Phase::Vacuum, &Scene_RoomCleanUp::vacuumDone, false},
      {Phase::Mobile, &Scene_RoomCleanUp::mobileDone, true},
  };
  for (const PhaseFlag& f : kFlags) {
    SCOPED_TRACE(phaseName(f.phase));
    // One room plays through all the rows, each call going on from the last phase reached. The
    // rows must stay in play order, as advanceTo() does nothing for a phase already passed.
    advanceTo(f.phase);
    EXPECT_TRUE(room->*f.done);
    if (f.idle) {
      EXPECT_FALSE(room->busy);
    }
  }
  EXPECT_EQ(room->popup->scaleX(), 1.0f);
  EXPECT_TRUE(room->playButton->enabled());
}

}  // namespace
