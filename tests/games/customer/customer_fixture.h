// Shared set-up of the snack-counter tests: start a scene, reach the layer on top, and play the
// steps a child plays (rubbing, spraying, cutting, pouring, spreading) through real touches at
// the positions of the scenes' own nodes.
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

  void press(const engine::Node* n) { tap(centreOf(n)); }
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
  // Puts the finger down on a node and moves it straight onto a point.
  void carry(const engine::Node* from, Vec2 to, int steps = 10) { drag(centreOf(from), to, steps); }

  // --- The snack counter, step by step. Each leaves the next step ready to play.
  static constexpr double kIntroEnds = 1.0 + 1.6 + 2.1 + 0.4 + 0.2;  // the bread has landed

  Scene_ServeCustomer* startCounter() {
    Scene_ServeCustomer* g = start<Scene_ServeCustomer>();
    seconds(kIntroEnds + 0.1);
    return g;
  }
  void dustBoth(Scene_ServeCustomer* g) {
    const Vec2 spot1 = centreOf(g->dirt[0]), spot2 = centreOf(g->dirt[1]);
    down(centreOf(g->duster));
    frames(1);
    rubAt(spot1, 113);
    rubAt(spot2, 113);
    up();
    ASSERT_TRUE(waitFor([g] { return g->dusterDone && !g->busy; }, 3));
  }
  void sprayStain(Scene_ServeCustomer* g, int i) {
    ASSERT_TRUE(waitFor([g] { return !g->busy; }, 4));
    down(centreOf(g->sprayBottle));
    frames(1);
    fingerTo(centreOf(g->stain[i]));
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
  void openPizza(Scene_ServeCustomer* g) {
    press(g->pizza);
    seconds(1.3);
  }
  void pickTopping(Scene_ServeCustomer* g, int i) {
    press(g->toppingItem[i]);
    frames(2);
  }
  void confirmTopping(Scene_ServeCustomer* g) {
    press(g->nextButton);
    seconds(1.3);
  }
  void playToSalad(Scene_ServeCustomer* g) {
    dustBoth(g);
    sprayBoth(g);
    openPizza(g);
    pickTopping(g, 0);
    confirmTopping(g);
  }
  // Taps the salad button and waits for the salad to be the running scene.
  Scene_Salad* openSalad(Scene_ServeCustomer* g) {
    press(g->saladButton);
    seconds(1.1);
    return top<Scene_Salad>();
  }
  Scene_Lunch_pack* openLunch(Scene_ServeCustomer* g) {
    press(g->bread);
    seconds(1.1);
    return top<Scene_Lunch_pack>();
  }

  // --- The salad.
  void cutStage(Scene_Salad* s, int stage) {
    ASSERT_TRUE(waitFor([s] { return !s->busy; }, 3));
    carry(s->knife, centreOf(s->ingredient[stage]));
    ASSERT_TRUE(waitFor([s, stage] { return s->cut[stage]; }, 8)) << "stage " << stage;
  }
  void bowlStage(Scene_Salad* s, int stage) {
    ASSERT_TRUE(waitFor([s] { return !s->busy; }, 3));
    carry(s->pieces[stage], centreOf(s->bowlFront));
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
    carry(l->jamBottle[i], centreOf(l->slice[i]));
    ASSERT_TRUE(waitFor([l, i] { return l->poured[i]; }, 7)) << "bottle " << i;
  }
  // Where the finger goes so that the knife's tip, 100 points higher, is on jam pool i.
  static Vec2 fingerForPool(Scene_Lunch_pack* l, int i) {
    return centreOf(l->jamPool[i]) - Vec2{0, 100};
  }
  void spreadBoth(Scene_Lunch_pack* l) {
    ASSERT_TRUE(waitFor([l] { return l->knife->position().x == 320; }, 3));  // it bobs in y
    down(centreOf(l->knife));
    frames(1);
    rubAt(fingerForPool(l, 0), 56);
    rubAt(fingerForPool(l, 1), 56);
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
