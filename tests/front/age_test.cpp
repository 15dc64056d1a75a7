/*
 * Drives the age scene with taps, Back presses and counted frames, then checks its pictures,
 * sounds, stage and scene requests. Each test starts from a scene that has already run one frame,
 * with the log emptied. A choice leads from the first answer to the second and then to done, but
 * the stage changes only when a 0.4 s hold runs out, so tests wait 0.5 s between choices that must
 * both count. Next is disabled until the first choice, and a Back that follows Next asks for no
 * further scene.
 */
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/front/scene_age.h"
#include "tests/front/front_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using Stage = Scene_Age::Stage;

// Where picked pictures land: the first choice puts both copies of its picture in slot 1, and the
// second choice puts its own second copy in slot 2.
constexpr engine::Vec2 kSlot1{420, 348}, kSlot2{510, 348};

class AgeTest : public front_test::FrontFixture {
 protected:
  void SetUp() override {
    age = start<Scene_Age>();
    ASSERT_NE(age, nullptr);
    frames(1);
    // Drops the calls logged while the scene was built, so a test counts only what it causes
    // itself.
    clearLog();
  }
  Scene_Age* age = nullptr;
};

TEST_F(AgeTest, BuildPlacesTheChoicesAsTabled) {
  using front_test::Piece;
  front_test::expectPieces(age, {Piece{"nextMenu", "", {0, 0}, 55, true},
                                 Piece{"nextButton", "c_btn_next.png", {500, 148}, 0, true},
                                 Piece{"background", "sa_bg.png", {320, 548}, 0, true},
                                 Piece{"homeBackground", "sh_bg.jpg", {320, 548}, -1, true},
                                 Piece{"choicePicture1", "sa_1.png", {170, 748}, 10, true},
                                 Piece{"choicePicture2", "sa_2.png", {340, 748}, 10, true},
                                 Piece{"choicePicture3", "sa_3.png", {470, 748}, 10, true},
                                 Piece{"choicePicture4", "sa_4.png", {170, 598}, 10, true},
                                 Piece{"choicePicture5", "sa_5.png", {320, 598}, 10, true},
                                 Piece{"choicePicture6", "sa_6.png", {470, 598}, 10, true},
                                 Piece{"choicePicture7", "sa_7.png", {170, 448}, 10, true},
                                 Piece{"choicePicture8", "sa_8.png", {320, 448}, 10, true},
                                 Piece{"choicePicture9", "sa_9.png", {470, 448}, 10, true},
                                 Piece{"choicePicture10", "sa_10.png", {320, 328}, 10, true}});
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE("choice " + std::to_string(k));
    const std::string picture = "sa_" + std::to_string(k) + ".png";
    // A choice has two copies because the same picture may be picked twice and must then show in
    // both slots.
    for (const engine::Sprite* copy : {age->firstAnswer(k), age->secondAnswer(k)}) {
      EXPECT_EQ(copy->picture(), picture);
      EXPECT_EQ(copy->z(), 10);
      EXPECT_FALSE(copy->visible());
    }
  }
  EXPECT_FALSE(age->next()->enabled());
}

TEST_F(AgeTest, AsksTheQuestionHalfASecondAfterTheBuild) {
  // SetUp ran one frame already; the question comes on frame 30.
  frames(28);
  // 29 frames have run by now, one short of the 30 that make 0.5 s.
  EXPECT_TRUE(calls("sound").empty());
  frames(1);
  EXPECT_EQ(calls("sound"), (Strings{"m_age.mp3"}));
  EXPECT_TRUE(calls("music").empty());  // the home track keeps playing
}

TEST_F(AgeTest, NextDoesNothingBeforeAChoice) {
  EXPECT_FALSE(age->next()->enabled());
  tapOn(age->next());
  seconds(1.5);
  EXPECT_TRUE(sceneRequests().empty());
}

TEST_F(AgeTest, FirstChoiceShowsInSlotOneAndEnablesNext) {
  tapOn(age->choice(4));
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);
  EXPECT_TRUE(age->next()->enabled());
  EXPECT_TRUE(age->firstAnswer(4)->visible());
  EXPECT_TRUE(age->secondAnswer(4)->visible());
  EXPECT_EQ(age->firstAnswer(4)->position(), kSlot1);
  // The second copy sits on the same spot, so the two look like one picture; picking 4 again would
  // move this copy to slot 2.
  EXPECT_EQ(age->secondAnswer(4)->position(), kSlot1);
  EXPECT_GT(age->next()->runningActions(), 0);  // the nudge
  seconds(0.5);
  EXPECT_EQ(age->currentStage(), Stage::SecondAnswer);

  tapOn(age->next());
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Selection"}));
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);  // next plays no click
  seconds(1.1);
  EXPECT_EQ(runningName(), "Scene_Selection");
}

TEST_F(AgeTest, SameChoiceTwiceFillsBothSlots) {
  tapOn(age->choice(10));
  // 30 frames, past the 24-frame hold; without this wait the second tap would be ignored.
  seconds(0.5);
  tapOn(age->choice(10));
  EXPECT_EQ(age->firstAnswer(10)->position(), kSlot1);
  EXPECT_EQ(age->secondAnswer(10)->position(), kSlot2);
  seconds(0.5);
  EXPECT_EQ(age->currentStage(), Stage::Done);
}

TEST_F(AgeTest, DifferentSecondChoiceGoesToSlotTwo) {
  tapOn(age->choice(1));
  seconds(0.5);
  tapOn(age->choice(2));
  EXPECT_EQ(age->firstAnswer(1)->position(), kSlot1);
  EXPECT_EQ(age->secondAnswer(2)->position(), kSlot2);
  EXPECT_TRUE(age->secondAnswer(2)->visible());
  EXPECT_FALSE(age->firstAnswer(2)->visible());
}

TEST_F(AgeTest, ASecondTouchWithinTheHoldIsIgnored) {
  tapOn(age->choice(1));  // 7 frames
  tapOn(age->choice(2));  // 14 frames after the first: inside the 0.4 s hold
  EXPECT_FALSE(age->secondAnswer(2)->visible());
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);
  // The stage is still the first one because it moves on when the hold ends, not when the choice
  // is made.
  EXPECT_EQ(age->currentStage(), Stage::FirstAnswer);
}

TEST_F(AgeTest, AfterTwoAnswersTouchesAreIgnoredButNextWorks) {
  tapOn(age->choice(3));
  seconds(0.5);
  tapOn(age->choice(5));
  seconds(0.5);
  // Clears the clicks of both answers, so an empty sound list shows that the third tap made none.
  clearLog();
  tapOn(age->choice(7));
  EXPECT_FALSE(age->firstAnswer(7)->visible());
  EXPECT_FALSE(age->secondAnswer(7)->visible());
  EXPECT_TRUE(calls("sound").empty());
  tapOn(age->next());
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Selection"}));
}

TEST_F(AgeTest, TouchesOutsideTheChoicesDoNothing) {
  tap({20, 1000});
  EXPECT_TRUE(calls("sound").empty());
  EXPECT_EQ(age->currentStage(), Stage::FirstAnswer);
}

TEST_F(AgeTest, BackLeavesForHomeOnce) {
  back();
  back();
  frames(1);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Home"}));
  seconds(1.1);
  EXPECT_EQ(runningName(), "Scene_Home");
}

TEST_F(AgeTest, NextAndBackTogetherAskForOneScene) {
  tapOn(age->choice(1));
  seconds(0.5);
  // Called directly because a tap would run 7 frames; this way no frame passes between Next and
  // Back, and Back finds the scene already leaving.
  age->menuCloseCallback(age->next());
  back();
  frames(1);
  EXPECT_EQ(sceneRequests(), (Strings{"replace Scene_Selection"}));
}

}  // namespace
