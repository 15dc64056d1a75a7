// The snack counter as a child plays it: the intro, dusting, spraying, the pizza pop-up and the
// done button with the level-complete board.
#include <cmath>

#include "engine/particles.h"
#include "tests/games/customer/customer_fixture.h"

namespace customer_test {
namespace {

// Plays the snack counter with simulated touches on a frame-driven engine, then compares the
// scene's fields, node positions and the call log with fixed expectations. The steps run in one
// order: dust two spots, spray two stains, choose and confirm a topping, salad, lunch pack, done
// button. Helpers such as dustBoth and sprayBoth carry a test up to the step it is about. Time
// moves on only through frames and seconds, so the waits mark points within an animation. The log
// is cleared just before the action under test, which lets exact lists and counts be compared.
class ServeCustomerTest : public CustomerFixture {};

// Compares the axes separately, so a failure names the node and shows which coordinate is off. The
// 1e-3 tolerance absorbs the rounding that animated float positions gather. The node must not be
// null.
void expectAt(const engine::Node* n, Vec2 at) {
  EXPECT_NEAR(n->position().x, at.x, 1e-3) << n->name();
  EXPECT_NEAR(n->position().y, at.y, 1e-3) << n->name();
}

// --- Build and intro ---------------------------------------------------------------------------

TEST_F(ServeCustomerTest, BuildAsksForAnAdAndTheFirstTouchShowsTheBannerOnce) {
  start<Scene_ServeCustomer>();
  frames(1);
  EXPECT_EQ(messages(), (Strings{"cacheSlot2"}));
  clearLog();
  // Two touches on the same point, yet the expected list holds a single message: the second touch
  // must add nothing.
  tap({600, 1000});
  tap({600, 1000});
  EXPECT_EQ(messages(), (Strings{"showSlotBT"}));
}

TEST_F(ServeCustomerTest, IntroSlidesTheToolsInAndOpensTheDusting) {
  Scene_ServeCustomer* g = start<Scene_ServeCustomer>();
  seconds(2.6);
  expectAt(g->counterBar, {-320, 548});  // nothing moves before the story's pause is over
  // Stops 0.1 s short of the intro's end, where the arrows must still be hidden and the duster
  // button still. The 0.2 s further down then crosses to 0.1 s past it.
  seconds(kIntroEnds - 2.6 - 0.1);
  EXPECT_FALSE(g->dirtArrow[0]->visible());
  EXPECT_EQ(g->dusterButton->runningActions(), 0);
  seconds(0.2);
  expectAt(g->counterBar, {320, 548});
  expectAt(g->dusterButton, {85, 968});
  expectAt(g->sprayBottle, {85, 868});
  expectAt(g->pizza, {92, 768});
  expectAt(g->saladButton, {85, 668});
  expectAt(g->bread, {85, 568});
  EXPECT_TRUE(g->dirtArrow[0]->visible());
  EXPECT_TRUE(g->dirtArrow[1]->visible());
  EXPECT_GT(g->dusterButton->runningActions(), 0);  // the wobble
  // A lower bound of six, as many as the nodes whose resting places are checked above.
  EXPECT_GE(count("sound", "m_btn.mp3"), 6);
}

TEST_F(ServeCustomerTest, DusterCanBeTakenBeforeTheIntroEndsAndItsButtonStillLandsHome) {
  Scene_ServeCustomer* g = start<Scene_ServeCustomer>();
  seconds(3.35);  // the duster button is half-way in
  // Guards the timing: had the button already reached its home at x 85, the snap checked below
  // would prove nothing.
  ASSERT_LT(g->dusterButton->position().x, 80);
  down(at_counter::kDuster);
  frames(1);
  EXPECT_TRUE(g->dusterHeld);
  EXPECT_TRUE(g->duster->visible());
  // One frame after the touch the button stands at home, so taking the duster ends the slide at
  // once instead of letting it run on.
  expectAt(g->dusterButton, {85, 968});
  up();
  seconds(0.4);
  EXPECT_FALSE(g->busy);
  EXPECT_FALSE(g->duster->visible());
}

TEST_F(ServeCustomerTest, ASpotCleanedBeforeTheToolsHaveLandedKeepsItsArrowHidden) {
  Scene_ServeCustomer* g = start<Scene_ServeCustomer>();
  seconds(0.5);  // the duster's hit area is there from the start
  down(at_counter::kDuster);
  frames(1);
  ASSERT_TRUE(g->dusterHeld);
  // 113 rubs are just enough to clean a spot, so the first one is finished while the tools are
  // still sliding in.
  rubAt(at_counter::kDirt[0], 113);
  ASSERT_TRUE(g->dirtClean[0]);
  seconds(kIntroEnds);  // the bread lands with the duster still in the hand
  EXPECT_FALSE(g->dirtArrow[0]->visible());
  EXPECT_TRUE(g->dirtArrow[1]->visible());
  EXPECT_EQ(g->dusterButton->runningActions(), 0);  // it waits for the duster to come back
  up();
  seconds(0.35);
  EXPECT_GT(g->dusterButton->runningActions(), 0);
}

// --- Step order --------------------------------------------------------------------------------

TEST_F(ServeCustomerTest, EveryToolWaitsForTheStepBeforeIt) {
  Scene_ServeCustomer* g = startCounter();
  struct Tool {
    const char* name;
    Vec2 at;
  };
  // The duster is left out because it is the first step and has nothing to wait for.
  const Tool spray{"spray bottle", at_counter::kSprayBottle}, pizza{"pizza", at_counter::kPizza},
      salad{"salad button", at_counter::kSaladButton}, bread{"bread", at_counter::kBread};
  // A locked tool must give no click, start no scene change and leave the scene idle. The log is
  // cleared before each tap so that a sound belongs to the tool named in the failure message.
  auto expectLocked = [&](std::vector<Tool> tools, const char* phase) {
    for (const Tool& tool : tools) {
      clearLog();
      tap(tool.at);
      EXPECT_EQ(count("sound", "m_click.mp3"), 0) << phase << ": " << tool.name;
      EXPECT_TRUE(calls("scene").empty()) << phase << ": " << tool.name;
      EXPECT_FALSE(g->busy) << phase << ": " << tool.name;
    }
  };
  expectLocked({spray, pizza, salad, bread}, "before dusting");
  dustBoth(g);
  expectLocked({pizza, salad, bread}, "before spraying");
  sprayBoth(g);
  openPizza();
  expectLocked({salad, bread}, "pop-up open");
  pickTopping(0);
  expectLocked({salad, bread}, "topping picked, not confirmed");
  confirmTopping();
  // The salad has left the list because confirming the topping unlocks it, and a tap would now
  // open it.
  expectLocked({bread}, "before the salad");
  EXPECT_FALSE(g->doneButton->visible());
}

// --- Dusting -----------------------------------------------------------------------------------

TEST_F(ServeCustomerTest, ASpotNeeds113RubsAndTheTowelSoundsEveryFifteenth) {
  Scene_ServeCustomer* g = startCounter();
  const Vec2 spot1 = at_counter::kDirt[0], spot2 = at_counter::kDirt[1];
  clearLog();
  down(at_counter::kDuster);
  frames(1);
  rubAt(spot1, 1);
  // Each rub takes 2 off an opacity of 255: 253 after one, and 255 - 2 * 112 = 31 after 112.
  EXPECT_EQ(g->dirtOpacity[0], 253);
  EXPECT_EQ(count("sound", "m_towel.mp3"), 1);  // the first rub sounds
  rubAt(spot1, 111);
  EXPECT_EQ(g->dirtOpacity[0], 31);
  EXPECT_FLOAT_EQ(g->dirt[0]->opacity(), 31);
  EXPECT_FALSE(g->dirtClean[0]);
  rubAt(spot1, 1);  // the 113th
  EXPECT_TRUE(g->dirtClean[0]);
  // Subtraction alone would leave 255 - 2 * 113 = 29. The 113th rub instead cleans the spot and
  // drops the rest to 0.
  EXPECT_EQ(g->dirtOpacity[0], 0);
  EXPECT_FLOAT_EQ(g->dirt[0]->opacity(), 0);
  EXPECT_FALSE(g->dirtArrow[0]->visible());
  EXPECT_GT(g->dirt[0]->position().x, 5000);    // out of every box's reach
  EXPECT_EQ(count("sound", "m_towel.mp3"), 8);  // rubs 1, 16, ... 106
  EXPECT_TRUE(g->doneSparkle->emitting());
  // The count goes on over the second spot: rub 121 is the next to sound.
  rubAt(spot2, 7);
  // Rubs 114 to 120 fall between two sounding ones, so the count stays at 8.
  EXPECT_EQ(count("sound", "m_towel.mp3"), 8);
  rubAt(spot2, 1);
  EXPECT_EQ(count("sound", "m_towel.mp3"), 9);
  // The counter grows by 2 for each rub: 113 + 8 = 121 rubs give 242.
  EXPECT_EQ(g->rubCount, 242);
}

TEST_F(ServeCustomerTest, OneMoveOverBothSpotsRubsBoth) {
  Scene_ServeCustomer* g = startCounter();
  g->dirt[1]->setPosition(at_counter::kDirt[0] + Vec2{20, 0});  // boxes refresh at the touch
  down(at_counter::kDuster);
  frames(1);
  // The finger stops midway between the two sprites, which are 20 apart, so this single move lies
  // in both boxes.
  fingerTo(at_counter::kDirt[0] + Vec2{10, 0});
  frames(1);
  EXPECT_EQ(g->dirtOpacity[0], 253);
  EXPECT_EQ(g->dirtOpacity[1], 253);
  // Each spot rubbed adds its own 2, so one move over both gives 4.
  EXPECT_EQ(g->rubCount, 4);
}

TEST_F(ServeCustomerTest, DusterLetGoEarlyGoesHomeAndKeepsTheProgress) {
  Scene_ServeCustomer* g = startCounter();
  rubSpots(113, 50);
  up();
  frames(1);
  EXPECT_FALSE(g->dusterHeld);
  EXPECT_TRUE(g->busy);  // until it is back
  seconds(0.3);
  EXPECT_FALSE(g->busy);
  EXPECT_FALSE(g->duster->visible());
  expectAt(g->duster, {85, 968});
  EXPECT_GT(g->dusterButton->runningActions(), 0);
  EXPECT_TRUE(g->dirtClean[0]);
  // 50 rubs at 2 each: 255 - 100 = 155. The first spot's 113 rubs bring the shared counter to 2 *
  // 163 = 326.
  EXPECT_EQ(g->dirtOpacity[1], 155);
  EXPECT_EQ(g->rubCount, 326);
  // Picked up again, the second spot needs only what is left.
  rubSpots(0, 62);
  EXPECT_FALSE(g->dirtClean[1]);
  rubAt(at_counter::kDirt[1], 1);
  EXPECT_TRUE(g->dirtClean[1]);
}

TEST_F(ServeCustomerTest, BothSpotsCleanPutTheDusterAwayAndWakeTheSprayBottle) {
  Scene_ServeCustomer* g = startCounter();
  rubSpots(113, 113);
  // The finger is still down here: cleaning the second spot takes the duster out of the hand
  // without a release.
  EXPECT_FALSE(g->dusterHeld);
  EXPECT_EQ(g->sprayBottle->runningActions(), 0);
  up();
  seconds(1.05);
  EXPECT_TRUE(g->dusterDone);
  EXPECT_FALSE(g->duster->visible());
  // The finished duster ends at y 868, not at the 968 it returns to when let go early.
  expectAt(g->duster, {85, 868});
  EXPECT_TRUE(g->busy);  // while the duster button leaves
  seconds(1.0);
  EXPECT_FALSE(g->busy);
  expectAt(g->dusterButton, {-165, 868});
  EXPECT_GT(g->sprayBottle->runningActions(), 0);
}

// --- Spraying ----------------------------------------------------------------------------------

TEST_F(ServeCustomerTest, SprayingAStainFadesItAndFreesTheBottleBeforeItIsHome) {
  Scene_ServeCustomer* g = startCounter();
  dustBoth(g);
  clearLog();
  down(at_counter::kSprayBottle);
  frames(1);
  EXPECT_TRUE(g->sprayHeld);
  EXPECT_FLOAT_EQ(g->sprayBottle->scaleX(), 1.0f);
  fingerTo(at_counter::kStain[0]);
  frames(1);
  // Reaching the stain takes the bottle from the hand before the finger lifts, so the later
  // release must not send it home.
  EXPECT_FALSE(g->sprayHeld);
  up();
  seconds(1.0);
  // The bottle sprays from beside the stain, offset by (130, -80), which puts it at {450, 288}.
  expectAt(g->sprayBottle, Vec2{320, 368} + Vec2{130, -80});
  frames(2);
  EXPECT_EQ(count("sound", "m_spray.mp3"), 1);
  EXPECT_TRUE(g->sprayParticle->emitting());
  seconds(0.8);  // 1.85 s
  EXPECT_FALSE(g->sprayParticle->emitting());
  EXPECT_TRUE(g->busy);
  seconds(0.1);  // 1.95 s
  // The scene accepts touches again from here, though the fade and the flight home are still
  // running. Both are checked further down, after their own waits.
  EXPECT_FALSE(g->busy);
  EXPECT_TRUE(g->sprayed[0]);
  EXPECT_FALSE(g->sprayDone);
  seconds(0.6);
  EXPECT_FLOAT_EQ(g->stain[0]->opacity(), 0);
  seconds(0.5);
  expectAt(g->sprayBottle, {85, 868});
  EXPECT_FLOAT_EQ(g->sprayBottle->scaleX(), 0.4f);
}

TEST_F(ServeCustomerTest, TheBottleTakenOnItsWayHomeStopsThere) {
  Scene_ServeCustomer* g = startCounter();
  dustBoth(g);
  sprayStain(g, 0);  // returns when busy clears, the bottle still on its way
  const Vec2 at = g->sprayBottle->position();
  // Home is at x 85, so anything beyond 100 proves that the bottle is still flying when it is
  // touched.
  ASSERT_GT(at.x, 100);
  down(centreOf(g->sprayBottle));
  frames(1);
  EXPECT_TRUE(g->sprayHeld);
  // The flight home has to be stopped, or it would go on moving the bottle while the finger holds
  // it.
  EXPECT_EQ(g->sprayBottle->runningActions(), 0);
  EXPECT_FLOAT_EQ(g->sprayBottle->scaleX(), 1.0f);
}

TEST_F(ServeCustomerTest, SprayingAFadedStainAgainAddsNothing) {
  Scene_ServeCustomer* g = startCounter();
  dustBoth(g);
  sprayStain(g, 0);
  // Gives the bottle time to get home, since it is still flying when busy clears and the next
  // spraying picks it up again.
  seconds(1.1);
  clearLog();
  sprayStain(g, 0);  // its build-time box is still there
  EXPECT_EQ(count("sound", "m_spray.mp3"), 1);
  EXPECT_TRUE(g->sprayed[0]);
  EXPECT_FALSE(g->sprayed[1]);
  // The step counts stains, not sprayings: a second go at the same stain plays the sound but must
  // not stand in for the other one.
  EXPECT_FALSE(g->sprayDone);
}

TEST_F(ServeCustomerTest, StainBoxesAreTheOnesTakenAtBuild) {
  Scene_ServeCustomer* g = startCounter();
  dustBoth(g);
  const Vec2 stainAt = at_counter::kStain[0];
  g->stain[0]->setPosition({600, 1000});  // moving the sprite changes no box
  down(at_counter::kSprayBottle);
  frames(1);
  // Aims at the stain's old place. If the box had followed the sprite, this move would miss and
  // the bottle would stay in the hand.
  fingerTo(stainAt);
  frames(1);
  EXPECT_FALSE(g->sprayHeld);
  EXPECT_EQ(g->currentIndex, 0);
}

TEST_F(ServeCustomerTest, WhereStainsOverlapOneMoveSpraysOneStain) {
  Scene_ServeCustomer* g = startCounter();
  dustBoth(g);
  // With identical boxes one move hits both stains. The lower index must win and the other must
  // stay unsprayed, or a single spraying would finish the step.
  g->stainBox[1] = g->stainBox[0];  // artwork whose stains overlap
  sprayStain(g, 0);
  EXPECT_TRUE(g->sprayed[0]);
  EXPECT_FALSE(g->sprayed[1]);
  EXPECT_EQ(count("sound", "m_spray.mp3"), 1);
}

TEST_F(ServeCustomerTest, BottleLetGoEarlyGoesBackAndWobbles) {
  Scene_ServeCustomer* g = startCounter();
  dustBoth(g);
  // The target lies off both stains, so this is a plain release with nothing sprayed.
  carry(at_counter::kSprayBottle, {500, 900});
  EXPECT_TRUE(g->busy);
  seconds(0.3);
  EXPECT_FALSE(g->busy);
  expectAt(g->sprayBottle, {85, 868});
  EXPECT_FLOAT_EQ(g->sprayBottle->scaleX(), 0.4f);
  EXPECT_GT(g->sprayBottle->runningActions(), 0);
  EXPECT_FALSE(g->sprayed[0]);
}

TEST_F(ServeCustomerTest, BothStainsSprayedSendTheBottleAwayAndWakeThePizza) {
  Scene_ServeCustomer* g = startCounter();
  dustBoth(g);
  sprayBoth(g);
  EXPECT_TRUE(g->sprayDone);
  // The bottle leaves the screen to the left: 600 across and 70 down from its home at {85, 868}.
  expectAt(g->sprayBottle, {-515, 798});
  EXPECT_FLOAT_EQ(g->sprayBottle->scaleX(), 0.4f);
  EXPECT_GT(g->pizza->runningActions(), 0);
}

// --- Pizza -------------------------------------------------------------------------------------

TEST_F(ServeCustomerTest, PizzaOpensThePopUpAndAToppingTopsTheDough) {
  Scene_ServeCustomer* g = startCounter();
  dustBoth(g);
  sprayBoth(g);
  clearLog();
  tap(at_counter::kPizza);
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3", "m_popUp.mp3"}));
  EXPECT_TRUE(g->pizzaOpening);
  // The tap ends the wobble and also straightens the pizza, which would otherwise keep the tilt it
  // had at that moment.
  EXPECT_FLOAT_EQ(g->pizza->rotation(), 0);
  EXPECT_FALSE(g->toppingItem[0]->visible());
  seconds(1.2);
  EXPECT_TRUE(g->pizzaOpen);
  EXPECT_FALSE(g->pizzaOpening);
  EXPECT_FALSE(g->busy);
  EXPECT_FLOAT_EQ(g->toppingPopUp->scaleX(), 1.0f);
  for (engine::Sprite* item : g->toppingItem) EXPECT_TRUE(item->visible());

  tap(at_counter::kTopping[1]);
  // Pictures are numbered from 1 and indices from 0, so topping 1 shows picture 2.
  EXPECT_EQ(g->dough->picture(), "ssc_toping_2.png");
  EXPECT_EQ(g->currentIndex, 1);
  EXPECT_TRUE(g->nextButton->visible());
  EXPECT_TRUE(g->pizzaPlate->visible());
  // The salad button wobbles as soon as a topping is picked, although it stays locked until the
  // choice is confirmed.
  EXPECT_GT(g->saladButton->runningActions(), 0);
  seconds(1.3);
  expectAt(g->pizza, {-308, 768});
  // The child may change its mind until next is pressed.
  tap(at_counter::kTopping[2]);
  EXPECT_EQ(g->dough->picture(), "ssc_toping_3.png");
  EXPECT_EQ(g->saladButton->runningActions(), 1);  // one wobble, not two
}

TEST_F(ServeCustomerTest, NextClosesThePopUpAndNoHiddenToppingCanBePickedMeanwhile) {
  Scene_ServeCustomer* g = startCounter();
  dustBoth(g);
  sprayBoth(g);
  openPizza();
  pickTopping(0);
  clearLog();
  tap(at_counter::kNextButton);
  EXPECT_EQ(calls("sound").front(), "m_click.mp3");
  EXPECT_FALSE(g->nextButton->visible());
  for (engine::Sprite* item : g->toppingItem) EXPECT_FALSE(item->visible());
  tap(at_counter::kTopping[2]);  // its box is still there while the pop-up shrinks
  // Still the picture of topping 0, picked before next was pressed. A late pick would change it
  // and bring the next button back.
  EXPECT_EQ(g->dough->picture(), "ssc_toping_1.png");
  EXPECT_FALSE(g->nextButton->visible());
  // The choice counts as confirmed only once the pop-up has shrunk away, which is checked again
  // after the wait.
  EXPECT_FALSE(g->toppingsConfirmed);
  seconds(1.2);
  EXPECT_TRUE(g->toppingsConfirmed);
  EXPECT_FALSE(g->busy);
  EXPECT_FLOAT_EQ(g->toppingPopUp->scaleX(), 0);
}

// --- Done --------------------------------------------------------------------------------------

class ServeCustomerDone : public ServeCustomerTest {
 protected:
  // Plays to the done button; the sub-games are closed as their done buttons close them.
  Scene_ServeCustomer* playToDone() {
    Scene_ServeCustomer* g = startCounter();
    playToSalad(g);
    // An ASSERT cannot be used here because it returns without a value, and this helper returns
    // the scene. A failure is therefore recorded and play goes on.
    EXPECT_NE(openSalad(), nullptr);
    engine().director().popScene();
    // The counter takes over again within this frame, and the next step needs it running to
    // receive touches.
    frames(1);
    EXPECT_NE(openLunch(), nullptr);
    engine().director().popScene();
    frames(1);
    return g;
  }
};

TEST_F(ServeCustomerDone, DoneButtonShowsTheBoardAndRaisesTheHighestLevel) {
  // The selected level lies above the highest one, so finishing must raise the stored 2 to 3.
  store().setInt("SelectedLevel", 3);
  store().setInt("HighestLevel", 2);
  Scene_ServeCustomer* g = playToDone();
  ASSERT_TRUE(g->doneButton->visible());
  EXPECT_TRUE(g->sandwich->visible());
  EXPECT_TRUE(g->saladBowl->visible());
  clearLog();
  tap(at_counter::kDoneButton);
  EXPECT_EQ(calls("sound").front(), "m_click.mp3");
  EXPECT_EQ(calls("music"), (Strings{"play m_bg.mp3 once"}));
  EXPECT_FALSE(g->doneButton->visible());
  EXPECT_TRUE(g->finalParticle2->emitting());
  seconds(0.3);
  expectAt(g->counterBar, {-92, 548});
  // The record is not written at the tap: it still reads 2 after 0.3 s and is 3 by 1.1 s.
  EXPECT_EQ(store().getInt("HighestLevel", 0), 2);
  seconds(0.8);
  EXPECT_EQ(store().getInt("HighestLevel", 0), 3);
  EXPECT_FALSE(g->finalParticle2->emitting());
  seconds(2.4);  // grown 1.8 s after the effect began, settled 0.5 s later
  EXPECT_TRUE(g->completeBoard->visible());
  expectAt(g->completeBoard, {320, 548});
  EXPECT_EQ(messages(), (Strings{"showSlot3"}));
}

TEST_F(ServeCustomerDone, WithMusicSwitchedOffTheEndStaysQuiet) {
  setMusicState(0);
  Scene_ServeCustomer* g = playToDone();
  clearLog();
  tap(at_counter::kDoneButton);
  // As long as the three waits of the test above together (0.3 + 0.8 + 2.4), so the board has had
  // its full time to settle.
  seconds(3.5);
  EXPECT_TRUE(calls("music").empty());
  EXPECT_TRUE(g->completeBoard->visible());
}

}  // namespace
}  // namespace customer_test
