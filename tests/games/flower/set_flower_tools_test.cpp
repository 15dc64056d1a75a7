// The bouquet's build, intro and three tools: the step order, the germ pop-up with the quick-tap
// rule, germs in any order, the knot, and the flower choice pushed and returned from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>

#include "game/app/level_registry.h"
#include "tests/games/flower/flower_fixture.h"

namespace flower_test {
namespace {

// Follows the bouquet from its build through the intro, germs, knot and flower choice, checking at
// chosen frames what moves and which taps count. Each step unlocks the next: the intro readies
// tool 1, three removed germs ready tool 2, and the tied knot opens tool 3 and the categories. The
// fixture's helpers jump to the later phases, and start() has to come before them. busy is shared
// by several steps that can overlap, so many tests check who may clear it and when.
class SetFlowerTools : public FlowerFixture {};

// --- Build and intro --------------------------------------------------------------------------

TEST_F(SetFlowerTools, LoadingStartsItForLevelFour) {
  // Compares function pointers: level 4 must map to this scene's own create function, and no scene
  // is built here.
  EXPECT_EQ(miniGameFactory(4), &Scene_SetFlower::createScene);
}

TEST_F(SetFlowerTools, BuildsEverythingOffScreenOrHidden) {
  start();
  EXPECT_EQ(messages(), std::vector<std::string>{"cacheSlot3"});
  EXPECT_EQ(game->sideBar->position(), (Vec2{-320, 548}));
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n + 1);
    EXPECT_EQ(game->tools[n]->name(), "tools" + std::to_string(n + 1));
    EXPECT_EQ(game->toolSlot[n], kToolSlot[n]);
    // toolSlot already holds the final place while the sprite waits off to the left, so the intro
    // has a target to slide to.
    EXPECT_EQ(game->tools[n]->position(), kToolSlot[n] + kOffLeft);
    // Germs and pop-up are hidden by a scale of 0, not by the visible flag, so a visible() check
    // would not tell that they are closed.
    EXPECT_EQ(game->germs[n]->scaleX(), 0);
    EXPECT_GT(game->germs[n]->runningActions(), 0);  // idle motion already on
  }
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(game->categoryHome[c], kCategoryHome[c]);
    EXPECT_EQ(game->decorTab[c]->name(), "categoryButton" + std::to_string(c + 1));
    EXPECT_EQ(game->decorTab[c]->position(), kCategoryHome[c] + kOffLeft);
    for (int j = 0; j < 6; ++j) {
      EXPECT_EQ(game->itemPos[j], kItemPos[j]);
      EXPECT_FALSE(game->decorButton[c][j]->visible());
      EXPECT_EQ(game->decorButton[c][j]->name(),
                "itemButton" + std::to_string(c + 1) + "_" + std::to_string(j + 1));
      EXPECT_EQ(game->decorButton[c][j]->position(), (kItemPos[j] + Vec2{0, 25}));
    }
    for (int j = 3; j <= 6; ++j) {
      engine::Sprite* b = game->videoBadge[c][j - 3];
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->position(), (kItemPos[j - 1] + Vec2{25, 25})) << j;
      EXPECT_FALSE(b->visible());
      EXPECT_TRUE(b->flipX());
      // Badges are larger here than in the flower choice, where they are scaled to 0.5.
      EXPECT_FLOAT_EQ(b->scaleX(), 0.7f);
    }
  }
  EXPECT_EQ(game->germPopup->scaleX(), 0);
  for (engine::Sprite* s : {game->itemPanel, game->heartSprite, game->bouquetFlower,
                            game->cardSprite, game->knot, game->flyingPiece})
    EXPECT_FALSE(s->visible()) << s->name();
  // With no stored "flower" the first picture is used, though the sprite stays hidden.
  EXPECT_EQ(game->bouquetFlower->picture(), "ssf_flower_1.png");
  EXPECT_EQ(game->doneButton->position(), (Vec2{120, 998}));
  EXPECT_EQ(game->finalParticle->position(), (Vec2{450, 548}));
}

TEST_F(SetFlowerTools, BuildsTheStageInTheTablesOrder) {
  start();
  const Vec2 c{320, 548};
  // cardSprite starts out with a flower picture; the card picture is set when a card lands, so the
  // sprite must stay hidden until then.
  std::vector<StageRow> rows = stageRows({
      {"itemPanel", "ssf_bar.png", c, 5, false},
      {"sideBar", "ssf_bar.png", {-320, 548}, 0, true},
      {"heartSprite", "ssf_heart_1.png", c, 1, false},
      {"bouquetFlower", "ssf_flower_1.png", c, 4, false},
      {"cardSprite", "ssf_flower_1.png", c, 4, false},
      {"knot", "ssf_knot.png", c, 4, false},
      {"flyingPiece", "ssf_flower_1.png", c, 6, false},
  });
  for (int n = 1; n <= 3; ++n)
    rows.push_back({"tools" + std::to_string(n), "ssf_tool_" + std::to_string(n) + ".png",
                    kToolSlot[n - 1] + kOffLeft, 11, true});
  for (int k = 1; k <= 2; ++k)
    rows.push_back({"categoryButton" + std::to_string(k), "ssf_btn_" + std::to_string(k) + ".png",
                    kCategoryHome[k - 1] + kOffLeft, 3, true});
  // Both rows of buttons share the same six places, all six of category 1 coming before category
  // 2. That works because both start hidden and opening one row leaves the other hidden.
  for (int k = 1; k <= 2; ++k) {
    for (int j = 1; j <= 6; ++j) {
      const std::string row = std::to_string(k) + "_" + std::to_string(j);
      rows.push_back(
          {"itemButton" + row, "ssf_btn_" + row + ".png", kItemPos[j - 1] + Vec2{0, 25}, 5, false});
    }
  }
  // Listed as visible because a scale of 0 is what hides it. The germs lie one z above, on top of
  // the pop-up.
  rows.push_back({"germPopup", "ssf_popUp.jpg", c, 50, true});
  for (int n = 1; n <= 3; ++n)
    rows.push_back({"germs" + std::to_string(n), "ssf_germs_" + std::to_string(n) + ".png",
                    kGermPos[n - 1], 51, true});
  expectStage(game, rows);
}

TEST_F(SetFlowerTools, BuildShowsTheFlowerStoredEarlier) {
  store().setInt("flower", 2);
  start();
  // The stored choice counts from 0 and the pictures from 1, so 2 becomes ssf_flower_3.png.
  EXPECT_EQ(game->bouquetFlower->picture(), "ssf_flower_3.png");
}

// The trail under the finger, in the bouquet and in the flower choice alike.
class SetFlowerTrail : public FlowerFixture, public ::testing::WithParamInterface<bool> {};

// Covers both scenes with one sequence of touch, move, lift and second touch, because each scene
// has a touchTrail of its own.
TEST_P(SetFlowerTrail, TheTrailFollowsTheFingerAndStopsWhenItLifts) {
  engine::ParticleSystem* trail = nullptr;
  if (GetParam()) {
    engine().director().runWithScene(Scene_SetFlower_pop::createScene());
    trail = layer<Scene_SetFlower_pop>()->touchTrail;
  } else {
    trail = start()->touchTrail;
  }
  frames(1);
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->name(), "touchTrail");
  EXPECT_EQ(trail->z(), 50);
  EXPECT_FALSE(trail->emitting());
  expectAt(trail, {320, 548});
  // A point away from the buttons, so nothing but the trail answers the touch.
  down({600, 100});  // on no tool, no flower
  frames(1);
  EXPECT_TRUE(trail->emitting());
  expectAt(trail, {600, 100});
  fingerTo({610, 130});
  frames(1);
  expectAt(trail, {610, 130});
  up();
  frames(1);
  // Lifting stops new particles but leaves the trail at the last finger point until the next touch
  // moves it.
  EXPECT_FALSE(trail->emitting());
  expectAt(trail, {610, 130});
  down({500, 150});  // the next touch starts it again where it lands
  frames(1);
  EXPECT_TRUE(trail->emitting());
  expectAt(trail, {500, 150});
  up();
  frames(1);
}

INSTANTIATE_TEST_SUITE_P(, SetFlowerTrail, ::testing::Bool(), [](const auto& param) {
  return param.param ? std::string("flowerChoice") : std::string("bouquet");
});

TEST_F(SetFlowerTools, IntroSlidesToolsAndCategoriesInAndReadiesToolOne) {
  start();
  seconds(1.0);  // story() starts now
  // 2.6 s is 156 frames, so 155 must still find the flag clear and the next frame must set it.
  frames(155);   // one frame short of 2.6 s
  EXPECT_FALSE(game->tool1Ready);
  frames(1);
  EXPECT_TRUE(game->tool1Ready);
  EXPECT_EQ(game->sideBar->position(), (Vec2{320, 548}));
  // Three tools give 2 and two categories give 1: these values match the last index counted from
  // 0.
  EXPECT_EQ(game->toolsShown, 2);
  EXPECT_EQ(game->categoriesShown, 1);
  // The buttons' final places are checked this much later than the ready flag, when the last slide
  // is over.
  seconds(0.7);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(game->tools[n]->position(), kToolSlot[n]);
  for (int c = 0; c < 2; ++c) EXPECT_EQ(game->decorTab[c]->position(), kCategoryHome[c]);
  // Three tools and two categories, one sound each.
  EXPECT_EQ(count("sound", "m_btn.mp3"), 5);
  EXPECT_NE(game->tools[0]->rotation(), 0);  // tool 1 wobbles
  EXPECT_EQ(game->tools[1]->rotation(), 0);
}

// --- Step order -------------------------------------------------------------------------------

// A tap on a later tool or a category button in an earlier phase.
struct EarlyTap {
  const char* name;
  int phase;   // 0 just after the intro, 1 germ pop-up open, 2 germs gone (knot not tied)
  int target;  // 1..3 tool n, 4 hearts, 5 cards
};
void PrintTo(const EarlyTap& c, std::ostream* os) {
  *os << c.name;
}
// The last phase has no entry for tool 2, because with the germs gone it is that tool's turn.
const EarlyTap kEarlyTaps[] = {
    {"intro_tool2", 0, 2},      {"intro_tool3", 0, 3},     {"intro_hearts", 0, 4},
    {"intro_cards", 0, 5},      {"germs_tool2", 1, 2},     {"germs_tool3", 1, 3},
    {"germs_hearts", 1, 4},     {"germs_cards", 1, 5},     {"germsDone_tool3", 2, 3},
    {"germsDone_hearts", 2, 4}, {"germsDone_cards", 2, 5},
};

class SetFlowerStepOrder : public FlowerFixture, public ::testing::WithParamInterface<EarlyTap> {};

TEST_P(SetFlowerStepOrder, ToolsAndCategoriesDoNothingBeforeTheirTurn) {
  const EarlyTap& t = GetParam();
  start();
  playIntro();
  if (t.phase == 1) openGerms();
  if (t.phase == 2) clearGerms();
  // Targets 1 to 3 map to tools[0] to tools[2], and targets 4 and 5 to decorTab[0] and
  // decorTab[1].
  engine::Node* target = t.target <= 3 ? game->tools[t.target - 1] : game->decorTab[t.target - 4];
  tap(centreOf(target));
  frames(2);
  // Tool 1 clicks when it is tapped, so the helpers that reach phases 1 and 2 must leave a cleared
  // log for this zero to hold.
  EXPECT_EQ(count("sound", "m_click.mp3"), 0);
  EXPECT_FALSE(game->knotBusy);
  EXPECT_FALSE(game->flowerPopupBusy);
  EXPECT_FALSE(game->itemPanel->visible());
  EXPECT_TRUE(game->decorTab[0]->visible());
  EXPECT_TRUE(game->decorTab[1]->visible());
  EXPECT_EQ(stackSize(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, SetFlowerStepOrder, ::testing::ValuesIn(kEarlyTaps),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SetFlowerTools, ToolOneDoesNothingDuringTheIntro) {
  start();
  // The story starts after 1.0 s and readies tool 1 after 2.6 s more, so 2.0 s into it the tap
  // must still be refused.
  seconds(1.0 + 2.0);  // the tools are in, the categories still coming
  press(game->tools[0]);
  EXPECT_FALSE(game->germPopupOpening);
  EXPECT_EQ(game->germPopup->scaleX(), 0);
}

TEST_F(SetFlowerTools, GermsCannotBeTappedBeforeThePopupHasGrown) {
  start();
  playIntro();
  press(game->tools[0]);
  seconds(1.0);  // 1.1 s after the tap: the germs are almost full size
  // Makes sure the germ is large enough to be hit; otherwise a refused tap would prove nothing.
  ASSERT_GT(game->germs[0]->scaleX(), 0.5f);
  press(game->germs[0]);
  EXPECT_FALSE(game->germRemoved[0]);
  EXPECT_EQ(count("sound", "m_germ.mp3"), 0);
  // Steps past the 1.2 s growth of the pop-up, so the same press that was refused now counts.
  seconds(0.2);
  EXPECT_TRUE(game->germPopupOpen);
  press(game->germs[0]);
  EXPECT_EQ(count("sound", "m_germ.mp3"), 1);
}

// --- Germs ------------------------------------------------------------------------------------

TEST_F(SetFlowerTools, ToolOneGrowsThePopupAndLeaves) {
  start();
  playIntro();
  down(centreOf(game->tools[0]));
  frames(1);
  EXPECT_TRUE(game->germPopupOpening);
  EXPECT_TRUE(game->busy);
  EXPECT_EQ(game->tools[0]->rotation(), 0);
  EXPECT_EQ(calls("sound"), (std::vector<std::string>{"m_click.mp3", "m_popUp.mp3"}));
  seconds(1.2);  // held down the whole time
  EXPECT_TRUE(game->germPopupOpen);
  EXPECT_FALSE(game->germPopupOpening);
  // With the finger held down, busy lasts until the growth ends. A quick tap frees it sooner.
  EXPECT_FALSE(game->busy);
  EXPECT_FLOAT_EQ(game->germPopup->scaleX(), 1.0f);
  for (engine::Sprite* g : game->germs) EXPECT_FLOAT_EQ(g->scaleX(), 1.0f);
  up();
  seconds(0.8);
  EXPECT_EQ(game->tools[0]->position(), (Vec2{-520, 476}));
  EXPECT_EQ(game->tools[1]->rotation(), 0);  // held: the quick-tap hint does not come
}

TEST_F(SetFlowerTools, QuickTapOnToolOneFreesBusyAndHintsToolTwoAfterLift) {
  start();
  playIntro();
  press(game->tools[0]);  // lifted 6 frames after the touch
  // The lift clears this flag although the pop-up is still growing, so it does not tell whether
  // the growth is over; germPopupOpen does.
  EXPECT_FALSE(game->germPopupOpening);
  EXPECT_TRUE(game->busy);
  // Together with the step after it, this places the release of busy between 0.25 and 0.35 s after
  // the lift.
  seconds(0.25);
  EXPECT_TRUE(game->busy);
  seconds(0.1);
  EXPECT_FALSE(game->busy);
  // A few frames of wobble, so that the rotation has left 0 when it is checked.
  frames(6);
  EXPECT_NE(game->tools[1]->rotation(), 0);  // tool 2 wobbles ...
  press(game->tools[1]);
  EXPECT_FALSE(game->knotBusy);  // ... but stays closed until the germs are gone
  // Germs still wait for the pop-up to finish growing.
  EXPECT_FALSE(game->germPopupOpen);
}

TEST_F(SetFlowerTools, SecondTapOnToolOneWhileThePopupGrowsIsIgnored) {
  start();
  playIntro();
  press(game->tools[0]);
  seconds(0.4);  // busy cleared by the quick-tap rule, the pop-up still growing
  ASSERT_FALSE(game->busy);
  // Neither busy nor germPopupOpening is set at this point, so the tap must be refused for another
  // reason. A second start would play the sound again and take busy once more.
  press(game->tools[0]);
  EXPECT_EQ(count("sound", "m_popUp.mp3"), 1);
  EXPECT_FALSE(game->busy);
  seconds(1.0);
  EXPECT_TRUE(game->germPopupOpen);
  // The first growth must end at full size, undisturbed by the second tap.
  EXPECT_FLOAT_EQ(game->germPopup->scaleX(), 1.0f);
}

class SetFlowerGermOrder : public FlowerFixture,
                           public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(SetFlowerGermOrder, AnyOrderWorksAndTheSparkleFiresAtTheLastGermsHome) {
  const std::array<int, 3> order = GetParam();
  start();
  playIntro();
  openGerms();
  for (int i = 0; i < 3; ++i) {
    const int k = order[i];
    press(game->germs[k - 1]);
    EXPECT_EQ(game->currentIndex, k - 1);
    EXPECT_TRUE(game->germBusy);
    // Covers the shrinking of one germ. germBusy is set meanwhile and has to be clear before the
    // next germ is pressed.
    seconds(0.4);
    EXPECT_TRUE(game->germRemoved[k - 1]);
    EXPECT_FALSE(game->germBusy);
    EXPECT_FLOAT_EQ(game->germs[k - 1]->scaleX(), 0.0f);
    // True just for the third germ, whichever one that is, so the count of removed germs decides
    // and not a particular germ.
    EXPECT_EQ(game->germsDone, i == 2);
  }
  const int last = order[2];
  EXPECT_EQ(game->germPos[last - 1], kGermPos[last - 1]);
  // The germs move while idle, so the sparkle must use the stored home and not where the sprite
  // happened to be.
  EXPECT_EQ(game->doneSparkle->position(), kGermPos[last - 1]);
  EXPECT_TRUE(game->doneSparkle->emitting());
  EXPECT_EQ(count("sound", "m_germ.mp3"), 3);
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);
  // Time for the pop-up to shrink away; after that busy is free and tool 2 starts to wobble as the
  // next hint.
  seconds(2.3);
  EXPECT_FLOAT_EQ(game->germPopup->scaleX(), 0.0f);
  EXPECT_FALSE(game->busy);
  EXPECT_NE(game->tools[1]->rotation(), 0);
}

// These are all six orders of three germs; a case such as {1, 3, 2} is named germs_132.
INSTANTIATE_TEST_SUITE_P(, SetFlowerGermOrder,
                         ::testing::Values(std::array<int, 3>{1, 2, 3}, std::array<int, 3>{1, 3, 2},
                                           std::array<int, 3>{2, 1, 3}, std::array<int, 3>{2, 3, 1},
                                           std::array<int, 3>{3, 1, 2},
                                           std::array<int, 3>{3, 2, 1}),
                         [](const auto& param) {
                           return "germs_" + std::to_string(param.param[0]) +
                                  std::to_string(param.param[1]) + std::to_string(param.param[2]);
                         });

TEST_F(SetFlowerTools, ARemovedGermCannotBeTappedAgain) {
  start();
  playIntro();
  openGerms();
  // Taken before the removal, so the later tap goes to the spot where the germ was when it could
  // still be hit.
  const Vec2 at = centreOf(game->germs[0]);
  removeGerm(1);
  // Drops the sound of the removal itself, so any germ sound counted below comes from the second
  // tap.
  clearLog();
  tap(at);
  EXPECT_EQ(count("sound", "m_germ.mp3"), 0);
}

// --- Knot -------------------------------------------------------------------------------------

TEST_F(SetFlowerTools, KnotFliesFromToolTwoAndIsTiedTwoSecondsLater) {
  start();
  playIntro();
  clearGerms();
  down(centreOf(game->tools[1]));
  frames(1);
  EXPECT_TRUE(game->knotBusy);
  EXPECT_TRUE(game->busy);
  EXPECT_TRUE(game->flyingPiece->visible());
  EXPECT_EQ(game->flyingPiece->picture(), "ssf_knot.png");
  up();
  // The flight is over and the knot is shown, but the step is not finished: knotDone follows about
  // a second later.
  seconds(1.0);
  EXPECT_FALSE(game->flyingPiece->visible());
  EXPECT_TRUE(game->knot->visible());
  EXPECT_EQ(game->doneSparkle->position(), (Vec2{320, 448}));
  EXPECT_FALSE(game->knotDone);
  seconds(1.0);
  EXPECT_TRUE(game->knotDone);
  EXPECT_FALSE(game->knotBusy);
  EXPECT_TRUE(game->busy);  // until tool 2 has left
  // Lets tool 2 slide out. Its leaving is what frees busy, not the tying of the knot.
  seconds(0.7);
  EXPECT_EQ(game->tools[1]->position(), (Vec2{-515, 728}));
  EXPECT_FALSE(game->busy);
  frames(6);
  EXPECT_NE(game->tools[2]->rotation(), 0);
}

TEST_F(SetFlowerTools, KnotTakenWhileTheGermPopupShrinksKeepsItsBusy) {
  start();
  playIntro();
  openGerms();
  // No wait after the third germ, so the shrinking of the pop-up and the knot step overlap.
  for (int k = 1; k <= 3; ++k) removeGerm(k);
  // The pop-up is still on its way out; tool 2 is already due.
  press(game->tools[1]);
  ASSERT_TRUE(game->knotBusy);
  seconds(2.0);  // the pop-up has gone meanwhile, the knot is tied, tool 2 still leaving
  EXPECT_FLOAT_EQ(game->germPopup->scaleX(), 0.0f);
  EXPECT_TRUE(game->knotDone);
  // The end of the pop-up normally clears busy. Here the knot has taken it in the meantime, so it
  // must stay set until tool 2 has left.
  EXPECT_TRUE(game->busy);
  seconds(0.7);
  EXPECT_EQ(game->tools[1]->position(), (Vec2{-515, 728}));
  EXPECT_FALSE(game->busy);
}

// --- Tool 3 and the flower choice -------------------------------------------------------------

TEST_F(SetFlowerTools, ToolThreePushesTheChoiceAndTheBouquetShowsTheStoredFlower) {
  store().setInt("cards2", 50);  // flower 4 opened in an earlier game; "flower" still 0
  start();
  toDecoration();
  press(game->tools[2]);
  EXPECT_TRUE(game->flowerPopupBusy);
  // Tool 1 plays the same sound, so this count of one relies on toDecoration leaving a cleared
  // log.
  EXPECT_EQ(count("sound", "m_popUp.mp3"), 1);
  EXPECT_EQ(calls("scene"), std::vector<std::string>{"push Scene_SetFlower_pop"});
  seconds(1.0);
  EXPECT_EQ(runningName(), "Scene_SetFlower_pop");
  // The flower step ran just before the bouquet was paused.
  EXPECT_TRUE(game->flowerPopupDone);
  // busy must be free before the bouquet is covered, so that it takes taps again once the choice
  // is popped.
  EXPECT_FALSE(game->busy);
  EXPECT_TRUE(game->bouquetFlower->visible());
  EXPECT_EQ(game->bouquetFlower->picture(), "ssf_flower_1.png");

  auto* pop = layer<Scene_SetFlower_pop>();
  ASSERT_NE(pop, nullptr);
  // Index 3 is flower 4. It flies at once because of the stored "cards2"; locked, it would open
  // the store instead.
  press(pop->itemButton[3]);
  // A little more than the half-second flight, so the done button is there to be pressed.
  seconds(0.6);
  press(pop->doneButton);
  EXPECT_EQ(runningName(), "Scene_SetFlower");
  EXPECT_EQ(store().getInt("flower", -1), 3);
  // The picture has to be read from the store again on the return, since this scene was built
  // before the choice was made.
  EXPECT_EQ(game->bouquetFlower->picture(), "ssf_flower_4.png");
  // Tool 3 finishes sliding out after the return, as the bouquet stood still under the choice.
  seconds(0.7);
  EXPECT_EQ(game->tools[2]->position(), (Vec2{-515, 588}));
  press(game->tools[2]);  // used once
  EXPECT_EQ(stackSize(), 1u);
}

TEST_F(SetFlowerTools, BackInTheChoiceLeavesForHomeReleasingTheBouquet) {
  start();
  toDecoration();
  press(game->tools[2]);
  seconds(1.1);
  clearLog();
  back();
  frames(1);
  EXPECT_EQ(count("message", "showSlot1"), 1);
  // Leaving by back stores 0, the same value as the next button on the board.
  EXPECT_EQ(store().getInt("DressUp", -1), 0);
  seconds(1.1);
  EXPECT_EQ(runningName(), "Scene_Home");
  // Two scenes lay on the stack. Leaving must remove the covered bouquet too, so that Home remains
  // alone.
  EXPECT_EQ(stackSize(), 1u);
}

}  // namespace
}  // namespace flower_test
