/*
 * Exercises the Animations helpers: the level-unlock rule on stored integers, a texture swap on a
 * moving sprite, and an endless scale cycle. The unlock cases work through the store alone, while
 * the texture cases first write two tiny pictures into a temporary folder and make it the texture
 * root. Time advances by explicit frame steps, 60 to the second, so a motion of 60 units in one
 * second moves one unit per frame.
 */
#include "game/effects/animations.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion.h"
#include "engine/sprite.h"
#include "tests/game/scene_fixture.h"
#include "tests/game/tiny_png.h"

namespace {

class AnimationsTest : public testing_support::SceneFixture {};

struct UnlockCase {
  std::optional<int> selected;
  std::optional<int> highest;
  std::optional<int> highestAfter;  // nullopt: still missing
};
void PrintTo(const UnlockCase& c, std::ostream* os) {
  auto v = [](std::optional<int> n) { return n ? std::to_string(*n) : std::string("none"); };
  *os << "selected " << v(c.selected) << ", highest " << v(c.highest);
}

class UnlockSceneTest : public testing_support::SceneFixture,
                        public ::testing::WithParamInterface<UnlockCase> {};

// A value absent from the case is not written at all, so the store starts without that key. With
// selected 5 and highest 3 the highest becomes 5; with 3 and 5 it stays 5.
TEST_P(UnlockSceneTest, KeepsTheLargerLevel) {
  const UnlockCase& c = GetParam();
  if (c.selected) store().setInt("SelectedLevel", *c.selected);
  if (c.highest) store().setInt("HighestLevel", *c.highest);

  Animations::unlockScene();

  // A default that no case stores, so a key that was never written is told apart from a stored 0.
  constexpr int kMissing = -12345;
  EXPECT_EQ(store().getInt("HighestLevel", kMissing), c.highestAfter.value_or(kMissing));
  // The selected level is an input and must come out unchanged, or still missing.
  EXPECT_EQ(store().getInt("SelectedLevel", kMissing), c.selected.value_or(kMissing));
}

// A missing level counts as 0 in the comparison: selected 1 with no highest writes 1, but selected
// 0 with no highest leaves the key missing.
INSTANTIATE_TEST_SUITE_P(Levels, UnlockSceneTest,
                         ::testing::Values(
                             // 0 is not smaller than 0: nothing is written.
                             UnlockCase{std::nullopt, std::nullopt, std::nullopt},
                             UnlockCase{3, 5, 5}, UnlockCase{5, 3, 5}, UnlockCase{2, 2, 2},
                             UnlockCase{1, std::nullopt, 1}, UnlockCase{std::nullopt, 4, 4},
                             UnlockCase{0, std::nullopt, std::nullopt}));

class ChangeTextureTest : public AnimationsTest {
 protected:
  ChangeTextureTest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "minichores-pictures-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so the pattern must be a writable string and is
    // copied to dir_ afterwards. A constructor cannot use the ASSERT macros, which return from the
    // function, so a failure is recorded and the code goes on.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a picture folder";
    dir_ = pattern;
    // The two pictures differ in both width and height, so a size left over from the old picture
    // shows on either axis.
    testing_support::writeTinyPng((dir_ / "small.png").string(), 10, 20);
    testing_support::writeTinyPng((dir_ / "wide.png").string(), 30, 7);
    engine().textures().setRoot(dir_.string());
  }
  ~ChangeTextureTest() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ChangeTextureTest, TakesTheNewSizeAndKeepsEverythingElse) {
  engine::Sprite* s = add(engine::Sprite::create("small.png"));
  ASSERT_EQ(s->contentSize(), (engine::Size{10, 20}));
  s->setScale(0.5f);
  s->setPosition({100, 200});
  s->setAnchor({0.2f, 0.8f});
  s->setRotation(30);
  s->setOpacity(120);
  s->run(engine::forever(engine::moveBy(1.0, {60, 0})));
  // One frame of the endless motion takes x from 100 to 101, which is the position expected right
  // after the swap.
  frames(1);

  Animations::changetexture(s, "wide.png");

  EXPECT_EQ(s->picture(), "wide.png");
  EXPECT_EQ(s->contentSize(), (engine::Size{30, 7}));
  EXPECT_FLOAT_EQ(s->scaleX(), 0.5f);
  EXPECT_FLOAT_EQ(s->scaleY(), 0.5f);
  EXPECT_EQ(s->position(), (engine::Vec2{101, 200}));
  EXPECT_EQ(s->anchor(), (engine::Vec2{0.2f, 0.8f}));
  EXPECT_FLOAT_EQ(s->rotation(), 30);
  EXPECT_FLOAT_EQ(s->opacity(), 120);
  frames(1);
  EXPECT_FLOAT_EQ(s->position().x, 102);  // its motion goes on

  Animations::changetexture(s, "small.png");
  EXPECT_EQ(s->contentSize(), (engine::Size{10, 20}));
}

TEST_F(ChangeTextureTest, AMissingPictureGivesAnEmptySprite) {
  engine::Sprite* s = add(engine::Sprite::create("small.png"));
  Animations::changetexture(s, "no_such_picture.png");
  EXPECT_EQ(s->contentSize(), (engine::Size{0, 0}));
  Animations::changetexture(nullptr, "small.png");  // nothing to change, nothing breaks
}

// The first second goes from 1.0 down to 0.7, passing 0.85 at the half. After that the scale
// swings between 0.7 and 0.8, one second each way.
TEST_F(AnimationsTest, ScaleUpDown2BreathesBetween07And08) {
  engine::Node* button = add(std::make_unique<engine::Node>());
  Animations::scaleUpDown2(button);
  frames(30);
  EXPECT_NEAR(button->scaleX(), 0.85f, 1e-4);
  frames(30);  // 1 s: down to 0.7
  EXPECT_NEAR(button->scaleX(), 0.7f, 1e-4);
  EXPECT_NEAR(button->scaleY(), 0.7f, 1e-4);
  frames(60);  // 2 s: up to 0.8
  EXPECT_NEAR(button->scaleX(), 0.8f, 1e-4);
  // Sampling after each of the 240 frames catches a jump that lasts a single frame, which a check
  // at the end would miss.
  float largest = 0;
  for (int i = 0; i < 240; ++i) {
    frames(1);
    largest = std::max(largest, button->scaleX());
  }
  EXPECT_NEAR(largest, 0.8f, 1e-4);           // never back to 1.0
  EXPECT_NEAR(button->scaleX(), 0.8f, 1e-4);  // 6 s: three whole cycles
}

}  // namespace
