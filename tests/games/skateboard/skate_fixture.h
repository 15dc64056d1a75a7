// Starts the skateboard scene and plays it the way a child does: picks each tool up where it
// waits, rubs the spots, drags the screwdriver onto the screws, with the fingers on the rules'
// own figures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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

// The rubbing rules' figures: a rub takes 3 off a spot (the 76th cleans it) and adds 2 to the
// shared count; a clean spot goes far off.
inline constexpr int kRubsToClean = 76;
inline constexpr int kRubFade = 3;
inline constexpr int kRubStep = 2;
inline constexpr int kFullOpacity = 255;
inline constexpr engine::Vec2 kGone{10320, 1548};
// Where the skateboard's rules put its tools, tabs, spots, screws, items and done button, and how
// many there are, written here so that a wrong table in the scene fails.
inline constexpr int kTools = 3, kCategories = 2, kDecorItems = 6, kGrimeSpots = 2;
inline constexpr engine::Vec2 kToolHome[kTools] = {{85, 868}, {85, 728}, {85, 588}};
inline constexpr engine::Vec2 kTabHome[kCategories] = {{90, 448}, {90, 308}};
inline constexpr engine::Vec2 kDirtPos[] = {
    {470, 628}, {440, 748}, {380, 548}, {320, 318}, {440, 278}};
inline constexpr int kDirtSpots = int(std::size(kDirtPos));
inline constexpr engine::Vec2 kGrimePos[kGrimeSpots] = {{420, 838}, {410, 328}};
inline constexpr engine::Vec2 kScrewPos[2] = {{427, 823}, {430, 338}};
inline constexpr engine::Vec2 kItemPos[kDecorItems] = {{90, 878}, {90, 758}, {90, 633},
                                                       {90, 516}, {90, 390}, {90, 273}};
inline constexpr engine::Vec2 kBoard{320, 548};
inline constexpr engine::Vec2 kDone{120, 998};  // it sways 10 points to the right and back
inline constexpr double kIntroEnds = 3.9;       // the finish step, after the build

class SkateFixture : public testing_support::EngineFixture {
 protected:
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
    press(kToolHome[0]);
    for (Vec2 spot : kDirtPos) rubAt(spot, kRubsToClean);
    release();
    seconds(2.1);  // the duster goes home, its button leaves
  }
  void brushAll() {
    press(kToolHome[1]);
    for (Vec2 spot : kGrimePos) rubAt(spot, kRubsToClean);
    release();
    seconds(2.1);  // the brush leaves, then its button
  }
  // Picks the screwdriver up, drags it onto screw n and waits for the sequence to end.
  void screwIn(int n) {
    press(kToolHome[2]);
    fingerTo(kScrewPos[n]);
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
  void openTab(int c) { tap(kTabHome[c]); }
  void tapItem(int c, int item) {
    (void)c;  // both rows stand on the same places
    tap(kItemPos[item - 1]);
  }
  // Opens category c and applies item (free or owned), waiting for it to land.
  void apply(int c, int item) {
    openTab(c);
    tapItem(c, item);
    seconds(1.1);
  }
  void pressDone() { tap(kDone); }

  int count(const std::string& kind, const std::string& detail) const {
    std::vector<std::string> all = calls(kind);
    return int(std::count(all.begin(), all.end(), detail));
  }
  int clicks() const { return count("sound", "m_click.mp3"); }
  static bool wobbling(const engine::Node* n) { return n->runningActions() > 0; }

  Scene_SkateBoard* skate = nullptr;
};

}  // namespace skate_test
