// The skateboard's repair: the intro, the fixed order of the three tools, the rub counts and the
// shared rub sound, the tools' exits, a tool let go early, the screwing sequence and a screw
// tightened twice, and the touch particle.
#include <functional>
#include <string>

#include "engine/particles.h"
#include "tests/games/skateboard/skate_fixture.h"

namespace skate_test {
namespace {

// --- Intro -------------------------------------------------------------------------------------

TEST_F(SkateFixture, TheIntroSlidesTheShelfToolsAndTabsInAndHintsTheDuster) {
  start();
  EXPECT_EQ(messages(), std::vector<std::string>{"cacheSlot3"});
  // The extra 0.4 s carries the clock past the finish step, which is what sets introDone and
  // starts the first hint; stopping short of kIntroEnds would find the tools in place but not yet
  // usable.
  seconds(kIntroEnds + 0.4);
  expectAt(skate->shelfBar, {320, 548});
  for (int n = 0; n < kTools; ++n) expectAt(skate->toolButton[n], kToolHome[n]);
  for (int c = 0; c < kCategories; ++c) expectAt(skate->decorTab[c], kTabHome[c]);
  // One slide-in sound per tool button and per decor tab, so a button that came in silently or
  // twice would show up here.
  EXPECT_EQ(count("sound", "m_btn.mp3"), kTools + kCategories);
  EXPECT_TRUE(skate->introDone);
  EXPECT_TRUE(wobbling(skate->toolButton[0]));
  // The wobble marks the next tool to take, so exactly one of the three buttons may have it.
  EXPECT_FALSE(wobbling(skate->toolButton[1]) || wobbling(skate->toolButton[2]));
  for (engine::Sprite* a : skate->dirtArrow) EXPECT_TRUE(a->visible()) << a->name();
  for (engine::Sprite* a : skate->grimeArrow) EXPECT_FALSE(a->visible()) << a->name();
}

TEST_F(SkateFixture, TheDusterWaitsForTheIntrosFinishStep) {
  start();
  seconds(kIntroEnds - 0.3);  // all three tool buttons are in, the finish step is not yet
  // The slide-in sounds are dropped here, so the click counts below come from the two touches
  // alone.
  clearLog();
  tap(kToolHome[0]);
  EXPECT_FALSE(skate->dusterHeld);
  EXPECT_FALSE(skate->duster->visible());
  EXPECT_EQ(clicks(), 0);
  seconds(0.3);
  // A press without a release, because letting go would send the duster home and clear the very
  // state checked next.
  press(kToolHome[0]);
  EXPECT_TRUE(skate->dusterHeld);
  EXPECT_TRUE(skate->busy);
  EXPECT_TRUE(skate->duster->visible());
  // Taking the tool ends its hint; a wobble left running would go on under an empty slot.
  EXPECT_FALSE(wobbling(skate->toolButton[0]));
  EXPECT_EQ(clicks(), 1);
  release();
}

// --- Each tool does nothing before its turn ----------------------------------------------------

struct EarlyCase {
  const char* name;
  Stage stage;  // the step that is up
  // A function and not a node, because the cases are built before any scene exists. The test calls
  // it once the fixture has made its scene.
  std::function<engine::Node*(Scene_SkateBoard*)> target;
};
// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const EarlyCase& c, std::ostream* os) {
  *os << c.name;
}

class SkateEarly : public SkateFixture, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(SkateEarly, TouchingItDoesNothing) {
  startAt(GetParam().stage);
  press(centreOf(GetParam().target(skate)));
  // The small move after the press runs the drag handling too, so a tool that could be picked up
  // only by moving over it would also be caught.
  fingerTo(centreOf(GetParam().target(skate)) + Vec2{2, 0});
  frames(2);
  EXPECT_EQ(clicks(), 0);
  EXPECT_FALSE(skate->busy);
  EXPECT_FALSE(skate->brushHeld || skate->driverHeld);
  EXPECT_FALSE(skate->brush->visible() || skate->screwdriver->visible());
  EXPECT_FALSE(skate->tabOpened[0] || skate->tabOpened[1]);
  release();
  // Checked after the lift as well, so a tab that opened its designs or stickers on release would
  // not slip through.
  EXPECT_FALSE(skate->decorButton[0][0]->visible() || skate->decorButton[1][0]->visible());
}

// The stages are Duster, Brush, Screws, then decorating. Each case touches something that belongs
// to a later step than the one that is up. The names become part of the test names, so they hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(Order, SkateEarly,
                         ::testing::Values(EarlyCase{"BrushBeforeTheDust", Stage::Duster,
                                                     [](auto* s) { return s->brush; }},
                                           EarlyCase{"ScrewdriverBeforeTheDust", Stage::Duster,
                                                     [](auto* s) { return s->screwdriver; }},
                                           EarlyCase{"ScrewdriverBeforeTheGrime", Stage::Brush,
                                                     [](auto* s) { return s->screwdriver; }},
                                           EarlyCase{"DesignsBeforeTheScrews", Stage::Screws,
                                                     [](auto* s) { return s->decorTab[0]; }},
                                           EarlyCase{"StickersBeforeTheGrime", Stage::Brush,
                                                     [](auto* s) { return s->decorTab[1]; }}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- Rubbing -----------------------------------------------------------------------------------

TEST_F(SkateFixture, ADirtSpotVanishesAtItsSeventySixthRub) {
  startAt(Stage::Duster);
  press(kToolHome[0]);
  const Vec2 spot = kDirtPos[2];
  // One rub short of the end the spot still shows at opacity 30. The 76th rub takes that to 0 in
  // one go and, in the same step, hides the arrow, plays the sound and moves the sprite to kGone.
  rubAt(spot, kRubsToClean - 1);
  EXPECT_EQ(skate->dirtOpacity[2], 30);
  // The scene keeps the opacity in its own array beside the sprite's, and both must move together.
  EXPECT_FLOAT_EQ(skate->dirt[2]->opacity(), 30);
  EXPECT_FALSE(skate->dirtClean[2]);
  EXPECT_TRUE(skate->dirtArrow[2]->visible());
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 0);

  rubAt(spot, 1);
  EXPECT_EQ(skate->dirtOpacity[2], 0);
  EXPECT_FLOAT_EQ(skate->dirt[2]->opacity(), 0);
  EXPECT_TRUE(skate->dirtClean[2]);
  EXPECT_FALSE(skate->dirtArrow[2]->visible());
  expectAt(skate->dirt[2], kGone);
  // The sparkle stands where the spot was, although the sprite is at kGone by now, so its place
  // has to come from the spot's old position.
  expectAt(skate->doneSparkle, kDirtPos[2]);
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);
  EXPECT_TRUE(skate->dusterHeld);  // four spots to go

  // Where the spot was, nothing is left to rub.
  const int counted = skate->rubCount;
  rubAt(spot, 5);
  // The count grows only when a rub hits a spot. If rubbing bare board counted, the shared sound
  // would shift for every later rub.
  EXPECT_EQ(skate->rubCount, counted);
  release();
}

TEST_F(SkateFixture, TheTowelSoundsOnTheFirstRubAndEveryFifteenthAfterAcrossSpots) {
  startAt(Stage::Duster);
  press(kToolHome[0]);
  // The sound is due on rub n when n - 1 is a multiple of 15: rubs 1, 16 and 31. The count belongs
  // to the scene and not to the spot, so changing spots neither restarts nor delays it.
  rubAt(kDirtPos[0], 15);
  EXPECT_EQ(count("sound", "m_towel.mp3"), 1);  // the 1st
  rubAt(kDirtPos[1], 1);
  EXPECT_EQ(count("sound", "m_towel.mp3"), 2);  // the 16th, on another spot
  rubAt(kDirtPos[1], 15);
  EXPECT_EQ(count("sound", "m_towel.mp3"), 3);  // the 31st
  // Each rub adds kRubStep, not 1, so 31 rubs make 31 steps of that size.
  EXPECT_EQ(skate->rubCount, 31 * kRubStep);
  release();
}

TEST_F(SkateFixture, TheBrushCarriesOnTheDustersRubCount) {
  // startAt arrives with the duster's rubs already in rubCount and their sounds gone from the log;
  // the counts of 0 and 1 below rest on both.
  startAt(Stage::Brush);
  // 5 x 76 duster rubs: the sound came on rubs 1, 16, ... 376 and is next due on rub 391.
  EXPECT_EQ(skate->rubCount, kDirtSpots * kRubsToClean * kRubStep);
  press(kToolHome[1]);
  // Rubs 381 to 390 fall between two sounds. The eleventh brush rub is number 391, which is 26 x
  // 15 + 1, and sounds. A count restarted for the brush would have sounded on its first rub.
  rubAt(kGrimePos[0], 10);
  EXPECT_EQ(count("sound", "m_towel.mp3"), 0);
  rubAt(kGrimePos[0], 1);
  EXPECT_EQ(count("sound", "m_towel.mp3"), 1);
  release();
}

TEST_F(SkateFixture, TheLastDirtSpotSendsTheDusterHomeAndItsButtonAway) {
  startAt(Stage::Duster);
  press(kToolHome[0]);
  // The finger stays down over all five spots; the last spot's last rub ends the hold by itself,
  // without a release.
  for (engine::Sprite* spot : skate->dirt) rubAt(centreOf(spot), kRubsToClean);
  EXPECT_FALSE(skate->dusterHeld);
  EXPECT_TRUE(skate->busy);
  fingerTo({300, 300});  // the duster no longer follows
  frames(1);
  EXPECT_NE(skate->duster->position(), (Vec2{300, 300}));
  // Lifting the finger from a held tool sends it home and clears busy within 0.3 s. Here the hold
  // is already over, so the lift must leave the longer exit alone, or the brush could be taken too
  // soon.
  release();
  EXPECT_TRUE(skate->busy);  // lifting the finger changes nothing now

  // The exit has two parts. After the first second the duster is put away and marked done, but its
  // button is still to slide out, so busy stays set and the grime arrows stay hidden.
  seconds(1.0);
  EXPECT_TRUE(skate->dusterDone);
  EXPECT_FALSE(skate->duster->visible());
  EXPECT_TRUE(skate->busy);
  for (engine::Sprite* a : skate->grimeArrow) EXPECT_FALSE(a->visible());
  // At 2.05 s in all the button is off the left edge. Only then does the scene come free and hint
  // the brush.
  seconds(1.05);
  expectAt(skate->toolButton[0], {-215, 728});
  EXPECT_FALSE(skate->busy);
  for (engine::Sprite* a : skate->grimeArrow) EXPECT_TRUE(a->visible()) << a->name();
  EXPECT_TRUE(wobbling(skate->toolButton[1]));
}

TEST_F(SkateFixture, BothGrimeSpotsOffSendTheBrushAndThenItsButtonAway) {
  startAt(Stage::Brush);
  press(kToolHome[1]);
  for (engine::Sprite* spot : skate->grime) rubAt(centreOf(spot), kRubsToClean);
  for (int n = 0; n < kGrimeSpots; ++n) {
    EXPECT_TRUE(skate->scrubbed[n]);
    expectAt(skate->grime[n], kGone);
    EXPECT_FALSE(skate->grimeArrow[n]->visible());
  }
  EXPECT_EQ(count("sound", "m_sparking.mp3"), kGrimeSpots);
  release();
  // The same two-part exit as the duster's, except that the brush itself ends off screen at x =
  // -215 instead of in its slot.
  seconds(1.05);
  EXPECT_TRUE(skate->brushDone);
  EXPECT_FALSE(skate->brush->visible());
  expectAt(skate->brush, {-215, 588});
  EXPECT_TRUE(skate->busy);
  seconds(1.0);
  expectAt(skate->toolButton[1], {-215, 728});
  EXPECT_FALSE(skate->busy);
  // The arrows come back: now they mark the screws.
  for (engine::Sprite* a : skate->grimeArrow) EXPECT_TRUE(a->visible()) << a->name();
  EXPECT_TRUE(wobbling(skate->toolButton[2]));
}

// --- A tool let go early -----------------------------------------------------------------------

struct LetGoCase {
  const char* name;
  Stage stage;
  // The same number picks the tool, its held flag, its button and its home, so the arrays in
  // SkateLetGo must keep this order.
  int tool;  // 0 duster, 1 brush, 2 screwdriver
};
void PrintTo(const LetGoCase& c, std::ostream* os) {
  *os << c.name;
}

class SkateLetGo : public SkateFixture, public ::testing::WithParamInterface<LetGoCase> {
 protected:
  engine::Sprite* tool() const {
    // The array is built anew on each call, so it reads the scene's current members; the pointer
    // is copied out before the temporary goes.
    return std::array{skate->duster, skate->brush, skate->screwdriver}[GetParam().tool];
  }
  bool held() const {
    return std::array{skate->dusterHeld, skate->brushHeld, skate->driverHeld}[GetParam().tool];
  }
  // The spot this tool works on first (none for the screwdriver).
  engine::Sprite* spot() const {
    if (GetParam().tool == 0) return skate->dirt[0];
    if (GetParam().tool == 1) return skate->grime[0];
    return nullptr;
  }
};

TEST_P(SkateLetGo, ItGoesHomeAndItsButtonWobblesWithTheProgressKept) {
  startAt(GetParam().stage);
  const int n = GetParam().tool;
  // The brush starts with the duster's rubs already counted, so the check further down compares
  // against this value and not against zero.
  const int rubsBefore = skate->rubCount;
  press(centreOf(tool()));
  ASSERT_TRUE(held());
  if (spot()) {
    rubAt(centreOf(spot()), 10);
  } else {
    fingerTo({250, 650});  // nowhere near a screw
    frames(1);
  }
  release();
  EXPECT_FALSE(held());
  // Busy lasts until the tool is back in its slot, so no other tool can be taken while this one is
  // on its way.
  EXPECT_TRUE(skate->busy);
  seconds(0.3);
  expectAt(tool(), kToolHome[n]);
  EXPECT_FALSE(tool()->visible());
  EXPECT_FALSE(skate->busy);
  EXPECT_TRUE(wobbling(skate->toolButton[n]));
  if (spot()) {
    // The spot was untouched before, so ten rubs take exactly ten fades off full opacity, and
    // going home gives none of it back.
    EXPECT_FLOAT_EQ(spot()->opacity(), kFullOpacity - 10 * kRubFade);
    EXPECT_EQ(skate->rubCount, rubsBefore + 10 * kRubStep);
  } else {
    EXPECT_FALSE(skate->screwed[0] || skate->screwed[1]);
  }
  // It can be picked up again, and one wobble runs at a time.
  press(centreOf(tool()));
  EXPECT_TRUE(held());
  EXPECT_FALSE(wobbling(skate->toolButton[n]));
  release();
}

INSTANTIATE_TEST_SUITE_P(Tools, SkateLetGo,
                         ::testing::Values(LetGoCase{"Duster", Stage::Duster, 0},
                                           LetGoCase{"Brush", Stage::Brush, 1},
                                           LetGoCase{"Screwdriver", Stage::Screws, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- Screwdriver -------------------------------------------------------------------------------

TEST_F(SkateFixture, TheScrewingSequenceTurnsFourTimesAndTightensTheScrew) {
  startAt(Stage::Screws);
  press(kToolHome[2]);
  // Dragging the screwdriver into a screw's box is enough to start the sequence. The hold ends at
  // once while busy stays set, and from there the animation moves the tool, not the finger.
  fingerTo(skate->screwBox[1].center());
  frames(1);
  EXPECT_FALSE(skate->driverHeld);
  EXPECT_TRUE(skate->busy);
  EXPECT_EQ(skate->currentIndex, 1);
  expectAt(skate->doneSparkle, kScrewPos[1]);
  // The lift comes in the middle of the sequence and must not cut it short, since nothing is held
  // any more.
  release();

  seconds(1.1);  // at the screw, halfway through the first turn
  expectAt(skate->screwdriver, kScrewPos[1] + Vec2{80, -90});
  EXPECT_EQ(skate->screwdriver->picture(), "ssb_screw_driver_2.png");
  EXPECT_EQ(skate->screw[1]->picture(), "ssb_screw_1.png");
  EXPECT_EQ(skate->screw[0]->picture(), "ssb_screw.png");
  // Each turn shows the second pair of pictures and then the first again, so 0.2 s later both tool
  // and screw look as before.
  seconds(0.2);
  EXPECT_EQ(skate->screwdriver->picture(), "ssb_screw_driver_1.png");
  EXPECT_EQ(skate->screw[1]->picture(), "ssb_screw.png");

  seconds(2.8);  // the other three turns, the longer last rest, the way back
  // Two sounds per turn, so four turns make 8. The steps add up to 1.1 + 0.2 + 2.8 = 4.1 s.
  EXPECT_EQ(count("sound", "m_screw.mp3"), 8);
  expectAt(skate->screwdriver, kToolHome[2]);
  EXPECT_FALSE(skate->screwdriver->visible());
  EXPECT_TRUE(skate->screwed[1]);
  EXPECT_FALSE(skate->screwed[0]);
  EXPECT_FALSE(skate->busy);
  EXPECT_FALSE(skate->grimeArrow[1]->visible());
  EXPECT_TRUE(skate->grimeArrow[0]->visible());
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);
  // With the other screw still loose the screwdriver is needed again, so its button gives the hint
  // once more and driverDone stays false.
  EXPECT_TRUE(wobbling(skate->toolButton[2]));
  EXPECT_FALSE(skate->driverDone);
}

TEST_F(SkateFixture, ReScrewingATightenedScrewCountsNothingNew) {
  startAt(Stage::Screws);
  screwIn(0);
  screwIn(0);  // the screw boxes never change: the tightened screw is found and turned again
  // Two full sequences of 8 sounds each. What finishes the step is both screwed flags being set,
  // not the number of sequences; otherwise two runs on the same screw would end the repair with
  // the other still loose.
  EXPECT_EQ(count("sound", "m_screw.mp3"), 16);
  EXPECT_TRUE(skate->screwed[0]);
  EXPECT_FALSE(skate->screwed[1]);
  EXPECT_FALSE(skate->driverDone);
  expectAt(skate->toolButton[2], kToolHome[2]);
  EXPECT_FALSE(wobbling(skate->decorTab[0]) || wobbling(skate->decorTab[1]));

  screwIn(1);
  EXPECT_TRUE(skate->driverDone);
  EXPECT_FALSE(skate->driverHeld);
  EXPECT_FALSE(skate->busy);
  seconds(0.3);
  expectAt(skate->toolButton[2], {-515, 588});
  EXPECT_FALSE(wobbling(skate->toolButton[2]));
  // Both tabs wobble at once, because the player may open either of them next.
  EXPECT_TRUE(wobbling(skate->decorTab[0]) && wobbling(skate->decorTab[1]));
  // Once both are tight the screwdriver stays in its slot.
  tap(kToolHome[2]);
  EXPECT_FALSE(skate->driverHeld);
}

// --- Touch particle ----------------------------------------------------------------------------

TEST_F(SkateFixture, TheTouchParticleFollowsTheFingerAndStopsWhenItLifts) {
  // The intro is not waited for: the particle answers touches while the tools still refuse them.
  start();
  EXPECT_FALSE(skate->touchParticle->emitting());
  press({200, 200});
  EXPECT_TRUE(skate->touchParticleOn);
  EXPECT_TRUE(skate->touchParticle->emitting());
  expectAt(skate->touchParticle, {200, 200});
  fingerTo({250, 260});
  frames(1);
  expectAt(skate->touchParticle, {250, 260});
  release();
  EXPECT_FALSE(skate->touchParticleOn);
  EXPECT_FALSE(skate->touchParticle->emitting());
}

}  // namespace
}  // namespace skate_test
