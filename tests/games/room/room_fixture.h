// A room cleanup running as the first scene, and the child's moves that play it phase by phase.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/games/room/scene_room_clean_up.h"
#include "tests/support/engine_fixture.h"

namespace room_test {

using testing_support::centreOf;
using testing_support::expectAt;

using engine::Vec2;

// The phases in play order; advanceTo(p) plays until p is done.
enum class Phase {
  Start,         // nothing done yet
  Belts,         // both belts closed, the tool bar in
  Basket,        // the dustbins out
  Trash,         // all four pieces binned, the bins gone
  Duster,        // the dirtA spots clean
  Duster2,       // the dirtB spots clean
  Stitch,        // the seat stitched
  VacuumButton,  // the vacuum out
  Vacuum,        // the puddle gone
  Mobile,        // the music player open
};
inline const char* phaseName(Phase p) {
  constexpr const char* kNames[] = {"Start",   "Belts",  "Basket",       "Trash",  "Duster",
                                    "Duster2", "Stitch", "VacuumButton", "Vacuum", "Mobile"};
  return kNames[int(p)];
}
inline void PrintTo(Phase p, std::ostream* os) {
  *os << phaseName(p);
}

// Positions after moves are compared to a hundredth of a point.
inline ::testing::AssertionResult near(Vec2 actual, Vec2 expected) {
  if (std::abs(actual.x - expected.x) < 0.01f && std::abs(actual.y - expected.y) < 0.01f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << actual.x << ", " << actual.y << "), expected ("
                                       << expected.x << ", " << expected.y << ")";
}

// Rubs it takes to clean a spot from full opacity.
inline constexpr int kRubsToClean = 113;

// The finger that makes the first duster rub a spot: it tests 350 points below the finger.
inline Vec2 dusterFingerFor(Vec2 spot) {
  return spot + Vec2{0, 350};
}

// Where the room's rules put its tools, spots, rubbish and bins, and how many there are, written
// here so that a wrong table in the scene fails.
inline constexpr Vec2 kBasketSlot{85, 968}, kDusterSlot{85, 868}, kDuster2Slot{85, 768};
inline constexpr Vec2 kNeedleSlot{85, 668}, kVacuumButtonSlot{85, 568}, kMobileSlot{85, 468};
inline constexpr float kOffLeft = 650;  // the tools wait this far left of their slots
inline constexpr int kTrashPieces = 4;
inline constexpr Vec2 kTrashHome[kTrashPieces] = {{140, 378}, {340, 378}, {130, 168}, {280, 168}};
inline constexpr Vec2 kDustbinPos{500, 128};
inline constexpr Vec2 kBeltPos[2] = {{100, 468}, {500, 468}};
inline constexpr Vec2 kDirtAPos[2] = {{320, 148}, {320, 548}};
inline constexpr Vec2 kDirtBPos[2] = {{500, 698}, {90, 348}};
inline constexpr Vec2 kDropZone{420, 248};  // the centre of the bin's drop box
inline constexpr Vec2 kTornSeat{500, 573};
inline constexpr Vec2 kVacuumAt{470, 198};  // where the vacuum waits once its button has gone
inline constexpr int kStitches = 4;
inline constexpr int kFullOpacity = 255;

class RoomFixture : public testing_support::EngineFixture {
 protected:
  RoomFixture() {
    engine().director().runWithScene(Scene_RoomCleanUp::createScene());
    room = layer();
  }

  Scene_RoomCleanUp* layer() {
    engine::Scene* top = engine().director().topScene();
    if (!top) return nullptr;
    for (const auto& child : top->children())
      if (auto* l = dynamic_cast<Scene_RoomCleanUp*>(child.get())) return l;
    return nullptr;
  }

  // A button press through its menu, then the menu's frame.
  void press(const engine::Button* b) { tap(centreOf(b)); }

  int count(const std::string& kind, const std::string& detail) const {
    auto all = calls(kind);
    return int(std::count(all.begin(), all.end(), detail));
  }

  // With the finger down: n moves, the first to rest, then a little either side of it.
  void rubAt(Vec2 rest, int n) {
    for (int i = 0; i < n; ++i) {
      fingerTo(rest + Vec2{i % 2 == 0 ? 0.0f : (i % 4 == 1 ? 2.0f : -2.0f), 0});
      frames(1);
    }
  }
  // Picks up a tool at `from`, then puts the finger at rest.
  void pickUp(Vec2 from) {
    down(from);
    frames(1);
  }

  void advanceTo(Phase target) {
    while (reached < target) step(Phase(int(reached) + 1));
  }

  void step(Phase next) {
    switch (next) {
      case Phase::Start:
        break;
      case Phase::Belts:
        tap(kBeltPos[0]);
        tap(kBeltPos[1]);
        seconds(6.5);  // the rubbish rises, the tool bar slides in
        break;
      case Phase::Basket:
        tap(kBasketSlot);
        seconds(1.1);
        break;
      case Phase::Trash:
        for (int k = 0; k < kTrashPieces; ++k) {
          drag(kTrashHome[k], kDropZone);
          seconds(0.8);
        }
        seconds(1.4);  // the bins leave
        break;
      case Phase::Duster:
        pickUp(kDusterSlot);
        for (Vec2 spot : kDirtAPos) rubAt(dusterFingerFor(spot), kRubsToClean);
        up();
        seconds(2.1);
        break;
      case Phase::Duster2:
        pickUp(kDuster2Slot);
        for (Vec2 spot : kDirtBPos) rubAt(spot, kRubsToClean);
        up();
        seconds(1.1);
        break;
      case Phase::Stitch:
        drag(kNeedleSlot, kTornSeat);
        seconds(5.0);
        break;
      case Phase::VacuumButton:
        tap(kVacuumButtonSlot);
        seconds(1.1);
        break;
      case Phase::Vacuum:
        tap(kVacuumAt);
        seconds(4.3);
        break;
      case Phase::Mobile:
        tap(kMobileSlot);
        seconds(1.3);
        break;
    }
    reached = next;
  }

  Scene_RoomCleanUp* room = nullptr;
  Phase reached = Phase::Start;
};

}  // namespace room_test
