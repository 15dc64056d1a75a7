// Shared set-up of the snack-counter tests: start a scene, reach the layer on top, and play the
// steps a child plays (rubbing, spraying, cutting, pouring, spreading) through real touches at
// the places the rules give the objects.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "game/base/music_state.h"
#include "game/games/customer/scene_lunch_pack.h"
#include "game/games/customer/scene_salad.h"
#include "game/games/customer/scene_serve_customer.h"
#include "tests/support/engine_fixture.h"

namespace customer_test {

using testing_support::centreOf;
using testing_support::expectAt;

using engine::Vec2;
using Strings = std::vector<std::string>;

// Where the child's finger goes: the objects' places as the rules give them, in design points.
// They are written here, never read back from the scenes, so an object in the wrong place fails.
namespace at_counter {
inline constexpr Vec2 kDuster{85, 968};  // the hidden duster waits on its button's home
inline constexpr Vec2 kDirt[2] = {{120, 288}, {470, 248}};
inline constexpr Vec2 kSprayBottle{85, 868};
inline constexpr Vec2 kStain[2] = {{320, 368}, {195, 188}};
inline constexpr Vec2 kPizza{92, 768};
inline constexpr Vec2 kTopping[3] = {{170, 798}, {320, 798}, {470, 798}};
inline constexpr Vec2 kNextButton{520, 968};
inline constexpr Vec2 kSaladButton{85, 668};
inline constexpr Vec2 kBread{85, 568};
inline constexpr Vec2 kDoneButton{540, 128};
}  // namespace at_counter

namespace at_salad {
inline constexpr Vec2 kKnifeHome{450, 298};
// Where the knife parks after each stage's cut.
inline constexpr Vec2 kKnifePark[5] = {{320, 298}, {450, 298}, {520, 298}, {320, 298}, {320, 298}};
// Each stage's ingredient once its stage has come: the cucumber's start, the others' entries.
inline constexpr Vec2 kIngredient[5] = {{420, 698}, {430, 648}, {360, 648}, {420, 698}, {430, 648}};
inline constexpr Vec2 kPieces{230,
                              648};  // every stage's pieces but the leaves, which are their own
inline constexpr Vec2 kBowl{190, 298};
inline constexpr Vec2 kDoneButton{540, 968};

// Where the knife rests once the first `stagesCut` stages are cut.
inline Vec2 knifeAfter(int stagesCut) {
  return stagesCut == 0 ? kKnifeHome : kKnifePark[stagesCut - 1];
}
// Where stage s's pieces wait once cut.
inline Vec2 piecesOf(int s) {
  return s == salad::kLeaves ? kIngredient[salad::kLeaves] : kPieces;
}
}  // namespace at_salad

namespace at_lunch {
inline constexpr Vec2 kBottle[2] = {{245, 373}, {395, 373}};
inline constexpr Vec2 kSlice[2] = {{290, 648}, {440, 648}};  // each with its jam pool
inline constexpr Vec2 kKnife{320, 318};
inline constexpr Vec2 kDoneButton{520, 948};
}  // namespace at_lunch

class CustomerFixture : public testing_support::EngineFixture {
 protected:
  CustomerFixture() { setMusicState(1); }
  ~CustomerFixture() override { setMusicState(1); }

  // Runs a new scene of L as the first scene and returns its layer.
  template <class L>
  L* start() {
    engine().director().runWithScene(L::createScene());
    return top<L>();
  }
  // The layer of the scene on top of the stack, as L (null when it is something else).
  template <class L>
  L* top() {
    engine::Scene* s = engine().director().topScene();
    if (!s || s->children().empty()) return nullptr;
    return dynamic_cast<L*>(s->children().front().get());
  }

  std::size_t stackSize() { return engine().director().stack().size(); }
  int count(const std::string& kind, const std::string& detail) const {
    const Strings all = calls(kind);
    return int(std::count(all.begin(), all.end(), detail));
  }
  // Runs frames until pred holds, at most the given seconds; true when it held.
  bool waitFor(const std::function<bool()>& pred, double maxSeconds = 10) {
    for (int f = 0; f < int(maxSeconds * 60) && !pred(); ++f) frames(1);
    return pred();
  }
  // With the finger down: n moves around at, each one frame, alternating 2 points right and left.
  void rubAt(Vec2 at, int n) {
    for (int k = 0; k < n; ++k) {
      fingerTo(at + Vec2{k % 2 == 0 ? 2.0f : -2.0f, 0});
      frames(1);
    }
  }
  // Puts the finger down on from and moves it straight onto to.
  void carry(Vec2 from, Vec2 to, int steps = 10) { drag(from, to, steps); }

  // --- The snack counter, step by step. Each leaves the next step ready to play.
  static constexpr double kIntroEnds = 1.0 + 1.6 + 2.1 + 0.4 + 0.2;  // the bread has landed

  Scene_ServeCustomer* startCounter() {
    Scene_ServeCustomer* g = start<Scene_ServeCustomer>();
    seconds(kIntroEnds + 0.1);
    return g;
  }
  // Takes the duster and rubs dirt spot 1, then spot 2, the given numbers of times; the finger
  // stays down.
  void rubSpots(int first, int second) {
    down(at_counter::kDuster);
    frames(1);
    rubAt(at_counter::kDirt[0], first);
    rubAt(at_counter::kDirt[1], second);
  }
  void dustBoth(Scene_ServeCustomer* g) {
    rubSpots(113, 113);
    up();
    ASSERT_TRUE(waitFor([g] { return g->dusterDone && !g->busy; }, 3));
  }
  void sprayStain(Scene_ServeCustomer* g, int i) {
    ASSERT_TRUE(waitFor([g] { return !g->busy; }, 4));
    down(at_counter::kSprayBottle);
    frames(1);
    fingerTo(at_counter::kStain[i]);
    frames(1);
    up();
    frames(1);
    ASSERT_TRUE(waitFor([g] { return !g->busy; }, 3));
  }
  void sprayBoth(Scene_ServeCustomer* g) {
    sprayStain(g, 0);
    seconds(1.1);  // the bottle is back in its slot
    sprayStain(g, 1);
    seconds(1.1);  // it has left the screen
  }
  void openPizza() {
    tap(at_counter::kPizza);
    seconds(1.3);
  }
  void pickTopping(int i) {
    tap(at_counter::kTopping[i]);
    frames(2);
  }
  void confirmTopping() {
    tap(at_counter::kNextButton);
    seconds(1.3);
  }
  void playToSalad(Scene_ServeCustomer* g) {
    dustBoth(g);
    sprayBoth(g);
    openPizza();
    pickTopping(0);
    confirmTopping();
  }
  // Taps the salad button and waits for the salad to be the running scene.
  Scene_Salad* openSalad() {
    tap(at_counter::kSaladButton);
    seconds(1.1);
    return top<Scene_Salad>();
  }
  Scene_Lunch_pack* openLunch() {
    tap(at_counter::kBread);
    seconds(1.1);
    return top<Scene_Lunch_pack>();
  }

  // --- The salad.
  void cutStage(Scene_Salad* s, int stage) {
    ASSERT_TRUE(waitFor([s] { return !s->busy; }, 3));
    carry(at_salad::knifeAfter(stage), at_salad::kIngredient[stage]);
    ASSERT_TRUE(waitFor([s, stage] { return s->cut[stage]; }, 8)) << "stage " << stage;
  }
  void bowlStage(Scene_Salad* s, int stage) {
    ASSERT_TRUE(waitFor([s] { return !s->busy; }, 3));
    carry(at_salad::piecesOf(stage), at_salad::kBowl);
    ASSERT_TRUE(waitFor([s, stage] { return s->inBowl[stage]; }, 3)) << "stage " << stage;
  }
  void playStages(Scene_Salad* s, int upTo) {
    for (int stage = 0; stage < upTo; ++stage) {
      cutStage(s, stage);
      bowlStage(s, stage);
      seconds(0.6);  // the next ingredient has slid in
    }
  }

  // --- The lunch pack.
  // Bottle 2 has landed: it sets off 2.6 s after the build and takes 0.6 s.
  static constexpr double kLunchIntroEnds = 3.3;

  void pourBottle(Scene_Lunch_pack* l, int i) {
    ASSERT_TRUE(waitFor([l] { return !l->busy; }, 4));
    carry(at_lunch::kBottle[i], at_lunch::kSlice[i]);
    ASSERT_TRUE(waitFor([l, i] { return l->poured[i]; }, 7)) << "bottle " << i;
  }
  // Where the finger goes so that the knife's tip, 100 points higher, is on jam pool i.
  static Vec2 fingerForPool(int i) { return at_lunch::kSlice[i] - Vec2{0, 100}; }
  void spreadBoth(Scene_Lunch_pack* l) {
    ASSERT_TRUE(waitFor([l] { return l->knife->position().x == 320; }, 3));  // it bobs in y
    down(at_lunch::kKnife);
    frames(1);
    rubAt(fingerForPool(0), 56);
    rubAt(fingerForPool(1), 56);
    up();
    ASSERT_TRUE(waitFor([l] { return l->toastDone; }, 3));
  }
  void playLunch(Scene_Lunch_pack* l) {
    seconds(kLunchIntroEnds);
    pourBottle(l, 0);
    pourBottle(l, 1);
    spreadBoth(l);
  }
};

}  // namespace customer_test
