// Starts the car cleanup and plays it the way a child does: drags each tool from where it shows
// to its target and rubs the spots, with the fingers on the car's own figures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/frame/mini_store.h"
#include "game/games/car/scene_car_cleanup.h"
#include "tests/support/engine_fixture.h"

namespace car_test {

using testing_support::centreOf;
using testing_support::expectAt;

using engine::Vec2;

// The tool steps in their order; a stage names the step that is up next.
enum class Stage { PumpA, PumpB, Shovel, Battery, Lamp, Brush, Decoration };
inline const char* stageName(Stage s) {
  constexpr const char* kNames[] = {"PumpA", "PumpB", "Shovel",    "Battery",
                                    "Lamp",  "Brush", "Decoration"};
  return kNames[int(s)];
}
inline void PrintTo(Stage s, std::ostream* os) {
  *os << stageName(s);
}

// Where the car's rules put its tools, tyres, spots, items, tabs and done button, written here so
// that a wrong table in the scene fails.
inline constexpr Vec2 kToolSlot[5] = {{85, 968}, {85, 848}, {80, 728}, {80, 608}, {80, 488}};
inline constexpr Vec2 kTyrePos[2] = {{540, 238}, {270, 218}};  // tyre A, tyre B
inline constexpr Vec2 kIceCreamPos[2] = {{500, 118}, {320, 78}};
inline constexpr Vec2 kFungusPos[2] = {{185, 728}, {455, 728}};
inline constexpr Vec2 kDirtPos[4] = {{340, 548}, {490, 448}, {130, 348}, {380, 348}};
inline constexpr Vec2 kBufferHome{320, 498};
inline constexpr Vec2 kItemShelf[3] = {{170, 498}, {320, 498}, {470, 498}};
inline constexpr Vec2 kLampOpening{320, 748};  // the lamp's drop zone
inline constexpr Vec2 kTabIn[2] = {{85, 848}, {80, 608}};
// Decoration items 1..6; their buttons stand 20 points higher.
inline constexpr Vec2 kDecorButtonPos[6] = {{80, 968}, {75, 868}, {80, 768},
                                            {80, 668}, {80, 568}, {80, 463}};
inline constexpr Vec2 kDone{540, 128};  // it sways 10 points to the right and back

class CarFixture : public testing_support::EngineFixture {
 protected:
  static constexpr int kRubsToClean = 46;
  static constexpr float kBufferReach = 80;  // the buffer's pad is this far above the finger

  // Builds the scene (after any store writes of the test) as the first scene.
  Scene_CarCleanup* start() {
    engine().director().runWithScene(Scene_CarCleanup::createScene());
    frames(1);
    engine::Scene* top = engine().director().topScene();
    car = top && !top->children().empty()
              ? dynamic_cast<Scene_CarCleanup*>(top->children().front().get())
              : nullptr;
    return car;
  }
  // Starts the scene and waits for the intro to end (6 s after the build).
  Scene_CarCleanup* startPlaying() {
    start();
    seconds(6.2);
    clearLog();
    return car;
  }
  // Plays every step before stage.
  void playTo(Stage stage) {
    if (stage > Stage::PumpA) pump(0);
    if (stage > Stage::PumpB) pump(1);
    if (stage > Stage::Shovel) shovelBoth();
    if (stage > Stage::Battery) batteryBoth();
    if (stage > Stage::Lamp) lampAll();
    if (stage > Stage::Brush) brushAll();
    clearLog();
  }

  // Where the finger goes so that the buffer's pad is on fungus spot n.
  static Vec2 bufferPointFor(int n) { return kFungusPos[n] - Vec2{0, kBufferReach}; }

  // Moves the finger (already down) count times around p, one move a frame.
  void rubAt(Vec2 p, int count) {
    for (int i = 0; i < count; ++i) {
      fingerTo(p + Vec2{i % 2 ? 1.0f : -1.0f, 0});
      frames(1);
    }
  }

  // --- The steps, as a child plays them.
  void pump(int tyre) {
    drag(kToolSlot[0], kTyrePos[tyre]);
    seconds(7.4);  // to the tyre, the pumping, back to slot 1
  }
  void shovelBoth() {
    for (int n = 0; n < 2; ++n) {
      drag(kToolSlot[1], kIceCreamPos[n]);
      seconds(4.1);  // scoop, carry, tip, back to slot 2
    }
  }
  void openBattery() {
    tap(kToolSlot[2]);
    seconds(0.9);
  }
  void batteryBoth() {
    openBattery();
    press(kBufferHome);
    for (int n = 0; n < 2; ++n) rubAt(bufferPointFor(n), kRubsToClean);
    release();
    seconds(1.6);  // the buffer leaves, the pop-up shrinks away
  }
  void openLamp() {
    tap(kToolSlot[3]);
    seconds(2.9);  // the pop-up grows, the items fall onto the shelf
  }
  void putBack(int n) {
    drag(kItemShelf[n], kLampOpening, 10);
    seconds(0.5);
  }
  void lampAll() {
    openLamp();
    for (int n = 0; n < 3; ++n) putBack(n);
    seconds(1.4);  // the lamp closes after a second
  }
  void brushAll() {
    press(kToolSlot[4]);
    for (int n = 0; n < 4; ++n) rubAt(kDirtPos[n], kRubsToClean);
    release();
    seconds(3.8);  // the tools slide out, the tabs slide in
  }

  // --- Decoration.
  void openTab(int c) { tap(kTabIn[c]); }
  void tapItem(int c, int item) {
    (void)c;  // both rows stand on the same places
    tap(kDecorButtonPos[item - 1] + Vec2{0, 20});
  }
  // Opens category c and places item, waiting for it to land.
  void place(int c, int item) {
    openTab(c);
    tapItem(c, item);
    seconds(1.2);
  }

  int count(const std::string& kind, const std::string& detail) const {
    std::vector<std::string> all = calls(kind);
    return int(std::count(all.begin(), all.end(), detail));
  }
  int clicks() const { return count("sound", "m_click.mp3"); }

  Scene_CarCleanup* car = nullptr;
};

}  // namespace car_test
