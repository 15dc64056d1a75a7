// The salad and the lunch pack over the snack counter: pushed in a fade with the counter paused
// beneath, popped back by their done buttons, and left for home by the Back key without leaving
// the paused counter behind.
#include <cmath>

#include "tests/games/customer/customer_fixture.h"

namespace customer_test {
namespace {

class SubGamesTest : public CustomerFixture {
 protected:
  Scene_ServeCustomer* counterAtSalad() {
    Scene_ServeCustomer* g = startCounter();
    playToSalad(g);
    return g;
  }
};

TEST_F(SubGamesTest, SaladIsPushedInAFadeAndTheCounterWaitsPausedBeneath) {
  Scene_ServeCustomer* g = counterAtSalad();
  clearLog();
  down(at_counter::kSaladButton);
  frames(1);
  up();
  EXPECT_EQ(calls("scene"), (Strings{"push Scene_Salad"}));
  EXPECT_TRUE(g->saladBowl->visible());
  EXPECT_TRUE(g->saladStarted);
  EXPECT_FLOAT_EQ(g->saladButton->rotation(), 0);
  ASSERT_TRUE(engine().director().transition().has_value());
  EXPECT_DOUBLE_EQ(engine().director().transition()->fade, 1.0);
  // The step closes 0.7 s later, while the fade still shows the counter.
  seconds(0.7);
  EXPECT_TRUE(g->saladDone);
  EXPECT_FALSE(g->saladStarted);
  EXPECT_FALSE(g->busy);
  EXPECT_GT(g->bread->runningActions(), 0);
  seconds(0.35);
  EXPECT_EQ(runningName(), "Scene_Salad");
  EXPECT_EQ(stackSize(), 2u);
  EXPECT_TRUE(g->isPaused());
  // Paused: the bread's wobble and the salad button's way out stand still.
  const float breadTurn = g->bread->rotation();
  const Vec2 buttonAt = g->saladButton->position();
  seconds(2);
  EXPECT_FLOAT_EQ(g->bread->rotation(), breadTurn);
  EXPECT_EQ(g->saladButton->position(), buttonAt);

  engine().director().popScene();
  frames(1);
  EXPECT_EQ(runningName(), "Scene_ServeCustomer");
  EXPECT_FALSE(g->isPaused());
  seconds(1.1);  // the rest of the wait, the move and the bounce
  EXPECT_NEAR(g->saladButton->position().x, -315, 1e-3);
  EXPECT_NE(g->bread->rotation(), breadTurn);
}

TEST_F(SubGamesTest, LunchPackIsPushedAfterTheSaladAndItsReturnShowsTheDoneButton) {
  Scene_ServeCustomer* g = counterAtSalad();
  ASSERT_NE(openSalad(), nullptr);
  engine().director().popScene();
  frames(1);
  clearLog();
  down(at_counter::kBread);
  frames(1);
  up();
  EXPECT_EQ(calls("scene"), (Strings{"push Scene_Lunch_pack"}));
  EXPECT_TRUE(g->sandwich->visible());
  seconds(1.05);
  EXPECT_EQ(runningName(), "Scene_Lunch_pack");
  EXPECT_TRUE(g->isPaused());
  EXPECT_TRUE(g->lunchDone);
  engine().director().popScene();
  frames(1);
  EXPECT_TRUE(g->doneButton->visible());
  seconds(1.1);
  EXPECT_NEAR(g->bread->position().x, -315, 1e-3);
}

// --- The end of a sub-game ----------------------------------------------------------------------

// One sub-game over the counter: the salad, or the lunch pack after a salad closed at once.
struct SubGameCase {
  const char* name;
  bool lunch;
  bool counterDoneShown;  // the counter's done button is there once the sub-game is gone
  int showSlot1;          // messages a second after the Back key
};

void PrintTo(const SubGameCase& c, std::ostream* os) {
  *os << c.name;
}

class SubGameEnds : public SubGamesTest, public testing::WithParamInterface<SubGameCase> {
 protected:
  // The counter at the saladScene, with the case's sub-game open over it.
  Scene_ServeCustomer* open(const SubGameCase& c) {
    Scene_ServeCustomer* g = counterAtSalad();
    saladScene = openSalad();
    if (saladScene && c.lunch) {
      engine().director().popScene();
      frames(1);
      lunchScene = openLunch();
    }
    return g;
  }
  Scene_Salad* saladScene = nullptr;
  Scene_Lunch_pack* lunchScene = nullptr;
};

TEST_P(SubGameEnds, DoneButtonPopsBackToTheCounter) {
  const SubGameCase& c = GetParam();
  Scene_ServeCustomer* g = open(c);
  ASSERT_NE(saladScene, nullptr);
  if (c.lunch) {
    ASSERT_NE(lunchScene, nullptr);
    playLunch(lunchScene);
    ASSERT_TRUE(lunchScene->doneButton->visible());
  } else {
    playStages(saladScene, 5);
    ASSERT_TRUE(saladScene->doneButton->visible());
  }
  clearLog();
  tap(c.lunch ? at_lunch::kDoneButton : at_salad::kDoneButton);
  EXPECT_EQ(calls("scene"), (Strings{"pop Scene_ServeCustomer"}));
  EXPECT_EQ(runningName(), "Scene_ServeCustomer");
  EXPECT_EQ(stackSize(), 1u);
  EXPECT_EQ(top<Scene_ServeCustomer>(), g);
  EXPECT_EQ(g->doneButton->visible(), c.counterDoneShown);
}

TEST_P(SubGameEnds, BackLeavesForHomeAndTheCounterIsNeverShownAgain) {
  const SubGameCase& c = GetParam();
  open(c);
  ASSERT_NE(saladScene, nullptr);
  if (c.lunch) {
    ASSERT_NE(lunchScene, nullptr);
  }
  clearLog();
  back();
  frames(1);
  EXPECT_EQ(calls("scene"), (Strings{"replace Scene_Home"}));
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);
  frames(29);
  EXPECT_EQ(count("message", "showSlot1"), 0);
  frames(35);
  EXPECT_EQ(count("message", "showSlot1"), c.showSlot1);
  EXPECT_EQ(runningName(), "Scene_Home");
  EXPECT_EQ(stackSize(), 1u);  // the paused counter went with the sub-game
  seconds(3);
  EXPECT_EQ(count("enter", "Scene_ServeCustomer"), 0);
  EXPECT_EQ(runningName(), "Scene_Home");
}

INSTANTIATE_TEST_SUITE_P(SubGames, SubGameEnds,
                         testing::Values(SubGameCase{"Salad", false, false, 0},
                                         SubGameCase{"LunchPack", true, true, 1}),
                         [](const testing::TestParamInfo<SubGameCase>& param) {
                           return std::string(param.param.name);
                         });

// Played again and again, leaving from a sub-game never piles up paused counters: the stack
// holds the home scene alone and the engine runs as many actions after every round.
TEST_F(SubGamesTest, LeavingFromSubGamesAgainAndAgainPilesNothingUp) {
  std::vector<std::size_t> actionsAfter;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    Scene_ServeCustomer* g = nullptr;
    if (round == 0) {
      g = startCounter();
    } else {
      engine().director().replaceScene(Scene_ServeCustomer::createScene());
      frames(1);
      g = top<Scene_ServeCustomer>();
      seconds(kIntroEnds);
    }
    ASSERT_NE(g, nullptr);
    playToSalad(g);
    ASSERT_NE(openSalad(), nullptr);
    if (round % 2 == 1) {  // every other round leaves from the lunch pack
      engine().director().popScene();
      frames(1);
      ASSERT_NE(openLunch(), nullptr);
    }
    EXPECT_EQ(stackSize(), 2u);
    back();
    seconds(1.1);
    EXPECT_EQ(runningName(), "Scene_Home");
    EXPECT_EQ(stackSize(), 1u);
    actionsAfter.push_back(engine().actions().size());
  }
  for (std::size_t round = 1; round < actionsAfter.size(); ++round)
    EXPECT_EQ(actionsAfter[round], actionsAfter[0]) << "round " << round;
}

}  // namespace
}  // namespace customer_test
