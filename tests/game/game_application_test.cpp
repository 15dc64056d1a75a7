/*
 * Checks the application's life cycle: the global music flag, the library start and stop calls,
 * the pause and resume of the frame loop, and the settings made at launch. Library start creates
 * the application object and stop destroys it, with a count of live objects as the witness. The
 * fixture tests build an application on the stack instead and call its callbacks by hand. The
 * music flag is global and outlives a test, so the cases set it before relying on later values.
 */
#include "game/app/game_application.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/motion.h"
#include "game/base/music_state.h"
#include "tests/game/scene_fixture.h"

namespace {

// Read during dynamic initialisation; musicState is constant-initialised before any of it.
const int musicStateAtLoad = getMusicState();

TEST(MusicStateTest, StartsOnAndRoundTrips) {
  EXPECT_EQ(musicStateAtLoad, 1);
  setMusicState(0);
  EXPECT_EQ(getMusicState(), 0);
  // Reads the variable directly to prove that the setter and getter work on this same global.
  EXPECT_EQ(musicState, 0);
  setMusicState(1);
  EXPECT_EQ(getMusicState(), 1);
}

TEST(LibraryStartTest, KeepsExactlyOneApplication) {
  // Music is off beforehand, so the 1 read after the start must come from the start itself.
  setMusicState(0);
  minichores_library_start();
  EXPECT_EQ(getMusicState(), 1);  // the application switches music on again
  engine::Application* first = engine::Application::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GameApplication::liveCount(), 1);

  minichores_library_start();  // a second load replaces the first object
  EXPECT_EQ(GameApplication::liveCount(), 1);
  ASSERT_NE(engine::Application::instance(), nullptr);
  // The type is tested rather than a changed address, because the new object may be given the
  // memory the first one freed.
  EXPECT_NE(dynamic_cast<GameApplication*>(engine::Application::instance()), nullptr);

  minichores_library_stop();
  EXPECT_EQ(GameApplication::liveCount(), 0);
  EXPECT_EQ(engine::Application::instance(), nullptr);
  minichores_library_stop();  // stopping twice is harmless
  EXPECT_EQ(GameApplication::liveCount(), 0);
}

class GameApplicationTest : public testing_support::SceneFixture {};

TEST_F(GameApplicationTest, BackgroundStopsOnlyTheFrameLoop) {
  GameApplication app;
  engine::Node* node = add(std::make_unique<engine::Node>());
  node->run(engine::moveBy(1.0, {60, 0}));
  audio_.playMusic("m_bg.mp3", true);
  frames(10);
  // Drops the playMusic entry logged above, so that the empty music log expected at the end covers
  // just the background and foreground calls.
  clearLog();

  app.applicationDidEnterBackground();
  EXPECT_FALSE(engine().loopRunning());
  long stoppedAt = engine().frames();
  frames(30);
  EXPECT_EQ(engine().frames(), stoppedAt);
  EXPECT_FLOAT_EQ(node->position().x, 10);  // no time passes in the background

  app.applicationWillEnterForeground();
  EXPECT_TRUE(engine().loopRunning());
  // The 30 frames asked for during the pause are not made up: x goes from 10 to 15, not to 45.
  frames(5);
  EXPECT_FLOAT_EQ(node->position().x, 15);

  // Audio is left alone both ways.
  EXPECT_TRUE(calls("music").empty());
  EXPECT_TRUE(calls("sounds_stop").empty());
  EXPECT_TRUE(calls("volume").empty());
  EXPECT_EQ(audio_.music(), "m_bg.mp3");
}

// Starts from the plain engine fixture, without the empty scene of SceneFixture, so the running
// scene must come from the launch.
class GameApplicationLaunchTest : public testing_support::EngineFixture {};

TEST_F(GameApplicationLaunchTest, LaunchConfiguresTheViewAndRunsTheHomeScene) {
  GameApplication app;
  // Sets a different resolution and frame interval first, so the values checked below can only
  // pass if the launch replaces them.
  engine().view().setDesignResolution({100, 100}, engine::View::Policy::ExactFit);
  engine().director().setFrameInterval(1.0 / 30);

  EXPECT_TRUE(app.applicationDidFinishLaunching());

  EXPECT_FALSE(engine().director().displayStats());
  EXPECT_EQ(engine().view().designResolution(), (engine::Size{640, 1096}));
  EXPECT_DOUBLE_EQ(engine().director().frameInterval(), 1.0 / 60);
  EXPECT_EQ(runningName(), "Scene_Home");
}

TEST_F(GameApplicationLaunchTest, ExactFitStretchesAWideScreen) {
  GameApplication app;
  app.applicationDidFinishLaunching();
  // A 1280 x 1096 screen: x is halved, y kept; no letterbox offset.
  engine().view().setFrameSize({1280, 1096});
  // Screen y grows downwards and design y upwards, so the top edge, y 0, maps to 1096 while the
  // middle, 548, maps to itself.
  engine::Vec2 p = engine().view().toDesign({1280, 0});
  EXPECT_FLOAT_EQ(p.x, 640);
  EXPECT_FLOAT_EQ(p.y, 1096);
  p = engine().view().toDesign({640, 548});
  EXPECT_FLOAT_EQ(p.x, 320);
  EXPECT_FLOAT_EQ(p.y, 548);
}

}  // namespace
