// The room cleanup's tools: rubbish into the bin, rubbing with both dusters, tools let go early,
// the stitches and the vacuum.
#include <functional>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "tests/games/room/room_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using engine::Vec2;
using namespace room_test;

constexpr Vec2 kFarAway{600, 1000};  // over no target
// The rubbing rules' figures: a duster's rub takes 2 off a spot, and a clean spot goes far off.
constexpr int kRubFade = 2;
constexpr Vec2 kGone{10320, 1548};

// --- Rubbish.

class RoomRubbish : public RoomFixture {
 protected:
  RoomRubbish() { advanceTo(Phase::Basket); }
};

TEST_F(RoomRubbish, PieceDroppedOutsideTheDropZoneGoesHome) {
  pickUp(kTrashHome[1]);
  fingerTo(kFarAway);
  frames(1);
  EXPECT_TRUE(near(room->trash[1]->position(), kFarAway + Vec2{0, 20}));  // above the finger
  up();
  frames(1);  // the way home starts on the frame that takes the lift
  EXPECT_FALSE(room->trashHeld);
  frames(16);
  EXPECT_TRUE(room->busy);  // until the piece is back
  frames(1);
  EXPECT_FALSE(room->busy);
  EXPECT_TRUE(near(room->trash[1]->position(), kTrashHome[1]));
  EXPECT_FALSE(room->trashBinned[1]);
  EXPECT_EQ(room->trash[1]->runningActions(), 2);  // it wobbles and bobs again
  // And it can be picked up again.
  drag(kTrashHome[1], kDropZone);
  seconds(0.8);
  EXPECT_TRUE(room->trashBinned[1]);
}

TEST_F(RoomRubbish, PieceInTheDropZoneFallsBetweenTheBinHalves) {
  clearLog();
  pickUp(kTrashHome[0]);
  fingerTo(kDropZone);
  frames(1);
  EXPECT_FALSE(room->trashHeld);
  EXPECT_TRUE(near(room->doneSparkle->position(), kDustbinPos));
  frames(23);  // 0.1 s, then 0.3 s over the bin
  EXPECT_TRUE(near(room->trash[0]->position(), Vec2{500, 268}));
  EXPECT_EQ(count("sound", "m_trash.mp3"), 1);
  frames(18);  // into the bin, turning once
  EXPECT_TRUE(room->trashBinned[0]);
  EXPECT_TRUE(near(room->trash[0]->position(), kDustbinPos));
  EXPECT_FALSE(room->trash[0]->visible());
  EXPECT_FALSE(room->busy);
  up();
  frames(1);
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);  // the burst's chime, a frame later
  // The piece falls behind the bin's front half and in front of its back half.
  EXPECT_LT(room->dustbinBack->z(), room->trash[0]->z());
  EXPECT_GT(room->dustbinFront->z(), room->trash[0]->z());
}

TEST_F(RoomRubbish, AnyOrderThenTheBinsLeaveAndTheDusterHintStarts) {
  for (int k : {3, 0, 2, 1}) {
    drag(kTrashHome[k], kDropZone);
    seconds(0.8);
  }
  EXPECT_FALSE(room->trashDone);
  seconds(1.35);
  EXPECT_TRUE(room->trashDone);
  EXPECT_TRUE(near(room->dustbinFront->position(), Vec2{1120, 348}));
  EXPECT_TRUE(near(room->dustbinBack->position(), Vec2{1120, 348}));
  for (const engine::Sprite* a : room->arrowA) EXPECT_TRUE(a->visible());
  EXPECT_TRUE(room->dusterHintShown);
  EXPECT_EQ(room->dusterButton->runningActions(), 2);
}

// --- Rubbing.

class RoomRubbing : public RoomFixture {
 protected:
  // Rubs n times and returns the rub numbers (1-based) on which the towel sounded.
  std::vector<int> towelRubs(Vec2 rest, int n) {
    std::vector<int> at;
    for (int i = 1; i <= n; ++i) {
      clearLog();
      rubAt(rest + Vec2{i % 2 == 0 ? 1.0f : -1.0f, 0}, 1);
      if (count("sound", "m_towel.mp3") > 0) at.push_back(i);
    }
    return at;
  }
};

TEST_F(RoomRubbing, TowelSoundsOnTheFirstAndEveryFifteenthRub) {
  advanceTo(Phase::Trash);
  pickUp(kDusterSlot);
  EXPECT_EQ(towelRubs(dusterFingerFor(kDirtAPos[0]), 46), (std::vector<int>{1, 16, 31, 46}));
}

TEST_F(RoomRubbing, BothDustersShareTheCounter) {
  advanceTo(Phase::Duster);
  EXPECT_EQ(room->rubCount, 2 * 2 * room_test::kRubsToClean);
  pickUp(kDuster2Slot);
  // 226 rubs so far: the next sound is on rub 241, the second duster's 15th.
  EXPECT_EQ(towelRubs(kDirtBPos[0], 30), (std::vector<int>{15, 30}));
}

TEST_F(RoomRubbing, TheHundredAndThirteenthRubCleansASpot) {
  advanceTo(Phase::Trash);
  pickUp(kDusterSlot);
  const Vec2 spot = dusterFingerFor(kDirtAPos[0]);
  rubAt(spot, room_test::kRubsToClean - 1);
  EXPECT_EQ(room->dirtAOpacity[0], 31);
  EXPECT_EQ(room->dirtA[0]->opacity(), 31);
  EXPECT_FALSE(room->dirtACleaned[0]);
  clearLog();
  rubAt(spot, 1);
  EXPECT_TRUE(room->dirtACleaned[0]);
  EXPECT_EQ(room->dirtAOpacity[0], 0);
  EXPECT_FALSE(room->arrowA[0]->visible());
  EXPECT_TRUE(near(room->dirtA[0]->position(), kGone));
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);
  // A clean spot is out of reach: rubbing on counts nothing.
  const int rubs = room->rubCount;
  rubAt(spot, 10);
  EXPECT_EQ(room->rubCount, rubs);
  EXPECT_TRUE(room->dusterHeld);  // the other spot is still dirty
}

TEST_F(RoomRubbing, TheFirstDusterRubs350PointsBelowTheFingerAndIsDrawn150Below) {
  advanceTo(Phase::Trash);
  pickUp(kDusterSlot);
  const Vec2 drawnOnSpot = kDirtAPos[1] + Vec2{0, 150};
  rubAt(drawnOnSpot, 5);
  EXPECT_TRUE(near(room->duster->position(), kDirtAPos[1]));
  EXPECT_EQ(room->dirtAOpacity[1], kFullOpacity);
  rubAt(dusterFingerFor(kDirtAPos[1]), 5);
  EXPECT_TRUE(near(room->duster->position(), kDirtAPos[1] + Vec2{0, 200}));
  EXPECT_EQ(room->dirtAOpacity[1], kFullOpacity - 5 * kRubFade);
}

TEST_F(RoomRubbing, TheSecondDusterRubsUnderTheFinger) {
  advanceTo(Phase::Duster);
  pickUp(kDuster2Slot);
  rubAt(kDirtBPos[1], 3);
  EXPECT_TRUE(near(room->duster2->position(), kDirtBPos[1]));
  EXPECT_EQ(room->dirtBOpacity[1], kFullOpacity - 3 * kRubFade);
  EXPECT_EQ(room->duster2->scaleX(), 1.0f);
}

TEST_F(RoomRubbing, BothSpotsCleanSendTheDusterHomeAndTheButtonAway) {
  advanceTo(Phase::Trash);
  pickUp(kDusterSlot);
  for (Vec2 spot : kDirtAPos) rubAt(dusterFingerFor(spot), room_test::kRubsToClean);
  EXPECT_FALSE(room->dusterHeld);
  EXPECT_TRUE(room->busy);
  up();
  frames(1);
  seconds(1.0);
  EXPECT_TRUE(room->dusterDone);
  EXPECT_FALSE(room->duster->visible());
  EXPECT_TRUE(room->busy);
  seconds(1.0);
  EXPECT_FALSE(room->busy);
  EXPECT_TRUE(near(room->dusterButton->position(), Vec2{-165, 868}));
  for (const engine::Sprite* a : room->arrowB) EXPECT_TRUE(a->visible());
  EXPECT_EQ(room->duster2->runningActions(), 1);  // it wobbles: its turn

  reached = Phase::Duster;
  advanceTo(Phase::Duster2);
  EXPECT_TRUE(near(room->duster2->position(), Vec2{-215, 768}));
  EXPECT_FALSE(room->duster2->visible());
  EXPECT_EQ(room->thread->runningActions(), 1);
}

// --- A tool let go before its target goes home in 0.3 s and keeps what it did.

struct LetGoCase {
  const char* name;
  Phase phase;  // played before the pick-up
  Vec2 from;
  std::function<void(RoomFixture&)> work;  // with the tool in hand, before it is taken away
  std::function<const engine::Node*(const Scene_RoomCleanUp&)> tool;
  Vec2 home;
  std::function<void(const Scene_RoomCleanUp&)> kept;
};
void PrintTo(const LetGoCase& c, std::ostream* os) {
  *os << c.name;
}

class RoomLetGo : public RoomFixture, public ::testing::WithParamInterface<LetGoCase> {
 public:
  void rub(Vec2 at, int n) { rubAt(at, n); }
};

TEST_P(RoomLetGo, ToolGoesHomeAndThePhaseStaysOpen) {
  const LetGoCase& c = GetParam();
  advanceTo(c.phase);
  pickUp(c.from);
  ASSERT_TRUE(room->busy);
  c.work(*this);
  fingerTo(kFarAway);
  frames(1);
  up();
  frames(1);
  EXPECT_TRUE(room->busy);
  frames(17);
  EXPECT_FALSE(room->busy);
  EXPECT_TRUE(near(c.tool(*room)->position(), c.home));
  c.kept(*room);
  // The same tool can be picked up again.
  pickUp(c.from);
  EXPECT_TRUE(room->busy);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, RoomLetGo,
    ::testing::Values(LetGoCase{"trash", Phase::Basket, kTrashHome[2], [](RoomFixture&) {},
                                [](auto& r) { return r.trash[2]; }, kTrashHome[2],
                                [](auto& r) {
                                  EXPECT_FALSE(r.trashBinned[2]);
                                  EXPECT_EQ(r.trash[2]->runningActions(), 2);
                                }},
                      LetGoCase{"duster", Phase::Trash, kDusterSlot,
                                [](RoomFixture& f) {
                                  static_cast<RoomLetGo&>(f).rub(
                                      room_test::dusterFingerFor(kDirtAPos[0]), 20);
                                },
                                [](auto& r) { return r.duster; }, kDusterSlot,
                                [](auto& r) {
                                  EXPECT_FALSE(r.duster->visible());
                                  EXPECT_EQ(r.dirtAOpacity[0], kFullOpacity - 20 * kRubFade);
                                  EXPECT_EQ(r.dirtA[0]->opacity(), kFullOpacity - 20 * kRubFade);
                                  EXPECT_FALSE(r.dusterDone);
                                  EXPECT_TRUE(near(r.dusterButton->position(), kDusterSlot));
                                  EXPECT_EQ(r.dusterButton->runningActions(), 2);
                                }},
                      LetGoCase{
                          "duster2", Phase::Duster, kDuster2Slot,
                          [](RoomFixture& f) { static_cast<RoomLetGo&>(f).rub(kDirtBPos[0], 10); },
                          [](auto& r) { return r.duster2; }, kDuster2Slot,
                          [](auto& r) {
                            EXPECT_EQ(r.duster2->scaleX(), 0.7f);
                            EXPECT_EQ(r.dirtBOpacity[0], kFullOpacity - 10 * kRubFade);
                            EXPECT_FALSE(r.duster2Done);
                            EXPECT_EQ(r.duster2->runningActions(), 1);
                          }},
                      LetGoCase{"needle", Phase::Duster2, kNeedleSlot, [](RoomFixture&) {},
                                [](auto& r) { return r.needle; }, kNeedleSlot,
                                [](auto& r) {
                                  EXPECT_FALSE(r.needle->visible());
                                  EXPECT_TRUE(r.seatArrow->visible());
                                  EXPECT_EQ(r.tornSeat->picture(), "src_torned_seat.png");
                                  EXPECT_FALSE(r.stitchDone);
                                  EXPECT_EQ(r.thread->runningActions(), 1);  // one wobble, not two
                                }}),
    [](const auto& param) { return std::string(param.param.name); });

// --- Needle.

TEST_F(RoomFixture, NeedleStitchesFourTimesThenTheThreadLeaves) {
  advanceTo(Phase::Duster2);
  pickUp(kNeedleSlot);
  EXPECT_TRUE(room->seatArrow->visible());
  clearLog();
  fingerTo(kTornSeat);
  frames(1);
  EXPECT_FALSE(room->needleHeld);
  EXPECT_FALSE(room->seatArrow->visible());
  up();
  // The needle reaches the seat and jabs (0.4 s), then a stitch every 0.6 s.
  std::vector<int> changedOn;
  std::string picture = room->tornSeat->picture();
  for (int f = 1; f <= 4 * 60; ++f) {
    frames(1);
    if (room->tornSeat->picture() != picture) {
      picture = room->tornSeat->picture();
      changedOn.push_back(f);
    }
  }
  ASSERT_EQ(changedOn.size(), 4u);
  for (int n = 1; n < 4; ++n) EXPECT_EQ(changedOn[n] - changedOn[n - 1], 36);
  EXPECT_EQ(picture, "src_torned_seat_stiched_4.png");
  EXPECT_EQ(count("sound", "m_click.mp3"), 2 * kStitches);  // both sequences stitch
  EXPECT_FALSE(room->stitchDone);
  seconds(1.2);
  EXPECT_TRUE(room->stitchDone);
  EXPECT_FALSE(room->busy);
  EXPECT_FALSE(room->needle->visible());
  EXPECT_TRUE(near(room->thread->position(), Vec2{-215, 668}));
}

// --- Vacuum.

TEST_F(RoomFixture, VacuumButtonBringsTheVacuumThatSucksUpThePuddle) {
  advanceTo(Phase::Stitch);
  tap(kVacuumButtonSlot);
  EXPECT_TRUE(room->vacuum->visible());
  EXPECT_TRUE(room->busy);
  seconds(1.0);
  EXPECT_TRUE(room->vacuumButtonDone);
  EXPECT_FALSE(room->busy);
  EXPECT_TRUE(near(room->vacuumButton->position(), Vec2{-265, 568}));
  EXPECT_EQ(room->vacuum->runningActions(), 1);

  clearLog();
  tap(kVacuumAt);
  seconds(0.3 + 3.6 + 0.3);
  EXPECT_EQ(count("sound", "m_vacume_sound.mp3"), 5);
  EXPECT_EQ(calls("sounds_stop").size(), 1u);
  EXPECT_EQ(room->puddle->opacity(), 0);
  EXPECT_TRUE(room->vacuumDone);
  EXPECT_FALSE(room->busy);
  EXPECT_TRUE(near(room->vacuum->position(), Vec2{-280, 218}));
  EXPECT_TRUE(near(room->doneSparkle->position(), Vec2{120, 98}));
  EXPECT_EQ(room->mobile->runningActions(), 1);
}

}  // namespace
