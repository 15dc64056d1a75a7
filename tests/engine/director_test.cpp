// Scene stack, transitions, pause under a pushed scene, and input dispatch.
#include <gtest/gtest.h>

#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/sprite.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// A layer that reports a name given at construction, so a test can tell which scene is running,
// and that counts its entries.
class Named : public Layer {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  bool init() { return true; }
  // The view points into name_, so it is valid only while the layer lives.
  std::string_view className() const override { return name_; }
  void onEnter() override {
    Layer::onEnter();
    ++entered;
  }
  int entered = 0;

 private:
  std::string name_;
};

// The optional out pointer does not own the layer: the scene does, so it dangles once that scene
// is destroyed. The cast relies on the Named layer being the scene's first child.
std::unique_ptr<Scene> named(const std::string& n, Named** out = nullptr) {
  auto s = Scene::with<Named>(n);
  if (out) *out = static_cast<Named*>(s->children()[0].get());
  return s;
}

class Director_ : public EngineFixture {
 protected:
  Director& director() { return engine().director(); }
};

TEST_F(Director_, FadeTimingAndOutgoingSceneFinishesItsOwnWait) {
  Named* a;
  director().runWithScene(named("A", &a));
  bool outgoingRan = false;
  bool incomingStartedOn = false;
  Named* b;
  a->run(seq(delay(1.0), call([&] { outgoingRan = true; })));
  director().replaceScene(named("B", &b), 1.0);
  // Queued before B has entered, so even a zero delay has to wait until B is stepped, on the
  // second frame.
  b->run(seq(delay(0), call([&] { incomingStartedOn = true; })));
  frames(1);  // applied at the end of this frame; B enters now
  EXPECT_EQ(runningName(), "");
  EXPECT_FALSE(incomingStartedOn);
  frames(1);  // the fade's first frame: B's actions run
  EXPECT_TRUE(incomingStartedOn);
  frames(58);
  EXPECT_EQ(runningName(), "");
  EXPECT_TRUE(outgoingRan);  // A's 1 s wait ended on frame 60, before A left
  // Frame 61: one frame to apply the request, then 60 for the one-second fade.
  frames(1);
  EXPECT_EQ(runningName(), "B");
  EXPECT_EQ(director().stack().size(), 1u);
  EXPECT_EQ(calls("enter"), (std::vector<std::string>{"A", "B"}));
}

// C arrives while B is still pending and D while B fades in. Both are dropped rather than queued:
// 72 frames run well past the fade's end on frame 61, and B is still on top.
TEST_F(Director_, FirstRequestWins) {
  director().runWithScene(named("A"));
  director().replaceScene(named("B"), 1.0);
  director().replaceScene(named("C"), 1.0);
  frames(2);
  director().replaceScene(named("D"), 0);  // during the fade
  frames(70);
  EXPECT_EQ(runningName(), "B");
  EXPECT_EQ(calls("scene"), (std::vector<std::string>{"run A", "replace B"}));
}

// The half-second delay needs 30 frames of A. It gets 15 before the push and one more in the frame
// that ends by applying it, so 14 remain. The 120 frames under B would have been enough to fire it
// four times over if A's time still ran.
TEST_F(Director_, PushPausesParentAndPopResumesWithRemainingTime) {
  Named* a;
  director().runWithScene(named("A", &a));
  int fired = 0;
  a->run(seq(delay(0.5), call([&] { ++fired; })));
  int ticks = 0;
  a->schedule([&] { ++ticks; }, 0.1);
  frames(15);
  director().pushScene(named("B"));
  frames(1);
  EXPECT_EQ(runningName(), "B");
  int ticksAtPush = ticks;
  frames(120);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(ticks, ticksAtPush);
  int enteredBefore = a->entered;
  director().popScene();
  frames(1);
  EXPECT_EQ(runningName(), "A");
  EXPECT_EQ(a->entered, enteredBefore + 1);  // a layer can react to running again
  frames(14);
  EXPECT_EQ(fired, 1);
}

TEST_F(Director_, ReplaceStackReleasesPausedScenesBeneath) {
  director().runWithScene(named("A"));
  director().pushScene(named("B"), 1.0);
  // One frame to apply the push and 60 to fade, with one to spare; a request made during the fade
  // would be ignored.
  frames(62);
  ASSERT_EQ(director().stack().size(), 2u);
  director().replaceStack(named("H"), 1.0);
  frames(62);
  EXPECT_EQ(director().stack().size(), 1u);
  EXPECT_EQ(runningName(), "H");
}

TEST_F(Director_, NoInputDuringTransition) {
  Named* a;
  director().runWithScene(named("A", &a));
  int touches = 0, keys = 0;
  // The handler counts the touch and then claims it, so A would react if input reached it.
  a->setTouchHandlers({[&](const Touch&) { return ++touches, true; }, nullptr, nullptr, true});
  a->setKeyReleased([&](int) { ++keys; });
  director().pushScene(named("B"), 1.0);
  frames(1);
  tap({10, 10});
  back();
  frames(1);
  EXPECT_EQ(touches + keys, 0);
}

class Input : public EngineFixture {
 protected:
  Input() {
    auto scene = std::make_unique<Scene>();
    layer = scene->add(std::make_unique<Layer>());
    engine().director().runWithScene(std::move(scene));
  }
  // Logs id when a touch begins, ten times id when it moves and a hundred times id when it ends,
  // so one list shows both who was called and for what. The log is held by reference and must
  // outlive any touch sent to the node.
  Node* listener(int z, bool claim, bool swallow, std::vector<int>& log, int id) {
    Node* n = layer->add(std::make_unique<Node>(), z);
    n->setTouchHandlers({[&log, id, claim](const Touch&) { return log.push_back(id), claim; },
                         [&log, id](const Touch&) { log.push_back(id * 10); },
                         [&log, id](const Touch&) { log.push_back(id * 100); }, swallow});
    return n;
  }
  Layer* layer;
};

TEST_F(Input, TopmostAskedFirstAndSwallowStopsTheRest) {
  std::vector<int> log;
  listener(1, true, false, log, 1);  // bottom: claims
  listener(2, false, true, log, 2);  // middle: does not claim, so never sees move/end
  listener(3, true, false, log, 3);  // top: claims without swallowing
  down({5, 5});
  frames(1);
  fingerTo({6, 6});
  frames(1);
  up();
  frames(1);
  // Swallowing counts only together with a claim: 2 swallows but declines, so 1 is still asked.
  // Moves and ends then go to the claimers 3 and 1, top first.
  EXPECT_EQ(log, (std::vector<int>{3, 2, 1, 30, 10, 300, 100}));
  log.clear();
  listener(4, true, true, log, 4);  // new top swallows
  tap({5, 5});
  EXPECT_EQ(log, (std::vector<int>{4, 400}));
}

TEST_F(Input, MenuSelectsOnBeganAndActivatesOnRelease) {
  Menu* menu = layer->add(Menu::create());
  int a = 0, b = 0;
  Button* first = menu->addButton(Button::create("x.png", "x_p.png", [&](Button*) { ++a; }));
  Button* second = menu->addButton(Button::create("y.png", "y_p.png", [&](Button*) { ++b; }));
  // Placeholder-independent sizes: pictures may be missing, so give the buttons a size.
  first->setContentSize({100, 100});
  second->setContentSize({100, 100});
  first->setPosition({100, 100});
  second->setPosition({300, 100});
  std::vector<int> below;
  // Sits beneath the menu and claims whatever gets through, which shows whether the menu took a
  // touch.
  listener(-1, true, true, below, 9);

  down({100, 100});
  frames(1);
  EXPECT_TRUE(first->selected());
  EXPECT_EQ(a, 0);
  // Selection follows the finger, so the release activates the button under it and not the one
  // first pressed.
  fingerTo({300, 100});
  frames(1);
  EXPECT_FALSE(first->selected());
  EXPECT_TRUE(second->selected());
  up();
  frames(1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(below.empty());  // the menu swallowed it

  second->setEnabled(false);
  tap({300, 100});
  EXPECT_EQ(b, 1);
  EXPECT_EQ(below, (std::vector<int>{9, 900}));  // not claimed by the menu

  below.clear();
  Node* holder = layer->add(std::make_unique<Node>());
  Menu* hidden = holder->add(Menu::create());
  Button* c = hidden->addButton(Button::create("z.png", "z_p.png", [&](Button*) { ++a; }));
  c->setContentSize({100, 100});
  c->setPosition({500, 500});
  holder->setVisible(false);  // a hidden ancestor
  tap({500, 500});
  EXPECT_EQ(a, 0);
}

// Turned by 90 degrees about its centre (5, 5), the 10 by 20 box becomes 20 wide and 10 high: x
// from -5 to 15, y from 0 to 10. The parent doubles that and adds 100, so minX is 100 - 10 = 90
// and maxY is 100 + 20 = 120.
TEST(Geometry, BoundingBoxFollowsAnchorScaleRotationAndAncestors) {
  Node parent;
  parent.setPosition({100, 100});
  parent.setScale(2);
  auto child = std::make_unique<Node>();
  child->setContentSize({10, 20});
  child->setAnchor({0.5f, 0.5f});
  child->setPosition({5, 5});
  child->setRotation(90);
  Node* c = parent.add(std::move(child));
  Rect local = c->boundingBox();
  EXPECT_NEAR(local.minX, -5, 1e-4);
  EXPECT_NEAR(local.maxX, 15, 1e-4);
  EXPECT_NEAR(local.minY, 0, 1e-4);
  EXPECT_NEAR(local.maxY, 10, 1e-4);
  Rect world = c->boxIn(nullptr);
  EXPECT_NEAR(world.minX, 90, 1e-3);
  EXPECT_NEAR(world.maxY, 120, 1e-3);
}

}  // namespace
