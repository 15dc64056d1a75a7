// Starts the skateboard scene and plays it the way a child does: picks each tool up where it
// waits, rubs the spots, drags the screwdriver onto the screws, reading every position from the
// scene's own sprites.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/frame/mini_store.h"
#include "game/games/skateboard/scene_skate_board.h"
#include "tests/support/engine_fixture.h"

namespace skate_test {

using testing_support::centreOf;
using testing_support::expectAt;

using engine::Vec2;

// The repair steps in their order; a stage names the step that is up next.
enum class Stage { Intro, Duster, Brush, Screws, Decoration };

class SkateFixture : public testing_support::EngineFixture {
 protected:
  // The rubbing rules' figures: a rub takes 3 off a spot (the 76th cleans it) and adds 2 to the
  // shared count; a clean spot goes far off.
  static constexpr int kRubsToClean = 76;
  static constexpr int kRubFade = 3;
  static constexpr int kRubStep = 2;
  static constexpr engine::Vec2 kGone{10320, 1548};
  static constexpr double kIntroEnds = 3.9;  // the finish step, after the build

  // Builds the scene (after any store writes of the test) as the first scene.
  Scene_SkateBoard* start() {
    engine().director().runWithScene(Scene_SkateBoard::createScene());
    frames(1);
    skate = layer();
    return skate;
  }
  // The skateboard layer of the scene on top, or null.
  Scene_SkateBoard* layer() {
    engine::Scene* top = engine().director().topScene();
    if (!top || top->children().empty()) return nullptr;
    return dynamic_cast<Scene_SkateBoard*>(top->children().front().get());
  }
  // Starts the scene and plays every step before stage.
  Scene_SkateBoard* startAt(Stage stage) {
    start();
    if (stage > Stage::Intro) seconds(kIntroEnds + 0.4);  // the last tab has landed too
    if (stage > Stage::Duster) dustAll();
    if (stage > Stage::Brush) brushAll();
    if (stage > Stage::Screws) screwBoth();
    clearLog();
    return skate;
  }

  // Moves the finger (already down) count times around p, one move a frame: count rub events
  // when p is on a spot.
  void rubAt(Vec2 p, int count) {
    for (int i = 0; i < count; ++i) {
      fingerTo(p + Vec2{i % 2 ? 1.0f : -1.0f, 0});
      frames(1);
    }
  }

  // --- The steps, as a child plays them.
  void dustAll() {
    press(centreOf(skate->duster));
    for (engine::Sprite* spot : skate->dirt) rubAt(centreOf(spot), kRubsToClean);
    release();
    seconds(2.1);  // the duster goes home, its button leaves
  }
  void brushAll() {
    press(centreOf(skate->brush));
    for (engine::Sprite* spot : skate->grime) rubAt(centreOf(spot), kRubsToClean);
    release();
    seconds(2.1);  // the brush leaves, then its button
  }
  // Picks the screwdriver up, drags it onto screw n and waits for the sequence to end.
  void screwIn(int n) {
    press(centreOf(skate->screwdriver));
    fingerTo(skate->screwBox[n].center());
    frames(1);
    release();
    seconds(4.1);  // to the screw, four turns, back to its slot
  }
  void screwBoth() {
    screwIn(0);
    screwIn(1);
    seconds(0.4);  // tool button 3 leaves
  }

  // --- Decoration.
  void openTab(int c) { tap(centreOf(skate->decorTab[c])); }
  void tapItem(int c, int item) { tap(centreOf(skate->decorButton[c][item - 1])); }
  // Opens category c and applies item (free or owned), waiting for it to land.
  void apply(int c, int item) {
    openTab(c);
    tapItem(c, item);
    seconds(1.1);
  }
  void pressDone() { tap(centreOf(skate->doneButton)); }

  int count(const std::string& kind, const std::string& detail) const {
    std::vector<std::string> all = calls(kind);
    return int(std::count(all.begin(), all.end(), detail));
  }
  int clicks() const { return count("sound", "m_click.mp3"); }
  static bool wobbling(const engine::Node* n) { return n->runningActions() > 0; }

  Scene_SkateBoard* skate = nullptr;
};

}  // namespace skate_test
