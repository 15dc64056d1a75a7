/*
 * Checks the loading scene against a table of timed events, frame by frame at 60 frames a second.
 * The central tests build the scene for a stored level, let watch record progress changes,
 * messages and scene requests, and compare the record with the table turned into frames. Because
 * whole lists are compared, an extra, missing, late or reordered event fails. Other tests cover
 * the pictures, the bar, the flicker and input that must be ignored.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "game/app/level_registry.h"
#include "game/front/scene_loading.h"
#include "tests/front/front_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// 540 frames, which runs past the mini-game start at frame 450, so anything sent after the last
// expected event is recorded too.
constexpr int kFramesToWatch = 9 * 60;

// Frame (counted from the first frame the scene runs, which is frame 1) on which something due
// at `seconds` happens: a step due at the very start happens on the first frame.
int frameOf(double seconds) {
  // Rounding matters because a product such as 5.8 * 60 may come out just below the whole number,
  // and cutting it off would give a frame too early. 0.2 s gives frame 12, and 0.0 s gives 0,
  // which is raised to 1.
  return std::max(1, int(std::lround(seconds * 60)));
}

struct Event {
  int frame;
  std::string what;
  friend bool operator==(const Event&, const Event&) = default;
};

// Lets GoogleTest print the events readably when two timelines differ.
std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{" << e.frame << ", " << e.what << "}";
}

class LoadingTest : public front_test::FrontFixture {
 protected:
  Scene_Loading* build(int level) {
    // The level has to be stored before the scene starts. The log is cleared before the first
    // frame, so watch begins with no build messages to count.
    store().setInt("level", level);
    Scene_Loading* l = start<Scene_Loading>();
    clearLog();
    return l;
  }

  // Runs the scene frame by frame and notes every change of progress, every message and every
  // scene request, with the frame it happened on.
  std::vector<Event> watch(Scene_Loading* l) {
    std::vector<Event> seen;
    int progress = l->progressValue();
    std::size_t messagesSeen = 0, scenesSeen = 0;
    for (int f = 1; f <= kFramesToWatch; ++f) {
      frames(1);
      // The layer check comes first on purpose: once another scene is on top, l may no longer
      // exist and must not be read.
      if (layerOf<Scene_Loading>() == l && l->progressValue() != progress) {
        progress = l->progressValue();
        seen.push_back({f, "progress " + std::to_string(progress)});
      }
      // Both calls return the whole list since the last clear, so the two counters mark what was
      // already noted. Within one frame the order is progress, messages, scene requests, and
      // expected lists must follow it.
      Strings m = messages(), s = sceneRequests();
      for (; messagesSeen < m.size(); ++messagesSeen) seen.push_back({f, m[messagesSeen]});
      for (; scenesSeen < s.size(); ++scenesSeen) seen.push_back({f, s[scenesSeen]});
    }
    return seen;
  }
};

// The loading timeline, in seconds after the build.
struct Row {
  double at;
  const char* what;
};
// Progress climbs by 5 every 0.2 s to 90 at 3.4 s, waits two seconds, then goes on from 95 to 110.
// It passes 100 although the bar is full by then.
constexpr Row kTimeline[] = {
    {0.0, "progress 5"},   {0.2, "progress 10"},  {0.4, "progress 15"}, {0.6, "progress 20"},
    {0.8, "progress 25"},  {1.0, "progress 30"},  {1.2, "progress 35"}, {1.4, "progress 40"},
    {1.6, "progress 45"},  {1.8, "progress 50"},  {2.0, "progress 55"}, {2.2, "progress 60"},
    {2.4, "progress 65"},  {2.6, "progress 70"},  {2.8, "progress 75"}, {3.0, "progress 80"},
    {3.2, "progress 85"},  {3.4, "progress 90"},  {5.4, "progress 95"}, {5.6, "progress 100"},
    {5.8, "progress 105"}, {6.0, "progress 110"}, {6.5, "showSlot2"},
};
// Kept out of the table because this step leaves a trace only when the level has a mini-game.
constexpr double kMiniGameAt = 7.5;

std::vector<Event> expectedTimeline() {
  std::vector<Event> out;
  for (const Row& r : kTimeline) out.push_back({frameOf(r.at), r.what});
  return out;
}

TEST_F(LoadingTest, TimelineRunsToTheAdAndStopsWhenNoGameIsThere) {
  // A level outside 0..4 never has a mini-game: the schedule runs out and nothing starts.
  EXPECT_EQ(watch(build(9)), expectedTimeline());
  EXPECT_EQ(runningName(), "Scene_Loading");
  EXPECT_FLOAT_EQ(layerOf<Scene_Loading>()->progressBar()->fill(), 1.0f);
}

TEST_F(LoadingTest, TimelineStartsTheStoredMiniGameAtSevenAndAHalfSeconds) {
  SceneFactory factory = miniGameFactory(0);
  std::vector<Event> expected = expectedTimeline();
  // Without a factory for level 0, the plain timeline is the whole expectation.
  if (factory) {
    // The mini-game is built when it is asked for, so its own build messages come first.
    clearLog();
    // Building one here yields its name and, in the log just cleared, the messages that its build
    // sends.
    std::string name(factory()->className());
    for (const std::string& m : messages()) expected.push_back({frameOf(kMiniGameAt), m});
    expected.push_back({frameOf(kMiniGameAt), "replace " + name});
  }
  store().setInt("level", 0);
  Scene_Loading* l = start<Scene_Loading>();
  // Needed again, since the messages of the trial build above would otherwise be recorded on frame
  // 1.
  clearLog();
  EXPECT_EQ(watch(l), expected);
}

TEST_F(LoadingTest, MiniGameFadesInOverPointEightSeconds) {
  SceneFactory factory = miniGameFactory(0);
  if (!factory) GTEST_SKIP() << "no mini-game is built for level 0 yet";
  start<Scene_Loading>();  // "level" missing: the car cleanup
  // Stops on frame 450, the very frame of the request, while the transition is still under way.
  frames(frameOf(kMiniGameAt));
  auto t = engine().director().transition();
  ASSERT_TRUE(t.has_value());
  EXPECT_NEAR(t->fade, 0.8, 1e-9);
}

TEST_F(LoadingTest, NegativeLevelStartsNothing) {
  build(-1);
  seconds(9);
  EXPECT_TRUE(sceneRequests().empty());
  EXPECT_EQ(runningName(), "Scene_Loading");
}

TEST_F(LoadingTest, BuildPlacesThePicturesAsTabled) {
  Scene_Loading* l = build(0);
  using front_test::Piece;
  front_test::expectPieces(l, {Piece{"background", "sl_bg.jpg", {320, 548}, 1, true},
                               Piece{"boxBack", "sl_box_back.png", {320, 548}, 4, true},
                               Piece{"loadingPicture", "sl_loading_1.png", {320, 548}, 6, true},
                               Piece{"barBack", "sl_bar_bg.png", {320, 548}, 4, true},
                               Piece{"bar", "", {63, 505.5f}, 4, true}});
  // expectPieces reads pictures from sprites and buttons only, so the bar's row has an empty one
  // and its picture is checked here.
  EXPECT_EQ(l->progressBar()->picture(), "sl_bar.png");
  // The box, the bar's back and the bar share z 4, so only their order among equals keeps the bar
  // visible on top.
  EXPECT_TRUE(front_test::drawnUnder(l, "boxBack", "barBack"));
  EXPECT_TRUE(front_test::drawnUnder(l, "barBack", "bar"));
}

TEST_F(LoadingTest, BarFillsFromTheLeftCornerAndShowsFullAbove100) {
  Scene_Loading* l = build(9);
  engine::ProgressBar* bar = l->progressBar();
  EXPECT_EQ(bar->anchor(), (engine::Vec2{0, 0}));
  EXPECT_EQ(bar->position(), (engine::Vec2{63, 505.5f}));
  EXPECT_FLOAT_EQ(bar->percent(), 0);
  // At 3.5 s progress rests at 90, between the steps at 3.4 and 5.4 s. The next wait ends at 6.1
  // s, just after the step to 110, where the fill stops at 1.
  seconds(3.5);
  EXPECT_FLOAT_EQ(bar->fill(), 0.9f);
  seconds(2.6);
  EXPECT_FLOAT_EQ(bar->percent(), 110);
  EXPECT_FLOAT_EQ(bar->fill(), 1.0f);
}

TEST_F(LoadingTest, PictureFlickersEveryFifthOfASecond) {
  Scene_Loading* l = build(9);
  const char* expected[] = {"sl_loading_1.png", "sl_loading_2.png", "sl_loading_1.png",
                            "sl_loading_2.png", "sl_loading_1.png", "sl_loading_2.png"};
  EXPECT_EQ(l->loadingImage()->picture(), "sl_loading_1.png");
  for (const char* picture : expected) {
    // 12 frames are 0.2 s. The first sample still shows the starting picture; the change is first
    // seen after 24 frames.
    frames(12);
    EXPECT_EQ(l->loadingImage()->picture(), picture);
  }
  seconds(8);  // still flickering once the schedule has run out
  std::string before = l->loadingImage()->picture();
  frames(12);
  EXPECT_NE(l->loadingImage()->picture(), before);
}

TEST_F(LoadingTest, IgnoresBackAndTouches) {
  build(9);
  back();
  tap({320, 548});
  seconds(1);
  EXPECT_TRUE(sceneRequests().empty());
  EXPECT_TRUE(calls("sound").empty());
}

TEST_F(LoadingTest, AdsSwitchedOffKeepsTheTimeline) {
  store().setInt("remove_ads", 1);
  // The timeline still contains showSlot2: the scene sends that message whatever "remove_ads"
  // holds.
  EXPECT_EQ(watch(build(9)), expectedTimeline());
  EXPECT_TRUE(calls("ads").empty());
}

}  // namespace
