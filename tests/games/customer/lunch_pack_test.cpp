// The jam toast as a child plays it: the intro, pouring the bottles in order, spreading with the
// knife whose tip is above the finger, the toast, and what the platform hears.
#include "engine/particles.h"
#include "tests/games/customer/customer_fixture.h"

namespace customer_test {
namespace {

class LunchPackTest : public CustomerFixture {
 protected:
  Scene_Lunch_pack* lunch() { return start<Scene_Lunch_pack>(); }
  // Bottles poured, the knife come in and resting.
  Scene_Lunch_pack* readyToSpread() {
    Scene_Lunch_pack* l = lunch();
    seconds(kLunchIntroEnds);
    pourBottle(l, 0);
    pourBottle(l, 1);
    waitFor([l] { return l->knife->position().x == 320; }, 3);
    return l;
  }
};

// Bobbing nodes are up to 5 points above where they rest.
void expectAt(const engine::Node* n, Vec2 at, float bob = 0) {
  EXPECT_NEAR(n->position().x, at.x, 1e-3) << n->name();
  EXPECT_NEAR(n->position().y, at.y + bob / 2, 1e-3 + bob / 2) << n->name();
}

TEST_F(LunchPackTest, BuildSendsNothingAndBackSendsShowSlot1ASecondLater) {
  lunch();
  frames(1);
  EXPECT_TRUE(messages().empty());
  clearLog();
  back();
  frames(30);
  EXPECT_EQ(calls("scene"), (Strings{"replace Scene_Home"}));
  EXPECT_TRUE(messages().empty());
  frames(35);
  EXPECT_EQ(messages(), (Strings{"showSlot1"}));
}

TEST_F(LunchPackTest, IntroDropsTheSlicesThenSlidesTheBottlesIn) {
  Scene_Lunch_pack* l = lunch();
  frames(1);
  expectAt(l->slice[0], {290, 1248});
  expectAt(l->jamBottle[0], {-455, 373});
  EXPECT_GT(l->knife->runningActions(), 0);  // wobbling and bobbing off screen from the start
  seconds(1.65);                             // slice 1 has landed
  expectAt(l->slice[0], {290, 648});
  seconds(kLunchIntroEnds - 1.6);
  expectAt(l->slice[1], {440, 648});
  expectAt(l->jamBottle[0], {245, 373}, 5);
  expectAt(l->jamBottle[1], {395, 373});
  EXPECT_EQ(l->jamBottle[0]->runningActions(), 2);  // wobble and bob: bottle 1 is first
  EXPECT_EQ(l->jamBottle[1]->runningActions(), 0);
  EXPECT_EQ(count("sound", "m_btn.mp3"), 4);
}

// --- Order -------------------------------------------------------------------------------------

TEST_F(LunchPackTest, BottleTwoWaitsForBottleOneAndTheKnifeForBoth) {
  Scene_Lunch_pack* l = lunch();
  seconds(kLunchIntroEnds);
  clearLog();
  tap(at_lunch::kBottle[1]);
  EXPECT_FALSE(l->bottleHeld[1]);
  EXPECT_EQ(count("sound", "m_click.mp3"), 0);
  pourBottle(l, 0);
  l->knife->setPosition({320, 318});  // brought in early: still not its turn
  clearLog();
  tap(at_lunch::kKnife);
  EXPECT_FALSE(l->knifeHeld);
  EXPECT_EQ(count("sound", "m_click.mp3"), 0);
  EXPECT_FALSE(l->busy);
}

TEST_F(LunchPackTest, BottleOneCanBeTakenDuringTheIntro) {
  Scene_Lunch_pack* l = lunch();
  seconds(2.6);  // sliding in, not yet home
  ASSERT_GT(l->jamBottle[0]->position().x, 0);
  ASSERT_LT(l->jamBottle[0]->position().x, 245);
  down(centreOf(l->jamBottle[0]));
  frames(1);
  EXPECT_TRUE(l->bottleHeld[0]);
  EXPECT_TRUE(l->sliceArrow[0]->visible());
  seconds(1);  // the intro ends with the bottle in the hand
  EXPECT_EQ(l->jamBottle[0]->runningActions(), 0);
  up();
  seconds(0.45);
  expectAt(l->jamBottle[0], {245, 373}, 5);
  EXPECT_EQ(l->jamBottle[0]->runningActions(), 2);
  EXPECT_FALSE(l->busy);
}

// --- Pouring -----------------------------------------------------------------------------------

TEST_F(LunchPackTest, ABottleOnItsSliceTipsOverAndPoursItsJam) {
  Scene_Lunch_pack* l = lunch();
  seconds(kLunchIntroEnds);
  clearLog();
  down(at_lunch::kBottle[0]);
  frames(1);
  fingerTo({100, 900});
  frames(1);
  expectAt(l->jamBottle[0], {100, 920});  // held 20 points above the finger
  fingerTo(at_lunch::kSlice[0]);
  frames(1);
  up();
  EXPECT_FALSE(l->bottleHeld[0]);
  EXPECT_FALSE(l->sliceArrow[0]->visible());
  seconds(0.7);
  EXPECT_FLOAT_EQ(l->jamBottle[0]->rotation(), -180);
  seconds(1.8);
  EXPECT_FLOAT_EQ(l->jamPool[0]->opacity(), 255);
  EXPECT_EQ(count("sound", "m_pour.mp3"), 2);
  seconds(2.0);
  EXPECT_EQ(calls("sounds_stop").size(), 1u);
  EXPECT_TRUE(l->busy);
  seconds(0.5);
  EXPECT_FALSE(l->busy);
  EXPECT_TRUE(l->poured[0]);
  expectAt(l->jamBottle[0], {245, 373});
  EXPECT_FLOAT_EQ(l->jamBottle[0]->rotation(), 0);
  EXPECT_EQ(l->jamBottle[1]->runningActions(), 2);  // bottle 2's turn
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);
}

TEST_F(LunchPackTest, BottleLetGoBeforeItsSliceGoesHome) {
  Scene_Lunch_pack* l = lunch();
  seconds(kLunchIntroEnds);
  carry(at_lunch::kBottle[0], {560, 900});
  EXPECT_TRUE(l->busy);
  seconds(0.35);  // 0.4 s home, longer than the frame's usual 0.3 s
  EXPECT_TRUE(l->busy);
  seconds(0.05);
  EXPECT_FALSE(l->busy);
  expectAt(l->jamBottle[0], {245, 373}, 5);
  EXPECT_EQ(l->jamBottle[0]->runningActions(), 2);
  EXPECT_FALSE(l->poured[0]);
  EXPECT_FLOAT_EQ(l->jamPool[0]->opacity(), 0);
}

TEST_F(LunchPackTest, AfterBothBottlesTheyLeaveSecondFirstAndTheKnifeComesIn) {
  Scene_Lunch_pack* l = lunch();
  seconds(kLunchIntroEnds);
  pourBottle(l, 0);
  pourBottle(l, 1);
  seconds(0.75);  // bottle 2 on its way out, bottle 1 not yet
  EXPECT_LT(l->jamBottle[1]->position().x, 395);
  EXPECT_FLOAT_EQ(l->jamBottle[0]->position().x, 245);
  seconds(0.5);
  expectAt(l->jamBottle[1], {-305, 373});
  expectAt(l->jamBottle[0], {-455, 373});
  EXPECT_FLOAT_EQ(l->knife->position().x, 320);
  EXPECT_GT(l->knife->runningActions(), 0);
}

// --- Spreading ---------------------------------------------------------------------------------

TEST_F(LunchPackTest, ASliceNeeds56StrokesOfTheKnifeTipAHundredPointsAboveTheFinger) {
  Scene_Lunch_pack* l = readyToSpread();
  clearLog();
  down(at_lunch::kKnife);
  frames(1);
  ASSERT_TRUE(l->knifeHeld);
  // On the jam itself the finger covers it, but the blade's tip is far above: nothing.
  rubAt(at_lunch::kSlice[0], 4);
  EXPECT_EQ(l->rubCount, 0);
  expectAt(l->knife, at_lunch::kSlice[0] + Vec2{-2, 20});
  rubAt(fingerForPool(0), 15);
  EXPECT_EQ(count("sound", "m_pour.mp3"), 1);  // every 15th stroke
  rubAt(fingerForPool(0), 40);
  EXPECT_EQ(l->spreadOpacity[0], 220);
  EXPECT_FLOAT_EQ(l->spreadJam[0]->opacity(), 220);
  EXPECT_FALSE(l->spread[0]);
  rubAt(fingerForPool(0), 1);
  EXPECT_TRUE(l->spread[0]);
  EXPECT_EQ(l->spreadOpacity[0], 255);
  EXPECT_FLOAT_EQ(l->spreadJam[0]->opacity(), 255);
  // A finished slice counts nothing more.
  rubAt(fingerForPool(0), 10);
  EXPECT_EQ(l->rubCount, 112);
  EXPECT_FALSE(l->toastDone);
}

TEST_F(LunchPackTest, KnifeLetGoKeepsTheJamAndGoesBackToTheBoard) {
  Scene_Lunch_pack* l = readyToSpread();
  down(at_lunch::kKnife);
  frames(1);
  rubAt(fingerForPool(1), 20);
  up();
  frames(1);
  EXPECT_TRUE(l->busy);
  seconds(0.35);  // 0.4 s back, longer than the frame's usual 0.3 s
  EXPECT_TRUE(l->busy);
  seconds(0.05);
  EXPECT_FALSE(l->busy);
  EXPECT_FLOAT_EQ(l->knife->position().x, 320);
  EXPECT_EQ(l->spreadOpacity[1], 80);
  EXPECT_EQ(l->knife->runningActions(), 2);
}

TEST_F(LunchPackTest, BothSlicesSpreadMakeTheToastAndShowTheDoneButton) {
  Scene_Lunch_pack* l = readyToSpread();
  down(at_lunch::kKnife);
  frames(1);
  rubAt(fingerForPool(0), 56);
  rubAt(fingerForPool(1), 56);
  EXPECT_FALSE(l->knifeHeld);
  up();
  seconds(0.9);
  EXPECT_FALSE(l->toastDone);
  seconds(0.2);
  EXPECT_TRUE(l->toastDone);
  EXPECT_FALSE(l->busy);
  expectAt(l->knife, {960, 548});
  EXPECT_EQ(l->slice[0]->picture(), "slp_toast.png");
  EXPECT_FALSE(l->slice[1]->visible());
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(l->spreadJam[i]->visible());
    EXPECT_FALSE(l->jamPool[i]->visible());
  }
  EXPECT_TRUE(l->doneButton->visible());
  EXPECT_FALSE(l->completeBoard->visible());
}

TEST_F(LunchPackTest, TouchSparklesFollowTheFinger) {
  Scene_Lunch_pack* l = lunch();
  frames(1);
  EXPECT_FALSE(l->touchParticle->emitting());
  down({100, 100});
  frames(1);
  EXPECT_TRUE(l->touchParticleOn);
  EXPECT_TRUE(l->touchParticle->emitting());
  fingerTo({200, 150});
  frames(1);
  expectAt(l->touchParticle, {200, 150});
  up();
  frames(1);
  EXPECT_FALSE(l->touchParticleOn);
  EXPECT_FALSE(l->touchParticle->emitting());
}

}  // namespace
}  // namespace customer_test
