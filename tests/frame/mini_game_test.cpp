// The shared mini-game frame: build, intro, touch routing, done button, level-complete menu of
// both forms, and the Back key with its latch.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "tests/frame/frame_scenes.h"

namespace frame_test {
namespace {

using Strings = std::vector<std::string>;

// Runs whole scenes on a simulated clock and checks what they leave in the node tree, the settings
// store and a log of outside calls. A test gets the game layer from start(), steps it with
// frames() or seconds() at 60 frames a second, and sends input through press(), tap(), drag() or
// back(). clearLog() comes right before the action under test, so that calls() and messages() hold
// its effects and not those of the build. The menu and Back tests come in two forms: FormAScene
// stands for form A and FlowerScene for form B, which also uses "DressUp" and sends platform
// messages.
class MiniGameTest : public FrameFixture {};

// --- Build ---------------------------------------------------------------------------------

TEST_F(MiniGameTest, BoardAndItsFiveButtonsWaitHiddenAboveTheScreen) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->completeBoard->picture(), "c_complete.png");
  // The board starts out of place as well as hidden. showLevelComplete() later has to bring its y
  // to layout::kCenter.y.
  EXPECT_EQ(g->completeBoard->position(), (Vec2{320, 1148}));
  EXPECT_EQ(g->completeBoard->z(), 500);
  EXPECT_FALSE(g->completeBoard->visible());
  EXPECT_EQ(g->completeBoard->name(), "completeBoard");
  // The menu sits at the board's origin and is its child, so the button positions below are board
  // coordinates and the buttons move and hide with the board.
  EXPECT_EQ(g->completeMenu->parent(), g->completeBoard);
  EXPECT_EQ(g->completeMenu->z(), 500);
  EXPECT_EQ(g->completeMenu->position(), (Vec2{0, 0}));

  struct Expected {
    engine::Button* button;
    const char* name;
    const char* normal;
    const char* pressed;
    Vec2 at;  // in the board's coordinates
  };
  // The row order is the expected child order too: the loop below uses one index for both the
  // table and the menu's children.
  const Expected table[] = {
      {g->completeHome, "completeHome", "c_home.png", "c_home_p.png", {220, 583}},
      {g->completeRate, "completeRate", "c_rate_us.png", "c_rate_us_p.png", {100, 430}},
      {g->completeReplay, "completeReplay", "c_play_again.png", "c_play_again_p.png", {460, 583}},
      {g->completeNext, "completeNext", "c_next.png", "c_next_p.png", {320, 430}},
      {g->completeMore, "completeMore", "c_more_games.png", "c_more_games_p.png", {547, 430}},
  };
  std::vector<engine::Node*> order;
  for (auto& c : g->completeMenu->children()) order.push_back(c.get());
  // Fatal on purpose, because the loop reads order[0] to order[4].
  ASSERT_EQ(order.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(order[i], table[i].button);  // menu order: home, rate, replay, next, more
    EXPECT_EQ(table[i].button->name(), table[i].name);
    EXPECT_EQ(table[i].button->normalPicture(), table[i].normal);
    EXPECT_EQ(table[i].button->pressedPicture(), table[i].pressed);
    EXPECT_EQ(table[i].button->position(), table[i].at);
  }
}

struct DoneCase {
  const char* name;
  // A plain function pointer, so that one table can hold scenes of different classes.
  frame::MiniGame* (*start)(FrameFixture&);
  Vec2 at;
  float scale;
  // Depth of the menu that holds the button, not of the button itself.
  int z;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const DoneCase& c, std::ostream* os) {
  *os << c.name;
}

class DoneButtonLook : public MiniGameTest, public ::testing::WithParamInterface<DoneCase> {};

TEST_P(DoneButtonLook, PlacedScaledAndNudgedPerScene) {
  const auto& [name, startScene, at, scale, z] = GetParam();
  frame::MiniGame* g = startScene(*this);
  EXPECT_EQ(g->doneButton->name(), "doneButton");
  EXPECT_EQ(g->doneButton->normalPicture(), "c_btn_next.png");
  EXPECT_EQ(g->doneButton->pressedPicture(), "c_btn_next_p.png");
  EXPECT_FALSE(g->doneButton->visible());
  // Read before any frame has been stepped here, since the nudge changes x as soon as the clock
  // runs.
  EXPECT_EQ(g->doneButton->position(), at);
  EXPECT_FLOAT_EQ(g->doneButton->scaleX(), scale);
  ASSERT_NE(g->doneButton->parent(), nullptr);
  EXPECT_EQ(g->doneButton->parent()->children().size(), 1u);  // alone in its menu
  EXPECT_EQ(g->doneButton->parent()->z(), z);
  EXPECT_EQ(g->doneButton->parent()->parent(), g);
  // The nudge runs while hidden: 10 points right in 0.3 s, then back.
  frames(18);
  // 18 frames at 60 a second make 0.3 s. For FormA x goes from 540 to 550 here and is back at 540
  // after the next 18 frames.
  EXPECT_NEAR(g->doneButton->position().x, at.x + 10, 1e-3);
  frames(18);
  EXPECT_NEAR(g->doneButton->position().x, at.x, 1e-3);
}

// Gives each scene class a function of the same signature and turns the S* into a MiniGame*, as
// DoneCase::start needs.
template <class S>
frame::MiniGame* startAs(FrameFixture& f) {
  return f.start<S>();
}

// The lambda at the end makes the case name part of the test name, so the names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    FrameScenes, DoneButtonLook,
    ::testing::Values(DoneCase{"FormA", startAs<FormAScene>, {540, 128}, 1.0f, 25},
                      DoneCase{"Salad", startAs<SaladScene>, {540, 968}, 0.85f, 50},
                      DoneCase{"Lunch", startAs<LunchScene>, {520, 948}, 1.0f, 25},
                      DoneCase{"Flower", startAs<FlowerScene>, {120, 998}, 1.0f, 55}),
    [](const ::testing::TestParamInfo<DoneCase>& param) { return std::string(param.param.name); });

// Both particle systems exist from the build on but must not emit until something starts them.
TEST_F(MiniGameTest, ParticlesAreBuiltStoppedWhereTheSceneSays) {
  FlowerScene* g = start<FlowerScene>();
  frames(1);
  EXPECT_EQ(g->doneSparkle->file(), "p_done.plist");
  EXPECT_EQ(g->doneSparkle->name(), "doneSparkle");
  EXPECT_FALSE(g->doneSparkle->emitting());
  EXPECT_EQ(g->doneSparkle->z(), 50);
  EXPECT_EQ(g->finalParticle->file(), "p_final_screen.plist");
  EXPECT_EQ(g->finalParticle->name(), "finalParticle");
  EXPECT_FALSE(g->finalParticle->emitting());
  EXPECT_EQ(g->finalParticle->position(), (Vec2{450, 548}));
  EXPECT_EQ(g->finalParticle->z(), 5);
  EXPECT_EQ(g->contentBuilt, 1);
  EXPECT_FALSE(g->busy);
  EXPECT_FALSE(g->backPressed);
}

TEST_F(MiniGameTest, MessageAtBuildPerScene) {
  struct Case {
    const char* scene;
    // Wraps the start call in a lambda because start() returns a different pointer type for each
    // scene.
    std::function<void(MiniGameTest&)> start;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"car-like", [](MiniGameTest& t) { t.start<CarScene>(); }, {"cacheSlot2"}},
      {"flower-like", [](MiniGameTest& t) { t.start<FlowerScene>(); }, {"cacheSlot3"}},
      {"lunch-like", [](MiniGameTest& t) { t.start<LunchScene>(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // The last case's scene goes first and the log is emptied after it, so that messages() holds
    // what this case's build sends and nothing from the teardown.
    engine().director().clear();
    clearLog();
    c.start(*this);
    frames(1);
    EXPECT_EQ(messages(), c.messages);
  }
}

TEST_F(MiniGameTest, IntroRunsStoryOnceOneSecondAfterTheBuild) {
  CarScene* g = start<CarScene>();
  // 59 frames fall one short of a second, so the next single frame is the one that must call the
  // story. The 120 frames after that show that it does not repeat.
  frames(59);
  EXPECT_EQ(g->stories, 0);
  frames(1);
  EXPECT_EQ(g->stories, 1);
  frames(120);
  EXPECT_EQ(g->stories, 1);
}

TEST_F(MiniGameTest, ScenesWithoutIntroNeverCallStory) {
  FormAScene* g = start<FormAScene>();
  // Three seconds, well past the one-second delay at which a scene with an intro would have called
  // its story.
  frames(180);
  EXPECT_EQ(g->stories, 0);
}

// --- Touch ---------------------------------------------------------------------------------

TEST_F(MiniGameTest, EveryTouchIsClaimedAndRoutedToTheSceneHandlers) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  // A drag in two steps gives two "moved" entries between "began" and "ended".
  drag({10, 10}, {30, 30}, 2);
  EXPECT_EQ(g->touches, (Strings{"began", "moved", "moved", "ended"}));
  g->touches.clear();
  tap(centreOf(g->target));
  // The scene's own handler tells a touch on the target from one elsewhere. A tap has no "moved"
  // entry.
  EXPECT_EQ(g->touches, (Strings{"began on target", "ended"}));
  EXPECT_TRUE(g->touchHandlers()->swallow);
  EXPECT_TRUE(g->box(g->target).contains({200, 300}));
}

TEST_F(MiniGameTest, HiddenBoardButtonsTakeNoTouch) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  // Off the screen the buttons could not be hit anyway. With the board in place, its hidden state
  // is the one thing left that can keep the touch from them.
  g->completeBoard->setPosition(layout::kCenter);  // in place but still hidden
  clearLog();
  press(g->completeHome);
  EXPECT_TRUE(calls("scene").empty());
  EXPECT_TRUE(calls("sound").empty());
  // The press arrives as "began" and "ended", which proves that the hidden menu did not swallow
  // it.
  EXPECT_EQ(g->touches.size(), 2u);  // the scene's own listener had the touch
}

// --- Done button ---------------------------------------------------------------------------

TEST_F(MiniGameTest, DoneButtonClicksHidesAndHandsOver) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  press(g->doneButton);
  EXPECT_EQ(g->donePresses, 0);  // hidden: not pressable

  g->doneButton->setVisible(true);
  // Emptied so that the check for a swallowed touch covers the second press alone.
  g->touches.clear();
  clearLog();
  press(g->doneButton);
  EXPECT_EQ(g->donePresses, 1);
  EXPECT_FALSE(g->doneButton->visible());
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3"}));
  EXPECT_TRUE(g->touches.empty());  // the menu swallowed the touch
  // Stays behind after the first press. The next press must still click and hide the button but
  // leave donePresses at 1.
  EXPECT_TRUE(g->donePressed);

  // Shown again by a late landing, a second press clicks but starts nothing.
  g->doneButton->setVisible(true);
  clearLog();
  press(g->doneButton);
  EXPECT_EQ(g->donePresses, 1);
  EXPECT_FALSE(g->doneButton->visible());
}

TEST_F(MiniGameTest, ForeignSendersAreIgnored) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  g->doneButton->setVisible(true);
  // Uses the same pictures as the real home button, so a callback that told senders apart by
  // picture would take it for completeHome.
  auto stray = engine::Button::create("c_home.png", "c_home_p.png", nullptr);
  clearLog();
  // The callbacks are called directly because a touch could not deliver a foreign or null sender.
  g->MenuCloseCallback(stray.get());
  g->MenuCloseCallback(nullptr);
  EXPECT_EQ(g->donePresses, 0);
  EXPECT_TRUE(g->doneButton->visible());
  EXPECT_TRUE(calls("sound").empty());
  g->levelComplete(stray.get());
  EXPECT_TRUE(calls("scene").empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(MiniGameTest, BackMenuCallbackOnlyClicks) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  clearLog();
  g->backMenuCallback(nullptr);
  // A few frames give a delayed scene change or message time to show up before the log is checked.
  frames(5);
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3"}));
  EXPECT_TRUE(calls("scene").empty());
  EXPECT_TRUE(messages().empty());
}

// --- Level-complete menu -------------------------------------------------------------------

enum class Btn { Home, Rate, Replay, Next, More };

struct MenuCase {
  const char* name;
  CompleteForm form;
  Btn button;
  // Compared with the whole log entry, such as "replace Scene_Home". The scene name is cut out of
  // it later.
  const char* request;                // scene request, or null for none
  int dressUp;                        // stored "DressUp" afterwards, -1: never written
  // Compared only in the cases that stay in the scene, where request is null.
  std::vector<std::string> messages;  // platform messages (none when leaving)
  bool opensStore;                    // a store page is opened
};
void PrintTo(const MenuCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelCompleteMenu : public MiniGameTest, public ::testing::WithParamInterface<MenuCase> {
 protected:
  // More leaves the switch and reaches the last return, so the function ends in a return whatever
  // value it is given.
  static engine::Button* pick(frame::MiniGame* g, Btn b) {
    switch (b) {
      case Btn::Home:
        return g->completeHome;
      case Btn::Rate:
        return g->completeRate;
      case Btn::Replay:
        return g->completeReplay;
      case Btn::Next:
        return g->completeNext;
      case Btn::More:
        break;
    }
    return g->completeMore;
  }
};

TEST_P(LevelCompleteMenu, PressedButtonDoesWhatItsFormSays) {
  const MenuCase& c = GetParam();
  // The two branches have unrelated pointer types. Casting one to the base class lets the
  // conditional convert the other.
  frame::MiniGame* g = c.form == CompleteForm::A
                           ? static_cast<frame::MiniGame*>(start<FormAScene>())
                           : start<FlowerScene>();
  frames(1);
  revealBoard(g);
  clearLog();
  press(pick(g, c.button));

  // Fatal, because front() on an empty list is undefined.
  ASSERT_FALSE(calls("sound").empty());
  EXPECT_EQ(calls("sound").front(), "m_click.mp3");
  if (c.request) {
    EXPECT_EQ(calls("scene"), (Strings{c.request}));
    // The nudge repeats for as long as the layer lives, so a count of zero is a handy sign of
    // cleanup. The menu cleans up in both forms, while Back does so in form B but not in form A.
    EXPECT_EQ(g->doneButton->runningActions(), 0);  // the layer was cleaned up
  } else {
    EXPECT_TRUE(calls("scene").empty());
    EXPECT_EQ(messages(), c.messages);
  }
  // The default of -1 tells a key that was never written from a stored 0. Replay in form B stores
  // 1; Home and Next store 0.
  EXPECT_EQ(store().getInt("DressUp", -1), c.dressUp);
  EXPECT_EQ(calls("url").size(), c.opensStore ? 1u : 0u);

  // Outlasts the one-second fade, so a requested scene is the running one by now.
  seconds(1.2);
  if (c.request) {
    // Cuts off the leading "replace ": "replace Scene_Home" becomes "Scene_Home".
    std::string to = std::string(c.request).substr(std::string("replace ").size());
    EXPECT_EQ(runningName(), to);
    EXPECT_EQ(stackSize(), 1u);
    if (c.button == Btn::Replay) {
      // Replay must build a new layer. The old pointer is compared but not read, as its scene may
      // be gone by now.
      EXPECT_NE(running()->children().front().get(), g);
    }
  } else {
    EXPECT_EQ(layer<frame::MiniGame>(), g);
  }
}

// In form A, Rate and More click and do nothing else. In form B each sends a message and opens a
// store page, and neither leaves the scene or writes "DressUp".
INSTANTIATE_TEST_SUITE_P(
    FrameForms, LevelCompleteMenu,
    ::testing::Values(
        MenuCase{"AHome", CompleteForm::A, Btn::Home, "replace Scene_Home", -1, {}, false},
        MenuCase{"AReplay", CompleteForm::A, Btn::Replay, "replace Test_FormA", -1, {}, false},
        MenuCase{"ANext", CompleteForm::A, Btn::Next, "replace Scene_Selection", -1, {}, false},
        MenuCase{"ARate", CompleteForm::A, Btn::Rate, nullptr, -1, {}, false},
        MenuCase{"AMore", CompleteForm::A, Btn::More, nullptr, -1, {}, false},
        MenuCase{"BHome", CompleteForm::B, Btn::Home, "replace Scene_Home", 0, {}, false},
        MenuCase{"BReplay", CompleteForm::B, Btn::Replay, "replace Test_FlowerLike", 1, {}, false},
        MenuCase{"BNext", CompleteForm::B, Btn::Next, "replace Scene_Selection", 0, {}, false},
        MenuCase{"BRate", CompleteForm::B, Btn::Rate, nullptr, -1, {"rateUs"}, true},
        MenuCase{"BMore", CompleteForm::B, Btn::More, nullptr, -1, {"moreGames"}, true}),
    [](const ::testing::TestParamInfo<MenuCase>& param) { return std::string(param.param.name); });

TEST_F(MiniGameTest, LevelCompleteEffectRevealsAPressableBoard) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  // Set before the effect starts, because the highest level is taken from it: "HighestLevel" is
  // unset here and must end up as 2.
  store().setInt("SelectedLevel", 2);
  clearLog();
  g->showLevelComplete();
  seconds(2.4);  // grown at 1.8 s, settled at 2.3 s
  EXPECT_TRUE(g->completeBoard->visible());
  EXPECT_NEAR(g->completeBoard->position().y, layout::kCenter.y, 1e-3);
  EXPECT_EQ(messages(), (Strings{"showSlot3"}));
  EXPECT_EQ(store().getInt("HighestLevel", 0), 2);
  // A real touch at the button's place shows that the settled board takes input, not just that it
  // is visible.
  press(g->completeNext);
  EXPECT_EQ(calls("scene"), (Strings{"replace Scene_Selection"}));
}

// --- Back key ------------------------------------------------------------------------------

TEST_F(MiniGameTest, BackTwiceWithinASecondLeavesOnceWithOneClick) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  clearLog();
  back();
  back();  // the same frame: the latch holds
  frames(1);
  EXPECT_TRUE(g->backPressed);
  frames(30);
  back();  // half a second later: the fade takes no keys, and the latch is still set
  frames(1);
  // Three Back presses so far, but one click and one scene request.
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);
  EXPECT_EQ(calls("scene"), (Strings{"replace Scene_Home"}));
  seconds(1);
  EXPECT_EQ(runningName(), "Scene_Home");
}

TEST_F(MiniGameTest, BackLatchClearsAfterOneSecond) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  // The scene plays on under the fade for a second, so its latch can be watched.
  back();
  frames(1);
  EXPECT_TRUE(g->backPressed);
  // Together with the frame above this makes 58 frames, just under a second, so the latch must
  // hold. The two frames below complete the 60 and must clear it.
  frames(57);
  EXPECT_TRUE(g->backPressed);
  frames(2);
  EXPECT_FALSE(g->backPressed);
}

TEST_F(MiniGameTest, OtherKeysAreIgnored) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  clearLog();
  // Neither code is the Back key, so the latch, the sound and the scene must all stay as they are.
  engine().keyReleased(7);
  engine().keyReleased(0);
  frames(2);
  EXPECT_FALSE(g->backPressed);
  EXPECT_TRUE(calls("sound").empty());
  EXPECT_TRUE(calls("scene").empty());
}

TEST_F(MiniGameTest, BackInFormAKeepsTheSceneRunningThroughTheFade) {
  FormAScene* g = start<FormAScene>();
  frames(1);
  clearLog();
  back();
  frames(1);
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(calls("sounds_stop").empty());
  EXPECT_EQ(store().getInt("DressUp", -1), -1);
  // The nudge is still running, which shows that the old layer plays on under the fade.
  EXPECT_GT(g->doneButton->runningActions(), 0);  // no cleanup in form A
}

TEST_F(MiniGameTest, BackInFormBSendsShowSlot1StoresDressUpAndStopsEverything) {
  FlowerScene* g = start<FlowerScene>();
  frames(1);
  // Stored as 1 first, so that the 0 read below must have been written by Back and cannot be a
  // value left from before.
  store().setInt("DressUp", 1);
  clearLog();
  back();
  frames(1);
  EXPECT_EQ(calls("sound").front(), "m_click.mp3");
  ASSERT_FALSE(messages().empty());
  // Checks the first message only, so others may follow it.
  EXPECT_EQ(messages().front(), "showSlot1");
  EXPECT_EQ(store().getInt("DressUp", -1), 0);
  EXPECT_EQ(calls("sounds_stop").size(), 1u);
  EXPECT_EQ(g->doneButton->runningActions(), 0);  // cleaned up
  EXPECT_EQ(g->stories, 0);                       // the intro was stopped with it
  // The coin credit was unscheduled with the cleanup.
  store().setInt("COINS", 7);
  // Half a second spans two credit periods of 0.2 s, so a credit still scheduled would have moved
  // the 7 coins and left "COINS" at 0.
  seconds(0.5);
  EXPECT_EQ(store().getInt("COINS", 0), 7);
}

TEST_F(MiniGameTest, LunchPackSendsShowSlot1OnlyOneSecondAfterBack) {
  start<LunchScene>();
  frames(1);
  EXPECT_TRUE(messages().empty());  // nothing at build
  back();
  // Half a second after Back there is no message yet. The 35 frames below bring the total to 65,
  // just past the second, when it must have been sent once.
  frames(30);
  EXPECT_EQ(count("message", "showSlot1"), 0);
  frames(35);
  EXPECT_EQ(count("message", "showSlot1"), 1);
  EXPECT_EQ(runningName(), "Scene_Home");
}

// Back from a pushed scene has to drop the parent as well as the sub-scene. Three rounds in one
// engine would show a stack that grows by a scene each time.
TEST_F(MiniGameTest, LeavingAPushedSubSceneAgainAndAgainPilesNothingUp) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 0) {
      start<FormAScene>();
    } else {
      // Later rounds begin on the Scene_Home that the last round ended on, so the new parent
      // replaces it instead of being pushed on top.
      engine().director().replaceScene(FormAScene::createScene());
    }
    frames(1);
    SaladScene* sub = push<SaladScene>();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(stackSize(), 2u);
    back();
    seconds(1.1);
    EXPECT_EQ(runningName(), "Scene_Home");
    EXPECT_EQ(stackSize(), 1u);  // the paused parent went with it
  }
}

// The pushed scene makes the stack two deep. Replay must end with a single fresh copy of the
// sub-scene and without the parent under it.
TEST_F(MiniGameTest, ReplayFromAPushedSubSceneLeavesOneScene) {
  start<FormAScene>();
  frames(1);
  PopScene* sub = push<PopScene>();
  revealBoard(sub);
  press(sub->completeReplay);
  seconds(1.1);
  EXPECT_EQ(runningName(), "Test_PopLike");
  EXPECT_EQ(stackSize(), 1u);
}

}  // namespace
}  // namespace frame_test
