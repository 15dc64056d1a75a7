// Timing model of actions: exact frames, leftover time, relative moves, instant parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/motion.h"
#include "engine/sprite.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

class Actions : public EngineFixture {
 protected:
  Actions() {
    auto scene = std::make_unique<Scene>();
    layer = scene->add(std::make_unique<Layer>());
    node = layer->add(std::make_unique<Node>());
    engine().director().runWithScene(std::move(scene));
  }
  // Frame on which fn first sees cond true, counting from the next frame as 1.
  template <class F>
  int framesUntil(F cond, int limit = 600) {
    for (int f = 1; f <= limit; ++f) {
      frames(1);
      if (cond()) return f;
    }
    return -1;
  }
  Layer* layer;
  Node* node;
};

TEST_F(Actions, DurationEndsOnItsFrameNotOneLater) {
  struct Case {
    double seconds;
    int frame;
  };
  for (Case c : {Case{1.0, 60}, Case{0.1, 6}, Case{0.3, 18}, Case{2.5, 150}, Case{0, 1}}) {
    bool done = false;
    node->run(seq(delay(c.seconds), call([&] { done = true; })));
    EXPECT_EQ(framesUntil([&] { return done; }), c.frame) << c.seconds;
  }
}

TEST_F(Actions, SequenceHandsLeftoverTimeToTheNextPart) {
  // 0.25 s + 0.25 s: a 1/60 step that crosses the boundary carries on into the second move.
  node->run(seq(moveTo(0.25, {15, 0}), moveTo(0.25, {15, 30})));
  frames(15);
  EXPECT_FLOAT_EQ(node->position().x, 15);
  EXPECT_FLOAT_EQ(node->position().y, 0);
  frames(15);
  EXPECT_FLOAT_EQ(node->position().y, 30);
  EXPECT_EQ(node->runningActions(), 0);
}

TEST_F(Actions, ForeverRestartsWithLeftoverAndNeverDrifts) {
  int calls = 0;
  node->run(forever(seq(delay(0.5), call([&] { ++calls; }))));
  frames(30 * 100);  // 100 cycles of half a second
  EXPECT_EQ(calls, 100);
  EXPECT_EQ(node->runningActions(), 1);
}

TEST_F(Actions, RelativeMovesAddUp) {
  node->run(moveBy(0.5, {10, 0}));
  node->run(moveBy(0.5, {10, 0}));
  frames(30);
  EXPECT_FLOAT_EQ(node->position().x, 20);
  node->run(forever(seq(moveBy(0.3, {10, 0}), moveBy(0.3, {-10, 0}))));
  frames(36 * 10);
  EXPECT_NEAR(node->position().x, 20, 1e-3);
}

TEST_F(Actions, RotateToTakesTheShorterWay) {
  struct Case {
    float from, to, half;
  };
  for (Case c : {Case{350, 10, 360}, Case{10, 350, 0}, Case{0, 90, 45}, Case{-170, 170, -180}}) {
    node->setRotation(c.from);
    node->run(rotateTo(1.0, c.to));
    frames(30);
    float half = node->rotation();
    frames(30);
    EXPECT_NEAR(std::fmod(half - c.half + 720, 360), 0, 1e-3) << c.from << "->" << c.to;
  }
}

TEST_F(Actions, InstantPartsRunInTheSameFrameInOrder) {
  std::vector<int> order;
  node->run(seq(delay(0.1), call([&] { order.push_back(1); }), hide(),
                call([&] { order.push_back(node->visible() ? -1 : 2); })));
  frames(5);
  EXPECT_TRUE(order.empty());
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Actions, ActionStartedInACallbackFirstStepsNextFrame) {
  int startedOn = 0, doneOn = 0, frame = 0;
  node->run(forever(seq(delay(1.0 / 60), call([&] { ++frame; }))));
  node->run(seq(delay(0.1), call([&] {
                  startedOn = frame;
                  node->run(seq(delay(0), call([&] { doneOn = frame; })));
                })));
  frames(20);
  EXPECT_EQ(doneOn, startedOn + 1);
}

TEST_F(Actions, TogetherEndsWithTheLongest) {
  bool done = false;
  node->run(seq(together(moveTo(0.5, {50, 0}), scaleTo(1.0, 2)), call([&] { done = true; })));
  EXPECT_EQ(framesUntil([&] { return done; }), 60);
  EXPECT_FLOAT_EQ(node->scaleX(), 2);
  EXPECT_FLOAT_EQ(node->position().x, 50);
}

TEST_F(Actions, StoppingFromInsideItsOwnCallbackIsSafe) {
  int after = 0;
  node->run(seq(delay(0.1), call([&] { node->stopAllActions(); }), call([&] { ++after; }),
                moveTo(0.1, {99, 0})));
  node->run(forever(moveBy(0.1, {1, 0})));
  frames(30);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(node->runningActions(), 0);
  EXPECT_LT(node->position().x, 99);
}

TEST_F(Actions, DestroyingTheNodeFromItsCallbackDiscardsTheRest) {
  Node* doomed = layer->add(std::make_unique<Node>());
  int after = 0;
  doomed->run(seq(delay(0.1), call([&] { doomed->removeFromParent(); }), call([&] { ++after; })));
  frames(30);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(layer->children().size() == 1);
}

TEST_F(Actions, CleanupStopsActionsButTheNodeRunsNewOnes) {
  node->run(forever(moveBy(0.1, {1, 0})));
  layer->cleanup();
  bool ran = false;
  node->run(seq(delay(1.0), call([&] { ran = true; })));
  EXPECT_EQ(framesUntil([&] { return ran; }), 60);
}

// Running trees are kept in one shared list that is compacted as actions end; stopping one node's
// actions must stop exactly those, however the others moved, and the rest keep their start order.
TEST_F(Actions, StoppingSomeNodesLeavesTheOthersRunningInStartOrder) {
  constexpr int kNodes = 12;
  std::vector<Node*> nodes;
  std::vector<int> order;  // node numbers in the order their callbacks ran this frame
  for (int i = 0; i < kNodes; ++i) nodes.push_back(layer->add(std::make_unique<Node>()));
  // Two trees a node, started interleaved, each calling back every frame.
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < kNodes; ++i)
      nodes[i]->run(forever(seq(delay(1.0 / 60), call([&order, i] { order.push_back(i); }))));
  frames(1);
  order.clear();
  // Every third node stopped (a third of the trees: enough to compact), then one more.
  for (int i = 0; i < kNodes; i += 3) nodes[i]->stopAllActions();
  nodes[4]->stopAllActions();
  frames(1);
  std::vector<int> expected;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < kNodes; ++i)
      if (i % 3 != 0 && i != 4) expected.push_back(i);
  EXPECT_EQ(order, expected);
  for (int i = 0; i < kNodes; ++i)
    EXPECT_EQ(nodes[i]->runningActions(), i % 3 == 0 || i == 4 ? 0 : 2) << "node " << i;
  // A node destroyed after the list was compacted takes exactly its own trees with it.
  nodes[5]->removeFromParent();
  order.clear();
  frames(1);
  expected.erase(std::remove(expected.begin(), expected.end(), 5), expected.end());
  EXPECT_EQ(order, expected);
  EXPECT_EQ(engine().actions().size(), expected.size());
}

TEST_F(Actions, FadeAndTintInterpolate) {
  node->setOpacity(0);
  node->run(fadeIn(0.5));
  node->run(tintTo(0.5, {0, 100, 200}));
  frames(15);
  EXPECT_NEAR(node->opacity(), 127.5, 0.5);
  frames(15);
  EXPECT_FLOAT_EQ(node->opacity(), 255);
  EXPECT_EQ(node->color(), (Color3{0, 100, 200}));
}

TEST_F(Actions, SchedulerFirstCallsAfterOneInterval) {
  std::vector<long> calls;
  layer->schedule([&] { calls.push_back(engine().frames()); }, 0.2);
  frames(60);
  EXPECT_EQ(calls, (std::vector<long>{12, 24, 36, 48, 60}));
}

}  // namespace
