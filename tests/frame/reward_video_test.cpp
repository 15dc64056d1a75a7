// The rewarded-video layer: it pops itself after 0.5 s, takes one platform answer while it is on
// top, and never lets a late answer pop the mini-game beneath it.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/engine.h"
#include "engine/label.h"
#include "game/frame/reward_video.h"
#include "tests/frame/frame_scenes.h"

namespace frame_test {
namespace {

using Strings = std::vector<std::string>;

class RewardVideoTest : public FrameFixture {
 protected:
  // A store scene with the video layer pushed over it, as the store's video button does.
  Reward_Video* pushVideo() {
    game = start<FlowerScene>();
    frames(1);
    Reward_Video* v = push<Reward_Video>();
    clearLog();
    return v;
  }
  // What the running scene's layer does with an answer, as the headless host delivers it.
  bool answerRunning(const std::string& text) {
    engine::Scene* s = running();
    if (!s || s->children().empty()) return false;
    auto* l = static_cast<engine::Layer*>(s->children().front().get());
    return l->platformAnswer({{"test_response", text}});
  }
  bool written(const std::string& key) {
    // An int other than -1, or a bool (a bool read ignores its default).
    return store().getInt(key, -1) != -1 ||
           store().getBool(key, true) == store().getBool(key, false);
  }
  FlowerScene* game = nullptr;
};

TEST_F(RewardVideoTest, PopsItselfHalfASecondAfterItIsPushed) {
  Reward_Video* v = pushVideo();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(runningName(), "Reward_Video");
  EXPECT_FALSE(v->touchHandlers());  // no touch listener, no key input
  EXPECT_FALSE(v->keyHandler());
  frames(28);
  EXPECT_EQ(runningName(), "Reward_Video");
  frames(3);
  EXPECT_EQ(calls("scene"), (Strings{"pop Test_FlowerLike"}));
  EXPECT_EQ(layer<FlowerScene>(), game);
  EXPECT_EQ(stackSize(), 1u);
  seconds(1);
  EXPECT_EQ(stackSize(), 1u);
  EXPECT_FALSE(written("Video_Watched"));
  EXPECT_TRUE(messages().empty());
}

TEST_F(RewardVideoTest, WithoutAnAnswerNothingIsStored) {
  engine().director().runWithScene(Reward_Video::createScene());
  seconds(1);  // alone on the stack it has nothing to pop back to
  EXPECT_FALSE(written("COINS"));
  EXPECT_FALSE(written("Video_Watched"));
}

struct AnswerCase {
  const char* name;
  Reward_Video::Answer value;
  bool watched;
  std::string label;
};
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class RewardAnswer : public RewardVideoTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RewardAnswer, RecordsTheOutcomeAndPops) {
  const AnswerCase& c = GetParam();
  Reward_Video* v = pushVideo();
  EXPECT_TRUE(v->gameTestMethod(nullptr, &c.value));

  // The answer's text is shown while the layer leaves.
  engine::Label* label = nullptr;
  for (auto& child : v->children())
    if (child->kind() == engine::NodeKind::Label) label = static_cast<engine::Label*>(child.get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), c.label);
  EXPECT_EQ(label->font(), "Arial");
  EXPECT_EQ(label->position(), (Vec2{320, 548}));
  EXPECT_EQ(label->z(), 11);

  EXPECT_EQ(store().getBool("Video_Watched", !c.watched), c.watched);
  if (c.watched) {
    EXPECT_EQ(messages(), (Strings{"showSlot3"}));
    EXPECT_EQ(store().getInt("COINS", 0), 100);
  } else {
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(store().getInt("COINS", -1), -1);
  }
  frames(1);
  EXPECT_EQ(layer<FlowerScene>(), game);
  seconds(0.3);  // the game collects the reward
  EXPECT_EQ(store().getInt("coin", 0), c.watched ? 100 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    VideoAnswers, RewardAnswer,
    ::testing::Values(
        AnswerCase{"Watched", {{"test_response", "video_watched"}}, true, "video_watched"},
        AnswerCase{"Skipped", {{"test_response", "video_skipped"}}, false, "video_skipped"},
        AnswerCase{"OtherCase", {{"test_response", "Video_Watched"}}, false, "Video_Watched"},
        AnswerCase{"NoResponse", {{"other", "video_watched"}}, false, ""}),
    [](const ::testing::TestParamInfo<AnswerCase>& param) {
      return std::string(param.param.name);
    });

TEST_F(RewardVideoTest, AnAnswerThatIsNoMapDoesNothing) {
  Reward_Video* v = pushVideo();
  EXPECT_FALSE(v->gameTestMethod(nullptr, nullptr));
  frames(1);
  EXPECT_EQ(runningName(), "Reward_Video");
  EXPECT_FALSE(written("Video_Watched"));
}

TEST_F(RewardVideoTest, ReachedThroughThePlatformAnswerOfTheRunningLayer) {
  pushVideo();
  EXPECT_TRUE(answerRunning("video_watched"));
  frames(1);
  EXPECT_EQ(layer<FlowerScene>(), game);
  EXPECT_EQ(store().getInt("COINS", 0), 100);
}

TEST_F(RewardVideoTest, ASecondAnswerCreditsNothingMore) {
  Reward_Video* v = pushVideo();
  Reward_Video::Answer watched{{"test_response", "video_watched"}};
  EXPECT_TRUE(v->gameTestMethod(nullptr, &watched));
  EXPECT_FALSE(v->gameTestMethod(nullptr, &watched));  // the same frame, before the pop
  EXPECT_EQ(store().getInt("COINS", 0), 100);
  EXPECT_EQ(calls("scene"), (Strings{"pop Test_FlowerLike"}));
  frames(1);
  EXPECT_EQ(stackSize(), 1u);
}

TEST_F(RewardVideoTest, AnswersAfterTheLayerHasGoneNeverPopTheGame) {
  pushVideo();
  seconds(0.6);  // popped itself
  ASSERT_EQ(layer<FlowerScene>(), game);
  EXPECT_FALSE(answerRunning("video_watched"));
  EXPECT_FALSE(answerRunning("video_skipped"));
  frames(2);
  EXPECT_EQ(layer<FlowerScene>(), game);
  EXPECT_EQ(stackSize(), 1u);
  EXPECT_TRUE(calls("scene").size() == 1u);  // only the video layer's own pop
  EXPECT_FALSE(written("Video_Watched"));
}

TEST_F(RewardVideoTest, AnEarlyAnswerLeavesNoSecondPopBehind) {
  start<FormAScene>();
  frames(1);
  push<FlowerScene>();
  Reward_Video* v = push<Reward_Video>();
  ASSERT_EQ(stackSize(), 3u);
  frames(5);
  Reward_Video::Answer skipped{{"test_response", "no_fill"}};
  v->gameTestMethod(nullptr, &skipped);
  seconds(1);  // past the layer's own 0.5 s
  EXPECT_EQ(stackSize(), 2u);
  EXPECT_EQ(runningName(), "Test_FlowerLike");
}

TEST_F(RewardVideoTest, AnswerWhileNotOnTopIsIgnored) {
  pushVideo();
  auto loose = Reward_Video::createScene();  // never pushed
  auto* v = static_cast<Reward_Video*>(loose->children().front().get());
  Reward_Video::Answer watched{{"test_response", "video_watched"}};
  EXPECT_FALSE(v->gameTestMethod(nullptr, &watched));
  frames(1);
  EXPECT_EQ(runningName(), "Reward_Video");
  EXPECT_FALSE(written("COINS"));
}

TEST_F(RewardVideoTest, RewardAddsToCoinsAlreadyPending) {
  Reward_Video* v = pushVideo();
  store().setInt("COINS", 30);  // credited by the shell while the game is paused
  Reward_Video::Answer watched{{"test_response", "video_watched"}};
  v->gameTestMethod(nullptr, &watched);
  EXPECT_EQ(store().getInt("COINS", 0), 130);
}

}  // namespace
}  // namespace frame_test
