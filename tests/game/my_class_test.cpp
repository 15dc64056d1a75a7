/*
 * Checks the MyClass effects that combine motion, sound, particles, stored levels and host
 * messages. Each test builds its nodes in a running scene, calls one helper, then steps the frame
 * clock and compares the nodes and the call log with the expected moment. Some effects happen
 * inside the call, such as showing a coin, while others wait for the first frame or later, so the
 * checks before and after a step matter. Random cheers are made repeatable by seeding the game's
 * generator just before the call.
 */
#include "game/effects/my_class.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "tests/game/scene_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Turns a draw counted from 0 into a file name counted from 1: k = 0 gives m_random_1.mp3.
std::string cheer(int k) {
  return "m_random_" + std::to_string(k + 1) + ".mp3";
}

class MyClassTest : public testing_support::SceneFixture {
 protected:
  // A particle system without a definition file: only its emission state matters here.
  engine::ParticleSystem* particles() {
    engine::ParticleSystem* p = add(engine::ParticleSystem::create("no_such_effect.plist"));
    // Stopped at once, so emission seen later in a test was started by the helper under test.
    p->stop();
    return p;
  }
  engine::Label* label(const char* text) {
    return add(engine::Label::create(text, "f_MarkerFelt.ttf", 40));
  }
};

struct SparkRange {
  int range;
  std::set<std::string> cheers;  // every cheer the range can play
};

// Runs 300 seeds for each range. Each seed pins the exact cheer, and the set collected over all
// seeds shows that the whole range is reachable.
TEST_F(MyClassTest, SparkingCheersOnlyFromItsRange) {
  const std::vector<SparkRange> ranges = {
      {1, {cheer(0)}},
      {5, {cheer(0), cheer(1), cheer(2), cheer(3), cheer(4)}},
      {6, {cheer(0), cheer(1), cheer(2), cheer(3), cheer(4), cheer(5)}},
  };
  engine::ParticleSystem* p = particles();
  for (const SparkRange& r : ranges) {
    SCOPED_TRACE("range " + std::to_string(r.range));
    std::set<std::string> heard;
    for (unsigned seed = 1; seed <= 300; ++seed) {
      // Predicts the cheer with a separate generator on the same seed. This holds as long as
      // Sparking takes the first draw after seeding, so an extra draw before it would break the
      // test.
      const int k = engine::Random(seed).draw() % r.range;
      engine::seedGameRandom(seed);
      clearLog();
      MyClass::Sparking(p, r.range);
      frames(1);
      ASSERT_EQ(calls("sound"), (Calls{"m_sparking.mp3", cheer(k)}));
      heard.insert(cheer(k));
    }
    EXPECT_EQ(heard, r.cheers);  // all of them, and nothing else
  }
}

TEST_F(MyClassTest, SparkingWithoutACheerForDrawsPastTen) {
  engine::ParticleSystem* p = particles();
  // Finds the first seed whose draw modulo 15 lies in 10 to 14. Those results have no cheer, so
  // the sparking sound must play alone.
  unsigned seed = 1;
  while (engine::Random(seed).draw() % 15 < 10) ++seed;
  engine::seedGameRandom(seed);
  MyClass::Sparking(p, 15);
  frames(1);
  EXPECT_EQ(calls("sound"), Calls{"m_sparking.mp3"});

  clearLog();
  MyClass::Sparking(p, 0);  // an empty range draws nothing and does not divide by zero
  MyClass::Sparking(p, -3);
  frames(1);
  EXPECT_EQ(calls("sound"), (Calls{"m_sparking.mp3", "m_sparking.mp3"}));
}

// The burst is queued by the call and begins in the next frame, so the system is not emitting
// straight after the call. It is still on after 59 frames and off after 60.
TEST_F(MyClassTest, SparkingBurstsForOneSecond) {
  engine::ParticleSystem* p = particles();
  MyClass::Sparking(p, 5);
  EXPECT_FALSE(p->emitting());
  frames(1);
  EXPECT_TRUE(p->emitting());
  frames(58);
  EXPECT_TRUE(p->emitting());
  frames(1);  // frame 60: 1 s after the burst began
  EXPECT_FALSE(p->emitting());
}

// The four steps add up to 1.6 s, or 96 frames: changes fall on frames 12, 24, 84 and 96, and then
// the cycle repeats. Frame 108 is 96 + 12, and frame 192 is the start of the third cycle.
TEST_F(MyClassTest, EyeOpenCloseBlinksOnA16SecondCycle) {
  engine::Sprite* eyes = add(engine::Sprite::create("sh_eyes_close.png"));
  MyClass::eyeOpenClose(eyes, "sh_eyes_open.png", "sh_eyes_close.png");
  // Frame after which each picture shows: open 0.2 s, closed 0.2 s, open 1.0 s, closed 0.2 s.
  const std::vector<std::pair<int, std::string>> timeline = {
      {1, "sh_eyes_open.png"},   {11, "sh_eyes_open.png"},   {12, "sh_eyes_close.png"},
      {23, "sh_eyes_close.png"}, {24, "sh_eyes_open.png"},   {83, "sh_eyes_open.png"},
      {84, "sh_eyes_close.png"}, {95, "sh_eyes_close.png"},  {96, "sh_eyes_open.png"},
      {107, "sh_eyes_open.png"}, {108, "sh_eyes_close.png"}, {192, "sh_eyes_open.png"},
  };
  long start = engine().frames();
  for (const auto& [frame, picture] : timeline) {
    // The timeline holds frame numbers counted from the start, so each step runs just the
    // difference from the current frame. The entries must therefore stay in rising order.
    frames(int(start + frame - engine().frames()));
    EXPECT_EQ(eyes->picture(), picture) << "after frame " << frame;
  }
}

// Follows one run along its timeline: the level is stored inside the call, sound and particles
// start in frame 1, the board grows from frame 60 to 108, overshoots until 120 and settles by 138.
// The step counts are relative, so changing one shifts all later checks.
TEST_F(MyClassTest, LevelCompleteOnTheFrameClock) {
  engine::Node* board = add(std::make_unique<engine::Node>());
  board->setVisible(false);
  board->setPosition({0, 0});
  engine::ParticleSystem* p = particles();
  store().setInt("SelectedLevel", 3);
  store().setInt("HighestLevel", 2);

  MyClass::levelComplete(board, p);
  EXPECT_EQ(store().getInt("HighestLevel", 0), 3);  // at once

  frames(1);
  EXPECT_EQ(calls("sound"), Calls{"m_scene_done.mp3"});
  EXPECT_TRUE(p->emitting());
  frames(58);  // frame 59
  EXPECT_FALSE(board->visible());
  EXPECT_TRUE(p->emitting());
  frames(1);  // frame 60 = 1 s: the board starts growing
  EXPECT_TRUE(board->visible());
  EXPECT_FLOAT_EQ(board->scaleX(), 0);
  EXPECT_FALSE(p->emitting());
  frames(1);
  EXPECT_GT(board->scaleX(), 0);
  frames(46);  // frame 107
  EXPECT_LT(board->scaleX(), 1);
  frames(1);  // frame 108 = 1.8 s: full size, at the centre
  EXPECT_NEAR(board->scaleX(), 1, 1e-5);
  EXPECT_NEAR(board->scaleY(), 1, 1e-5);
  EXPECT_NEAR(board->position().x, 320, 1e-3);
  EXPECT_NEAR(board->position().y, 548, 1e-3);
  frames(11);  // frame 119
  EXPECT_TRUE(messages().empty());
  frames(1);  // frame 120 = 2 s: the interstitial request, at the top of the overshoot
  EXPECT_EQ(messages(), Calls{"showSlot3"});
  // No interstitial was marked ready, so the gameover request finds none, asks for one to be
  // cached and shows the home one instead.
  EXPECT_EQ(calls("ads"), (Calls{"available gameover false", "cache gameover", "show home"}));
  EXPECT_NEAR(board->position().y, 563, 1e-3);
  frames(18);  // frame 138: settled back at the centre
  EXPECT_NEAR(board->position().y, 548, 1e-3);
  // Two more seconds prove that the message is sent once per run and that the board stays at full
  // size.
  frames(120);
  EXPECT_EQ(messages(), Calls{"showSlot3"});
  EXPECT_NEAR(board->scaleX(), 1, 1e-5);
}

TEST_F(MyClassTest, LevelCompleteTwiceRestartsTheBoardAndAsksTwice) {
  engine::Node* board = add(std::make_unique<engine::Node>());
  engine::ParticleSystem* p = particles();
  MyClass::levelComplete(board, p);
  // 150 frames let the first run finish, since it settles at frame 138. The second run then starts
  // on a board already at full size.
  frames(150);
  ASSERT_NEAR(board->scaleX(), 1, 1e-5);
  MyClass::levelComplete(board, p);
  frames(60);
  EXPECT_FLOAT_EQ(board->scaleX(), 0);  // from scale 0 again
  frames(60);
  EXPECT_EQ(messages(), (Calls{"showSlot3", "showSlot3"}));
  EXPECT_NEAR(board->scaleX(), 1, 1e-5);
}

// With neither level stored both count as 0, so there is nothing to raise. The default of -1 shows
// that the key was not written, not even with 0.
TEST_F(MyClassTest, LevelCompleteWithNothingToRaiseWritesNothing) {
  engine::Node* board = add(std::make_unique<engine::Node>());
  MyClass::levelComplete(board, particles());
  EXPECT_EQ(store().getInt("HighestLevel", -1), -1);
}

TEST_F(MyClassTest, StoreCoinsChangeTheCounterWhenTheCoinArrives) {
  engine::Sprite* coin = add(engine::Sprite::create("c_coin.png"));
  coin->setVisible(false);
  coin->setPosition({100, 300});
  engine::Label* counter = label("40");

  // Without a particle system the coin flies to a fixed place, (320, 808), wherever the counter
  // is. The sound, the visibility and the double size are set inside the call; the text changes 30
  // frames later.
  MyClass::coins(coin, counter, 0);
  EXPECT_TRUE(coin->visible());
  EXPECT_FLOAT_EQ(coin->scaleX(), 2);
  EXPECT_EQ(calls("sound"), Calls{"m_coin.mp3"});
  frames(29);
  EXPECT_EQ(counter->text(), "40");
  EXPECT_TRUE(coin->visible());
  frames(1);  // 0.5 s
  EXPECT_EQ(counter->text(), "0");
  EXPECT_FALSE(coin->visible());
  EXPECT_NEAR(coin->position().x, 320, 1e-3);
  EXPECT_NEAR(coin->position().y, 808, 1e-3);
  EXPECT_NEAR(coin->scaleX(), 0, 1e-5);
}

TEST_F(MyClassTest, DailyBonusCoinsBurstAtTheCounter) {
  engine::Sprite* coin = add(engine::Sprite::create("c_coin.png"));
  coin->setVisible(false);
  coin->setPosition({320, 400});
  engine::Label* counter = label("5");
  counter->setPosition({90, 948});
  engine::ParticleSystem* burst = particles();

  // This form flies to the counter's own position. The number is the new text and not an amount to
  // add: the counter goes from 5 to 25, not to 30.
  MyClass::coins(coin, counter, burst, 25);
  EXPECT_EQ(burst->position(), (engine::Vec2{90, 948}));
  EXPECT_TRUE(coin->visible());
  EXPECT_FLOAT_EQ(coin->scaleX(), 2);
  EXPECT_EQ(calls("sound"), Calls{"m_coin.mp3"});
  frames(29);
  EXPECT_EQ(counter->text(), "5");
  EXPECT_FALSE(burst->emitting());
  frames(1);  // 0.5 s: the coin arrives
  EXPECT_EQ(counter->text(), "25");
  EXPECT_FALSE(coin->visible());
  EXPECT_NEAR(coin->position().x, 90, 1e-3);
  EXPECT_NEAR(coin->position().y, 948, 1e-3);
  // The burst starts one frame after the arrival, at frame 31, and stops at frame 90, a full
  // second after the coin landed.
  frames(1);
  EXPECT_TRUE(burst->emitting());
  frames(58);
  EXPECT_TRUE(burst->emitting());
  frames(1);  // 1 s of burst
  EXPECT_FALSE(burst->emitting());
}

TEST_F(MyClassTest, MiniGameBtnSwapsThePanels) {
  // This local name hides the fixture's store() accessor for the rest of the test.
  engine::Node* store = add(std::make_unique<engine::Node>());
  store->setVisible(false);
  engine::Node* dialog = add(std::make_unique<engine::Node>());
  dialog->setPosition({320, 548});

  MyClass::miniGameBtn(store, dialog);
  EXPECT_TRUE(store->visible());
  EXPECT_EQ(store->position(), (engine::Vec2{320, 1548}));
  EXPECT_FLOAT_EQ(store->scaleX(), 0);
  // In the same 36 frames the store panel drops by 1000, from 1548 to 548, while the dialog
  // shrinks and drops from 548 to -452.
  frames(36);  // 0.6 s
  EXPECT_NEAR(store->scaleX(), 1, 1e-5);
  EXPECT_NEAR(store->position().y, 548, 1e-3);
  EXPECT_FALSE(dialog->visible());
  EXPECT_NEAR(dialog->position().y, -452, 1e-3);
  EXPECT_NEAR(dialog->scaleX(), 0, 1e-5);
  frames(12);  // the overshoot
  EXPECT_NEAR(store->position().y, 563, 1e-3);
  frames(12);  // 1.0 s: settled
  EXPECT_NEAR(store->position().y, 548, 1e-3);
  EXPECT_TRUE(store->visible());
  frames(60);
  EXPECT_NEAR(dialog->position().y, -452, 1e-3);  // stays where the move left it
}

// Passing one node in both roles runs both sets of motions on it. It is shown at first, the
// closing part hides it, and no action may be left running.
TEST_F(MyClassTest, MiniGameBtnWithOnePanelEndsHidden) {
  engine::Node* panel = add(std::make_unique<engine::Node>());
  MyClass::miniGameBtn(panel, panel);
  EXPECT_TRUE(panel->visible());
  frames(120);
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(panel->runningActions(), 0);
}

TEST_F(MyClassTest, HelpersGivenNoNodeDoNothing) {
  MyClass::Sparking(nullptr, 5);
  MyClass::eyeOpenClose(nullptr, "a.png", "b.png");
  MyClass::coins(nullptr, nullptr, 3);
  MyClass::coins(nullptr, nullptr, nullptr, 3);
  MyClass::miniGameBtn(nullptr, nullptr);
  MyClass::ScaleTo(nullptr);
  MyClass::rateUs();
  MyClass::moreGames();
  // Lets queued actions run before the logs are read, so a delayed sound or message would be
  // noticed as well.
  frames(2);
  EXPECT_TRUE(calls("sound").empty());
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(calls("url").empty());
}

}  // namespace
