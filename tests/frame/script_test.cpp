// Scripted chains, entrances and the dress-up side bar: each step on its frame, in its order.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/frame/script.h"
#include "game/frame/side_bar.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec2;
using testing_support::EngineFixture;
using testing_support::expectAt;
using Strings = std::vector<std::string>;

class Script : public EngineFixture {
 protected:
  Script() {
    auto scene = std::make_unique<engine::Scene>();
    layer = scene->add(std::make_unique<engine::Layer>());
    bar = layer->add(std::make_unique<engine::Node>());
    engine().director().runWithScene(std::move(scene));
    frames(1);
  }
  // A step that writes down its name and the frame it ran on (frames from the run, 1-based).
  std::function<void()> mark(const char* name) {
    return [this, name] { seen.push_back(name + std::string("@") + std::to_string(now)); };
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++now;
      EngineFixture::frames(1);
    }
  }
  engine::Node* add(Vec2 at) {
    engine::Node* n = layer->add(std::make_unique<engine::Node>());
    n->setPosition(at);
    return n;
  }

  engine::Layer* layer = nullptr;
  engine::Node* bar = nullptr;
  int now = 0;  // frames since the step under test was started
  Strings seen;
};

TEST_F(Script, ChainRunsEachStepAfterItsOwnWait) {
  now = 0;
  // As the jam toast's intro: wait 0.5 s, a step, wait 0.3 s, a step, wait 0.3 s, wait 0.2 s,
  // then the last step at once.
  bar->run(frame::beats(
      {{0.5, mark("slice1")}, {0.3, mark("slice2")}, {0.3}, {0.2}, {0, mark("hint")}}));
  frames(90);
  EXPECT_EQ(seen, (Strings{"slice1@30", "slice2@48", "hint@78"}));
  EXPECT_EQ(bar->runningActions(), 0);
}

TEST_F(Script, ChainIsOneActionOnItsNodeAndStopsWithIt) {
  now = 0;
  bar->run(frame::beats({{0.3, mark("a")}, {0.3, mark("b")}}));
  frames(20);
  EXPECT_EQ(bar->runningActions(), 1);
  bar->stopAllActions();
  frames(30);
  EXPECT_EQ(seen, (Strings{"a@18"}));
}

TEST_F(Script, EntranceSlidesEveryRowAtOnceAndCallsThenAfterTheBounce) {
  // The car's tool step: the bar after 0.3 s, tool 1 after 0.6 s; each slides 0.4 s, sounds,
  // bounces 30 up and back in 0.1 s each.
  engine::Node* toolBar = add({-320, 548});
  engine::Node* tool = add({-555, 968});
  now = 0;
  const frame::Entrance rows[] = {{toolBar, 0.3, {320, 548}},
                                  {tool, 0.6, {85, 968}, mark("tool1")}};
  frame::enter(rows);
  EXPECT_EQ(toolBar->runningActions(), 1);
  EXPECT_EQ(tool->runningActions(), 1);
  frames(42);  // 0.7 s: the bar has arrived and sounds
  expectAt(toolBar, {320, 548});
  EXPECT_EQ(calls("sound"), (Strings{"m_btn.mp3"}));
  frames(6);  // 0.8 s: the bar is at the top of its bounce
  expectAt(toolBar, {320, 518});
  frames(12);  // 1.0 s: the tool has arrived
  expectAt(toolBar, {320, 548});
  expectAt(tool, {85, 968});
  EXPECT_EQ(calls("sound"), (Strings{"m_btn.mp3", "m_btn.mp3"}));
  EXPECT_TRUE(seen.empty());
  frames(12);  // 1.2 s: its bounce is over
  expectAt(tool, {85, 968});
  EXPECT_EQ(seen, (Strings{"tool1@72"}));
}

TEST_F(Script, SideBarComesInBumpsRestsThenRunsItsRows) {
  // The skateboard's intro: in 0.4 s, bump 0.2 s, rest 0.5 s, then tool 1 0.3 s later (1.4 s).
  bar->setPosition({-320, 548});
  now = 0;
  bar->run(frame::sideBarIntro({{0.3, mark("tool1")}}));
  frames(24);
  expectAt(bar, {320, 548});
  frames(6);
  expectAt(bar, {350, 548});
  frames(6);
  expectAt(bar, {320, 548});
  frames(60);
  EXPECT_EQ(seen, (Strings{"tool1@84"}));
  EXPECT_TRUE(calls("sound").empty());  // the bar itself comes in silently
}

TEST_F(Script, SideBarClosingRunsItsRowsThenLeavesThenCallsDone) {
  // The bouquet's closing: 1.0 s, 0.3 s, a tab, 0.3 s, a tab, 0.3 s, out in 0.4 s: done at 2.3 s.
  bar->setPosition({320, 548});
  now = 0;
  bar->run(frame::sideBarClosing({{1.0}, {0.3, mark("tab1")}, {0.3, mark("tab2")}, {0.3}},
                                 mark("board")));
  frames(137);
  EXPECT_EQ(seen, (Strings{"tab1@78", "tab2@96"}));
  frames(1);
  expectAt(bar, {-320, 548});
  EXPECT_EQ(seen, (Strings{"tab1@78", "tab2@96", "board@138"}));
}

TEST_F(Script, SlideNextBringsOneButtonAtATimeAndStopsAfterTheLast) {
  std::array<engine::Sprite*, 2> tabs{};
  for (auto& t : tabs) {
    t = layer->add(engine::Sprite::create("t.png"));
    t->setPosition({-550, 448});
  }
  const std::array<Vec2, 2> homes = {{{90, 448}, {90, 308}}};
  int moved = -1;
  frame::slideNext(moved, tabs, homes);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(tabs[0]->runningActions(), 1);
  EXPECT_EQ(tabs[1]->runningActions(), 0);
  frames(24);  // home in 0.4 s, then up 20 and back in 0.1 s each, then the sound
  expectAt(tabs[0], {90, 448});
  EXPECT_TRUE(calls("sound").empty());
  frames(6);
  expectAt(tabs[0], {90, 468});
  frames(6);
  expectAt(tabs[0], {90, 448});
  EXPECT_EQ(calls("sound"), (Strings{"m_btn.mp3"}));
  frame::slideNext(moved, tabs, homes);
  frame::slideNext(moved, tabs, homes);  // past the last: nothing
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(tabs[1]->runningActions(), 1);
  frames(36);
  expectAt(tabs[1], {90, 308});
  EXPECT_EQ(calls("sound"), (Strings{"m_btn.mp3", "m_btn.mp3"}));
}

}  // namespace
