/*
 * Checks the reusable motions by running them on bare nodes and sampling position, rotation, scale
 * and sound at chosen frames. A step count stands for time at 60 frames per second, so 18 frames
 * are 0.3 s. The samples sit at turning points and on both sides of an event, which pins down the
 * distance, the duration and the order of the parts. Composite motions such as the slide also log
 * sounds and run a callback, so their place in the sequence is checked too.
 */
#include "game/effects/motions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/scene_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class MotionsTest : public testing_support::SceneFixture {
 protected:
  engine::Node* node(engine::Vec2 at = {100, 100}) {
    engine::Node* n = add(std::make_unique<engine::Node>());
    n->setPosition(at);
    return n;
  }
};

// The first peak comes after 0.5 s and each swing to the other side takes another 0.5 s. The
// argument is the signed first peak: 4 when left out, while -2 starts towards the negative side.
TEST_F(MotionsTest, WobbleSwingsToEachSide) {
  engine::Node* tool = node();
  engine::Node* title = node();
  tool->run(motions::wobble());
  title->run(motions::wobble(-2));
  frames(30);
  EXPECT_NEAR(tool->rotation(), 4, 1e-4);
  EXPECT_NEAR(title->rotation(), -2, 1e-4);
  frames(30);
  EXPECT_NEAR(tool->rotation(), -4, 1e-4);
  EXPECT_NEAR(title->rotation(), 2, 1e-4);
  frames(30);
  EXPECT_NEAR(tool->rotation(), 4, 1e-4);
}

TEST_F(MotionsTest, BobReturnsToWhereItStarted) {
  engine::Node* arrow = node({50, 200});
  arrow->run(motions::bob({0, -15}));
  frames(18);
  EXPECT_NEAR(arrow->position().y, 185, 1e-3);
  frames(18);
  EXPECT_NEAR(arrow->position().y, 200, 1e-3);
  // Ten more cycles of 36 frames each. The tolerance is wider here because small rounding errors
  // can add up over repeated moves.
  frames(36 * 10);
  EXPECT_NEAR(arrow->position().y, 200, 1e-2);  // no drift over many cycles
  EXPECT_NEAR(arrow->position().x, 50, 1e-3);
}

// Both nudges move the node relative to where it is, so they add up instead of overriding each
// other. The second starts after 36 frames, a whole swing of the first, hence 100 + 10 + 10 = 120
// at the shared peak.
TEST_F(MotionsTest, TwoNudgesAddUp) {
  engine::Node* next = node({100, 0});
  next->run(motions::nudge());
  frames(18);
  EXPECT_NEAR(next->position().x, 110, 1e-3);
  frames(18);  // one whole swing: back at the start
  EXPECT_NEAR(next->position().x, 100, 1e-3);
  next->run(motions::nudge());  // in phase with the first from here on
  frames(18);
  EXPECT_NEAR(next->position().x, 120, 1e-3);
  frames(18);
  EXPECT_NEAR(next->position().x, 100, 1e-3);
}

// A plain number is a distance downwards: the default goes from 100 to 70, and -20 goes up to 120.
// The vector form is used as the offset itself. After 6 frames out and 6 back the motion ends and
// leaves the node's action list.
TEST_F(MotionsTest, BounceGoesOutAndBack) {
  engine::Node* down = node({0, 100});
  engine::Node* up = node({0, 100});
  engine::Node* side = node({0, 100});
  down->run(motions::bounce());
  up->run(motions::bounce(-20));
  side->run(motions::bounce(engine::Vec2{30, 0}));
  frames(6);
  EXPECT_NEAR(down->position().y, 70, 1e-3);
  EXPECT_NEAR(up->position().y, 120, 1e-3);
  EXPECT_NEAR(side->position().x, 30, 1e-3);
  frames(6);
  EXPECT_NEAR(down->position().y, 100, 1e-3);
  EXPECT_NEAR(up->position().y, 100, 1e-3);
  EXPECT_NEAR(side->position().x, 0, 1e-3);
  EXPECT_EQ(down->runningActions(), 0);
}

TEST_F(MotionsTest, SlideInBounceOrder) {
  engine::Node* tool = node({-500, 848});
  bool done = false;
  tool->run(motions::slideInBounce(
      {85, 848},
      motions::Slide().after(0.3).taking(0.4).withSound("m_btn.mp3").then([&] { done = true; })));
  // The delay of 0.3 s and the slide of 0.4 s make 42 frames, so after 41 the sound must still be
  // silent. The bounce then takes 6 frames down and 6 back, and the callback waits for its end at
  // frame 54.
  frames(41);
  EXPECT_TRUE(calls("sound").empty());
  frames(1);  // 0.7 s: arrived, sound
  EXPECT_NEAR(tool->position().x, 85, 1e-3);
  EXPECT_EQ(calls("sound"), Calls{"m_btn.mp3"});
  frames(6);
  EXPECT_NEAR(tool->position().y, 818, 1e-3);
  EXPECT_FALSE(done);
  frames(6);  // 0.9 s
  EXPECT_NEAR(tool->position().y, 848, 1e-3);
  EXPECT_TRUE(done);
}

TEST_F(MotionsTest, SlideInWithTheSoundAfterAnUpwardBounce) {
  engine::Node* button = node({-550, 878});
  // With no duration given the slide takes 0.4 s, or 24 frames. soundLast moves the sound from the
  // arrival to the end of the bounce, at frame 36.
  button->run(motions::slideInBounce({90, 878}, motions::Slide().bounceBy({0, 20}).soundLast()));
  frames(24);
  EXPECT_NEAR(button->position().x, 90, 1e-3);
  frames(6);
  EXPECT_NEAR(button->position().y, 898, 1e-3);
  EXPECT_TRUE(calls("sound").empty());
  frames(6);
  EXPECT_NEAR(button->position().y, 878, 1e-3);
  EXPECT_EQ(calls("sound"), Calls{"m_btn.mp3"});
}

TEST_F(MotionsTest, SilentSlideAndSilentSound) {
  engine::Node* tomato = node({1600, 748});
  tomato->run(
      motions::slideInBounce({430, 648}, motions::Slide().taking(0.3).silent().bounceBy({0, 30})));
  // An empty sound name must also leave the log empty, just as the silent slide does.
  tomato->run(motions::sound(""));
  frames(30);
  EXPECT_NEAR(tomato->position().x, 430, 1e-3);
  EXPECT_NEAR(tomato->position().y, 648, 1e-3);
  EXPECT_TRUE(calls("sound").empty());
}

TEST_F(MotionsTest, PopUpGrowAndShrink) {
  engine::Node* popup = node({320, 1548});
  popup->setScale(0);
  popup->run(motions::popUpGrow({320, 548}, 1.0, 0.5));
  frames(60);
  EXPECT_NEAR(popup->scaleX(), 1, 1e-5);
  EXPECT_NEAR(popup->position().y, 548, 1e-3);
  // Once at full size the popup overshoots its target by 15, to 563, in 12 frames, then takes 0.5
  // s to settle.
  frames(12);
  EXPECT_NEAR(popup->position().y, 563, 1e-3);
  frames(30);
  EXPECT_NEAR(popup->position().y, 548, 1e-3);
  EXPECT_EQ(popup->runningActions(), 0);

  popup->run(motions::popDownShrink(0.5));
  // The node is hidden in the last frame of the shrink, not before, so it is still visible at
  // frame 29 of 30.
  frames(29);
  EXPECT_TRUE(popup->visible());
  frames(1);
  EXPECT_NEAR(popup->scaleX(), 0, 1e-5);
  EXPECT_FALSE(popup->visible());
}

}  // namespace
