// The car cleanup's stage, intro and five tool steps as a child meets them: the fixed order of
// the tools, the rubbing counts, a tool let go early, and what each scripted sequence leaves.
#include <functional>
#include <ostream>

#include "engine/particles.h"
#include "tests/games/car/car_fixture.h"

namespace car_test {
namespace {

// The figures of the car's rules, written here so that a wrong table in the scene fails.
constexpr Vec2 kDustbinHome{120, 98};
using CarTools = CarFixture;

// --- Stage and intro --------------------------------------------------------------------------

TEST_F(CarTools, StartsWithTheToolsOffScreenAndTheDirtNotYetThere) {
  // The scene is built without waiting out the intro, so the checks see the resting state before
  // anything moves. startPlaying() would not do here: it lets the intro finish and clears the log,
  // losing the "cacheSlot2" message counted below.
  start();
  EXPECT_EQ(count("message", "cacheSlot2"), 1);
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n + 1);
    // An icon waits 640 points to the left of its slot at the same height, so the first one, with
    // its slot at (85, 968), stands at (-555, 968).
    EXPECT_EQ(car->toolIcon[n]->position(), (kToolSlot[n] - Vec2{640, 0}));
  }
  for (engine::Sprite* d : car->dirt) {
    EXPECT_FLOAT_EQ(d->opacity(), 0);
    EXPECT_FLOAT_EQ(d->scaleX(), 7);
  }
  for (int t = 0; t < 2; ++t) {
    EXPECT_TRUE(car->flatTyre[t]->visible());
    EXPECT_FLOAT_EQ(car->goodTyre[t]->opacity(), 0);
  }
  // The pop-ups are closed by shrinking them to nothing, so a closed one is recognised by its
  // scale and not by visible().
  EXPECT_FLOAT_EQ(car->batteryPopup->scaleX(), 0);
  EXPECT_FLOAT_EQ(car->lightPopup->scaleX(), 0);
  // A right edge below zero puts the whole picture left of x = 0. Checking the position alone
  // would miss a wide picture that still reaches into view.
  EXPECT_LT(car->dustbinFront->boxIn(nullptr).maxX, 0);
  for (int c = 0; c < 2; ++c) {
    EXPECT_LT(car->decorTab[c]->boxIn(nullptr).maxX, 0);
    for (engine::Sprite* b : car->decorButton[c]) EXPECT_FALSE(b->visible());
    for (engine::Sprite* b : car->videoBadge[c]) EXPECT_FALSE(b->visible());
  }
  EXPECT_FALSE(car->doneButton->visible());
  EXPECT_FALSE(car->pumpArrow[0]->visible());
}

// The waits add up from the build to 1.25, 1.35, 3.05, 5.85 and 6.1 s, and the checks sit just
// before or just after an event. Changing one wait moves the checks that follow it to another
// point of the intro.
TEST_F(CarTools, IntroDropsTheDirtOneByOneThenSlidesTheToolsIn) {
  start();
  seconds(1.25);
  EXPECT_FLOAT_EQ(car->dirt[0]->scaleX(), 7);  // the first spot leaves at 1.3 s
  seconds(0.1);
  EXPECT_LT(car->dirt[0]->scaleX(), 7);
  EXPECT_FLOAT_EQ(car->dirt[1]->scaleX(), 7);  // 0.3 s behind
  seconds(1.7);                                // 3.05 s: all four have landed
  for (engine::Sprite* d : car->dirt) {
    EXPECT_FLOAT_EQ(d->scaleX(), 1);
    EXPECT_FLOAT_EQ(d->opacity(), 255);
  }
  // start() does not clear the log, so this count covers the intro from its beginning: one sound
  // for each of the four spots.
  EXPECT_EQ(count("sound", "m_popUp.mp3"), 4);
  EXPECT_EQ(car->toolIcon[0]->position(), (kToolSlot[0] - Vec2{640, 0}));
  seconds(2.8);  // 5.85 s: tool 5 is still bouncing
  EXPECT_FALSE(car->pumpArrow[0]->visible());
  EXPECT_FALSE(car->decorEnabled);
  seconds(0.25);  // 6.1 s
  for (int n = 0; n < 5; ++n) expectAt(car->toolIcon[n], kToolSlot[n]);
  EXPECT_TRUE(car->pumpArrow[0]->visible());
  // The flag turns true at the end of the intro, long before the tabs slide in, so it does not by
  // itself mean that decoration has begun.
  EXPECT_TRUE(car->decorEnabled);
  EXPECT_FALSE(car->busy);
}

// --- Step order -------------------------------------------------------------------------------

// A tool that has not had its turn: where a child would touch it, and whether it started.
struct LaterTool {
  const char* name;
  // Compared with the stage under test: a row is skipped when its turn is that stage or an earlier
  // one, so a tool that is already allowed is not expected to stay still.
  Stage turn;
  // A function and not a fixed point, because it is asked again for each touch and so follows the
  // sprite to wherever it is at that moment.
  std::function<Vec2(const Scene_CarCleanup*)> where;
  // For the battery and the lamp this also covers the opening animation, so a pop-up that has
  // merely begun to grow counts as started.
  std::function<bool(const Scene_CarCleanup*)> started;
};

// The rows tried shrink as the stage advances: all six at PumpA and PumpB, five at Shovel, the
// last three at Battery and the last two at Lamp.
const LaterTool kLaterTools[] = {
    {"shovel", Stage::Shovel, [](auto* g) { return centreOf(g->shovel); },
     [](auto* g) { return g->shovelHeld; }},
    {"battery", Stage::Battery, [](auto* g) { return centreOf(g->toolIcon[2]); },
     [](auto* g) { return g->batteryOpening || g->batteryOpen; }},
    {"buffer", Stage::Battery, [](auto* g) { return centreOf(g->buffer); },
     [](auto* g) { return g->bufferHeld; }},
    {"lamp", Stage::Lamp, [](auto* g) { return centreOf(g->toolIcon[3]); },
     [](auto* g) { return g->lightOpening || g->lightOpen; }},
    // The lamp's items and the brush are there once the lamp is open, within the lamp's turn.
    {"lamp item", Stage::Brush, [](auto* g) { return centreOf(g->lightItem[0]); },
     [](auto* g) { return g->itemHeld; }},
    {"brush", Stage::Brush, [](auto* g) { return centreOf(g->brush); },
     [](auto* g) { return g->brushHeld; }},
};

class CarStepOrder : public CarFixture, public ::testing::WithParamInterface<Stage> {};

// All the later tools are tried in one scene, one after another. That works because a refused
// touch must change nothing; if one tool did start, the rows after it would begin from a disturbed
// scene, and SCOPED_TRACE names the row that failed first.
TEST_P(CarStepOrder, EveryLaterToolDoesNothingBeforeItsTurn) {
  startPlaying();
  playTo(GetParam());
  for (const LaterTool& tool : kLaterTools) {
    if (tool.turn <= GetParam()) continue;
    SCOPED_TRACE(tool.name);
    clearLog();
    press(tool.where(car));
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(car->busy);
    EXPECT_FALSE(tool.started(car));
    // A small move follows the touch, so a tool that ignored the press but reacted to the drag
    // would be caught too. The second after the release leaves time for a delayed start to show.
    fingerTo(tool.where(car) + Vec2{5, 5});
    frames(1);
    release();
    seconds(1);
    EXPECT_FALSE(tool.started(car));
  }
}

// Brush is left out because no row has a later turn: the loop would skip all six and check
// nothing.
INSTANTIATE_TEST_SUITE_P(EachStage, CarStepOrder,
                         ::testing::Values(Stage::PumpA, Stage::PumpB, Stage::Shovel,
                                           Stage::Battery, Stage::Lamp),
                         [](const auto& param) { return std::string(stageName(param.param)); });

TEST_F(CarTools, PumpBWaitsForTyreAAndADoneStepNeverRunsAgain) {
  startPlaying();
  // The first pump-up always goes to tyre A: reaching tyre B first does nothing.
  drag(kToolSlot[0], kTyrePos[1]);
  // Gives the rejected pump time to get back to its slot. playTo() below drags it from there
  // again, so it must be home and the scene no longer busy.
  seconds(0.5);
  EXPECT_FALSE(car->busy);
  EXPECT_FLOAT_EQ(car->goodTyre[1]->opacity(), 0);
  playTo(Stage::Shovel);
  // Both tyres are done by now and playTo() has cleared the log, so a click counted here could
  // come only from this press.
  press(kToolSlot[0]);
  EXPECT_EQ(clicks(), 0);
  EXPECT_FALSE(car->pumpHeldA || car->pumpHeldB || car->busy);
  release();
}

TEST_F(CarTools, TabsAndItemsCannotBeTouchedBeforeTheToolsHaveGone) {
  startPlaying();
  playTo(Stage::Brush);
  // These points lie on or near the slots of tools whose steps are over: (85, 848) is the shovel's
  // slot, (80, 608) the lamp's, and (80, 988) is 20 points above the pump's. The brush, whose turn
  // it is, stands at (80, 488) and is not touched, so no click is due.
  for (Vec2 p : {kDecorButtonPos[0] + Vec2{0, 20}, kTabIn[0], kTabIn[1]}) {
    tap(p);
    seconds(0.2);
    EXPECT_FALSE(car->tabOpened[0] || car->tabOpened[1]);
    EXPECT_FALSE(car->decorFlyer->visible());
    EXPECT_FALSE(car->busy);
  }
  EXPECT_EQ(clicks(), 0);
}

// --- Rubbing ----------------------------------------------------------------------------------

struct Spot {
  const char* name;
  bool fungus;  // else a dirt spot
  // Counts from zero, while the names in the suite count from one: "dirt4" has n = 3. It indexes
  // the sprite, its hand and its clean flag alike.
  int n;
};

void PrintTo(const Spot& s, std::ostream* os) {
  *os << s.name;
}

// The three accessors pick the fungus or dirt arrays from the parameter, so one test body serves
// both tools. They read through car, so startPlaying() must have run first.
class CarRubbing : public CarFixture, public ::testing::WithParamInterface<Spot> {
 protected:
  engine::Sprite* spot() const {
    return GetParam().fungus ? car->fungus[GetParam().n] : car->dirt[GetParam().n];
  }
  engine::Sprite* hand() const {
    return GetParam().fungus ? car->fungusHand[GetParam().n] : car->dirtHand[GetParam().n];
  }
  bool clean() const {
    return GetParam().fungus ? car->fungusClean[GetParam().n] : car->dirtClean[GetParam().n];
  }
  // Takes the spot's tool and puts the finger where it rubs the spot.
  Vec2 takeTool() {
    // The two tools touch at different points. The buffer cleans 80 points above the finger, so
    // fungus spot 0 at (185, 728) is rubbed from (185, 648), while the brush is rubbed with the
    // finger on the spot itself. Both branches leave the finger down, so the caller has to release
    // it.
    if (GetParam().fungus) {
      playTo(Stage::Battery);
      openBattery();
      press(kBufferHome);
      return bufferPointFor(GetParam().n);
    }
    playTo(Stage::Brush);
    press(kToolSlot[4]);
    return centreOf(spot());
  }
};

TEST_P(CarRubbing, FortySixRubsCleanASpot) {
  startPlaying();
  // The point is kept before the rubbing starts. A cleaned spot is moved far away, so asking for
  // its centre afterwards would no longer give the place where it was.
  const Vec2 p = takeTool();
  const Vec2 home = spot()->position();
  EXPECT_TRUE(hand()->visible());
  // For a dirt spot, which the intro leaves at opacity 255, 45 rubs take off 225, or 5 a rub,
  // leaving 30. The next rub does not go on to 25: it finishes the spot and sets the opacity to 0.
  rubAt(p, kRubsToClean - 1);
  EXPECT_FLOAT_EQ(spot()->opacity(), 30);
  EXPECT_FALSE(clean());
  EXPECT_EQ(spot()->position(), home);
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 0);

  // The previous call ended one point left of p and this one starts there again, so the finger
  // does not really change place. A rub is thus counted per move event, not by the distance
  // covered.
  rubAt(p, 1);
  EXPECT_TRUE(clean());
  EXPECT_FLOAT_EQ(spot()->opacity(), 0);
  EXPECT_FALSE(hand()->visible());
  EXPECT_EQ(spot()->position(), (Vec2{10320, 1548}));  // out of every reach
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);

  // The clean spot is out of reach: rubbing on where it was counts nothing.
  const int rubs = car->rubCount;
  rubAt(p, 5);
  EXPECT_EQ(car->rubCount, rubs);
  release();
}

INSTANTIATE_TEST_SUITE_P(EachSpot, CarRubbing,
                         ::testing::Values(Spot{"fungus1", true, 0}, Spot{"fungus2", true, 1},
                                           Spot{"dirt1", false, 0}, Spot{"dirt2", false, 1},
                                           Spot{"dirt3", false, 2}, Spot{"dirt4", false, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CarTools, TheBufferSoundsOnEveryFifteenthRub) {
  startPlaying();
  playTo(Stage::Battery);
  openBattery();
  press(kBufferHome);
  clearLog();
  // A rub adds 2 to the count, and the buffer sounds when the new count is a multiple of 30.
  // Fourteen rubs stop just short of the first such value.
  rubAt(bufferPointFor(0), 14);  // counts 2, 4 .. 28
  EXPECT_EQ(count("sound", "m_buffer.mp3"), 0);
  rubAt(bufferPointFor(0), 1);  // 30
  EXPECT_EQ(count("sound", "m_buffer.mp3"), 1);
  rubAt(bufferPointFor(0), 15);  // 60
  EXPECT_EQ(count("sound", "m_buffer.mp3"), 2);
  release();
}

TEST_F(CarTools, TheBrushSoundsBeforeItCountsSoItsFirstRubIsHeard) {
  startPlaying();
  playTo(Stage::Brush);
  press(kToolSlot[4]);
  // Sets a known start, whatever the buffer's rubs left in the counter. The brush looks at the
  // count before adding 2: the first rub finds 0 and sounds, rubs 2 to 15 find 2 to 28 and are
  // silent.
  car->rubCount = 0;
  rubAt(kDirtPos[0], 1);
  EXPECT_EQ(count("sound", "m_towel.mp3"), 1);
  rubAt(kDirtPos[0], 14);
  EXPECT_EQ(count("sound", "m_towel.mp3"), 1);
  rubAt(kDirtPos[0], 1);  // the sixteenth rub finds 30
  EXPECT_EQ(count("sound", "m_towel.mp3"), 2);
  release();
}

// --- A tool let go early ----------------------------------------------------------------------

struct EarlyLetGo {
  const char* name;
  Stage stage;
  // The buffer lies inside the battery pop-up, so that pop-up has to be opened before the buffer
  // can be taken.
  bool openBattery;
  // Usually a separate sprite from the hint: the icon stays in the slot while this one follows the
  // finger. For the buffer both functions return the same sprite.
  std::function<engine::Sprite*(const Scene_CarCleanup*)> tool;
  std::function<engine::Sprite*(const Scene_CarCleanup*)> hint;  // what wobbles again
  Vec2 home;
  Vec2 held;        // where the tool hangs, relative to the finger
  bool hides;       // hidden again in its slot
  int hintMotions;  // wobble (and the brush's bob)
  // The pump has one flag per tyre, which is why it appears twice in the suite with the same
  // sprite, slot and offset.
  std::function<bool(const Scene_CarCleanup*)> inHand;
};

void PrintTo(const EarlyLetGo& c, std::ostream* os) {
  *os << c.name;
}

class CarLetGo : public CarFixture, public ::testing::WithParamInterface<EarlyLetGo> {};

TEST_P(CarLetGo, GoesHomeAndItsIconWobblesAgain) {
  const EarlyLetGo& c = GetParam();
  startPlaying();
  playTo(c.stage);
  if (c.openBattery) openBattery();
  engine::Sprite* tool = c.tool(car);
  engine::Sprite* hint = c.hint(car);
  const Vec2 away{320, 900};  // no target anywhere near

  // The second round starts from the state the first one left. It shows that the tool can be taken
  // again and that its old wobble is replaced; if hints piled up, the action count below would be
  // too high in this round.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // A tool that is hidden in its slot still has its position there, so its centre is a valid
    // place to press even before it is visible.
    press(centreOf(tool));
    EXPECT_TRUE(c.inHand(car));
    EXPECT_TRUE(car->busy);
    EXPECT_TRUE(tool->visible());
    fingerTo(away);
    frames(1);
    // For a tool with the offset (0, 20) this is (320, 920); the buffer hangs exactly on the
    // finger at (320, 900).
    EXPECT_EQ(tool->position(), away + c.held);
    release();
    EXPECT_FALSE(c.inHand(car));
    EXPECT_TRUE(car->busy);  // until it is home
    seconds(0.3);
    EXPECT_EQ(tool->position(), c.home);
    EXPECT_FALSE(car->busy);
    EXPECT_EQ(tool->visible(), !c.hides);
    // One hint at a time, however often the tool was let go.
    EXPECT_EQ(hint->runningActions(), c.hintMotions);
    seconds(0.4);
    // A running action alone could still be waiting, so the angle, read 0.7 s after the release,
    // shows that the icon really turns.
    EXPECT_NE(hint->rotation(), 0);
  }
}

// The buffer differs from the others in staying visible at home and being its own hint, and the
// brush in having two hint motions instead of one.
INSTANTIATE_TEST_SUITE_P(EachTool, CarLetGo,
                         ::testing::Values(EarlyLetGo{"pump",
                                                      Stage::PumpA,
                                                      false,
                                                      [](auto* g) { return g->heldPump; },
                                                      [](auto* g) { return g->toolIcon[0]; },
                                                      kToolSlot[0],
                                                      {0, 20},
                                                      true,
                                                      1,
                                                      [](auto* g) { return g->pumpHeldA; }},
                                           EarlyLetGo{"pumpB",
                                                      Stage::PumpB,
                                                      false,
                                                      [](auto* g) { return g->heldPump; },
                                                      [](auto* g) { return g->toolIcon[0]; },
                                                      kToolSlot[0],
                                                      {0, 20},
                                                      true,
                                                      1,
                                                      [](auto* g) { return g->pumpHeldB; }},
                                           EarlyLetGo{"shovel",
                                                      Stage::Shovel,
                                                      false,
                                                      [](auto* g) { return g->shovel; },
                                                      [](auto* g) { return g->toolIcon[1]; },
                                                      kToolSlot[1],
                                                      {0, 20},
                                                      true,
                                                      1,
                                                      [](auto* g) { return g->shovelHeld; }},
                                           EarlyLetGo{"buffer",
                                                      Stage::Battery,
                                                      true,
                                                      [](auto* g) { return g->buffer; },
                                                      [](auto* g) { return g->buffer; },
                                                      {320, 498},
                                                      {0, 0},
                                                      false,
                                                      1,
                                                      [](auto* g) { return g->bufferHeld; }},
                                           EarlyLetGo{"brush",
                                                      Stage::Brush,
                                                      false,
                                                      [](auto* g) { return g->brush; },
                                                      [](auto* g) { return g->toolIcon[4]; },
                                                      kToolSlot[4],
                                                      {0, 20},
                                                      true,
                                                      2,
                                                      [](auto* g) { return g->brushHeld; }}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CarTools, PickingThePumpUpAgainStopsTheWobbleWhereItIs) {
  startPlaying();
  press(kToolSlot[0]);
  fingerTo({320, 900});
  frames(1);
  release();
  // Long enough for the pump to get home, within 0.3 s, and for the wobble to have turned the
  // icon.
  seconds(0.6);
  const float angle = car->toolIcon[0]->rotation();
  // Stops the test if the icon is upright: the comparison below could then not tell a wobble
  // frozen in place from one reset to zero.
  ASSERT_NE(angle, 0);
  press(kToolSlot[0]);
  EXPECT_EQ(car->toolIcon[0]->runningActions(), 0);
  EXPECT_FLOAT_EQ(car->toolIcon[0]->rotation(), angle);
  EXPECT_EQ(car->toolIcon[0]->position(), kToolSlot[0]);
  release();
}

TEST_F(CarTools, ALampItemLetGoOutsideFollowsTheNextTouchUntilItIsIn) {
  startPlaying();
  playTo(Stage::Lamp);
  openLamp();
  engine::Sprite* item = car->lightItem[1];
  press(centreOf(item));
  EXPECT_FLOAT_EQ(item->scaleX(), 1);  // full size in the hand
  fingerTo({500, 950});
  frames(1);
  release();
  seconds(1);
  // Unlike the other tools, a lamp item does not go home. It stays where it was dropped and still
  // counts as held, which keeps the scene busy and blocks the other tools.
  EXPECT_EQ(item->position(), (Vec2{500, 950}));
  EXPECT_TRUE(car->itemHeld);
  EXPECT_TRUE(car->busy);
  // Nothing else can be taken meanwhile, not even the brush.
  press(kToolSlot[4]);
  EXPECT_FALSE(car->brushHeld);
  // The finger came down on the brush's slot, far from the item, yet the item jumps to it: while
  // one is held, a touch need not begin on it to move it.
  fingerTo({400, 300});
  frames(1);
  EXPECT_EQ(item->position(), (Vec2{400, 300}));
  fingerTo(kLampOpening);
  frames(1);
  release();
  seconds(0.45);
  EXPECT_TRUE(car->itemStored[1]);
  EXPECT_FALSE(car->itemHeld || car->busy);
}

// --- What each step leaves behind -------------------------------------------------------------

TEST_F(CarTools, PumpingSwapsTheTyreAndHandsOverToTheNextArrow) {
  startPlaying();
  drag(kToolSlot[0], kTyrePos[0]);
  EXPECT_FALSE(car->pumpArrow[0]->visible());
  EXPECT_TRUE(car->busy);
  seconds(1.8);
  EXPECT_FLOAT_EQ(car->flatTyre[0]->opacity(), 255);  // the swap waits 2 s
  // Now 7.3 s after the drag, just inside the 7.4 s that pump() allows for the whole sequence.
  seconds(5.5);
  EXPECT_TRUE(car->tyreADone);
  EXPECT_FALSE(car->busy);
  EXPECT_FLOAT_EQ(car->flatTyre[0]->opacity(), 0);
  EXPECT_FLOAT_EQ(car->goodTyre[0]->opacity(), 255);
  EXPECT_EQ(count("sound", "m_pump.mp3"), 6);  // ABABABABBABAB
  // The picture has to be back at its first frame, since the same sprite is taken again for tyre
  // B.
  EXPECT_EQ(car->heldPump->picture(), "scc_pump_1.png");
  EXPECT_FALSE(car->heldPump->visible());
  EXPECT_EQ(car->heldPump->position(), kToolSlot[0]);
  EXPECT_TRUE(car->pumpArrow[1]->visible());
  EXPECT_EQ(car->toolIcon[0]->runningActions(), 1);

  pump(1);
  // pump() ends when the pump is home; the bin's slide comes after that and needs its own wait.
  // Front and back are separate sprites and must arrive at the same point.
  seconds(1);  // the dustbin slides in
  EXPECT_TRUE(car->tyreBDone);
  EXPECT_FLOAT_EQ(car->goodTyre[1]->opacity(), 255);
  EXPECT_EQ(car->dustbinFront->position(), kDustbinHome);
  EXPECT_EQ(car->dustbinBack->position(), kDustbinHome);
  EXPECT_EQ(car->toolIcon[1]->runningActions(), 1);
}

TEST_F(CarTools, TheShovelIsTakenAgainForTheSecondIceCream) {
  startPlaying();
  playTo(Stage::Shovel);
  drag(kToolSlot[1], kIceCreamPos[0]);
  seconds(4.1);
  EXPECT_TRUE(car->iceCreamBinned[0]);
  EXPECT_FALSE(car->iceCream[0]->visible());
  EXPECT_FALSE(car->shovel->visible());
  EXPECT_EQ(car->shovel->position(), kToolSlot[1]);
  // One ice cream in the bin does not finish the step. The shovel is back in its slot and hidden,
  // ready to be taken again, and the flag turns true only after the second.
  EXPECT_FALSE(car->shovelDone);
  EXPECT_EQ(count("sound", "m_shovel.mp3"), 1);

  drag(kToolSlot[1], kIceCreamPos[1]);
  seconds(4.1);
  EXPECT_TRUE(car->shovelDone);
  seconds(1);  // the dustbin slides out
  EXPECT_FALSE(car->busy);
  EXPECT_FALSE(car->binIceCream[1]->visible());
  // The bin leaves 600 points to the left of its place at x = 120, at an unchanged height.
  EXPECT_EQ(car->dustbinFront->position(), (Vec2{-480, 98}));
  // The hint passes from the shovel's icon to the battery's. A wobble left on the finished tool
  // would point the child at a step that can no longer run.
  EXPECT_EQ(car->toolIcon[1]->runningActions(), 0);
  EXPECT_EQ(car->toolIcon[2]->runningActions(), 1);
}

TEST_F(CarTools, TheBatteryCloseOnlyAfterTheBufferHasLeft) {
  startPlaying();
  playTo(Stage::Battery);
  openBattery();
  EXPECT_TRUE(car->batteryOpen);
  // The scene is busy while the pop-up grows and must be free again once it is open, or the buffer
  // could not be picked up.
  EXPECT_FALSE(car->busy);
  EXPECT_FLOAT_EQ(car->batteryPopup->scaleX(), 1);
  for (int n = 0; n < 2; ++n) {
    EXPECT_TRUE(car->fungus[n]->visible());
    EXPECT_TRUE(car->fungusHand[n]->visible());
  }
  press(kBufferHome);
  // Both spots are cleaned in one touch, without lifting the finger in between.
  rubAt(bufferPointFor(0), kRubsToClean);
  rubAt(bufferPointFor(1), kRubsToClean);
  EXPECT_TRUE(car->bufferDone);
  // The buffer is taken out of the hand as soon as the second spot is clean, while the finger is
  // still down. The later release therefore finds nothing to send home.
  EXPECT_FALSE(car->bufferHeld);
  EXPECT_EQ(count("sounds_stop", ""), 1);
  release();
  seconds(0.75);
  // At this point the buffer is already off the left side and the pop-up is still at full size. By
  // 1.55 s it has shrunk to nothing, within the 1.6 s that batteryBoth() waits.
  EXPECT_FLOAT_EQ(car->batteryPopup->scaleX(), 1);
  EXPECT_LT(car->buffer->boxIn(nullptr).maxX, 0);
  seconds(0.8);
  EXPECT_FLOAT_EQ(car->batteryPopup->scaleX(), 0);
  EXPECT_FALSE(car->busy);
  EXPECT_EQ(car->toolIcon[3]->runningActions(), 1);
}

TEST_F(CarTools, TheLampsItemsFallOutAndGoBackIn) {
  startPlaying();
  playTo(Stage::Lamp);
  openLamp();
  EXPECT_TRUE(car->lightOpen);
  for (int n = 0; n < 3; ++n) {
    expectAt(car->lightItem[n], kItemShelf[n]);
    EXPECT_FLOAT_EQ(car->lightItem[n]->scaleX(), 0.5f);
  }
  for (int n = 0; n < 3; ++n) putBack(n);
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 3);
  // The last putBack() ended half a second after its drop, so all three items are in but the
  // closing delay is still running.
  EXPECT_FALSE(car->itemsDone);  // the lamp waits a second
  seconds(1.4);
  EXPECT_TRUE(car->itemsDone);
  EXPECT_FLOAT_EQ(car->lightPopup->scaleX(), 0);
  for (engine::Sprite* item : car->lightItem) EXPECT_FALSE(item->visible());
  for (engine::Sprite* hand : car->dirtHand) EXPECT_TRUE(hand->visible());
  EXPECT_EQ(car->toolIcon[4]->runningActions(), 2);  // wobble and bob
}

TEST_F(CarTools, TheLastDirtSpotSendsTheToolsOutAndTheTabsIn) {
  startPlaying();
  playTo(Stage::Decoration);
  EXPECT_TRUE(car->brushDone);
  EXPECT_FALSE(car->busy);
  EXPECT_FALSE(car->brush->visible());
  // Not kToolSlot moved sideways: the third icon goes from height 728 to 608, the fourth from 608
  // to 728 and the fifth from 488 to 848. The points therefore have to be written out.
  const Vec2 out[5] = {{-255, 968}, {-255, 848}, {-260, 608}, {-260, 728}, {-255, 848}};
  for (int n = 0; n < 5; ++n) expectAt(car->toolIcon[n], out[n]);
  expectAt(car->decorTab[0], {85, 848});
  expectAt(car->decorTab[1], {80, 608});
}

// --- Hints that must not come back for a finished step ----------------------------------------

TEST_F(CarTools, APumpTakenDuringTheIntroLeavesNoArrowAndItsIconInItsSlot) {
  start();
  // The slide runs from 4.2 to 4.6 s, so the press comes in the middle of it.
  seconds(4.35);  // tool 1 is sliding in
  press(kToolSlot[0]);
  EXPECT_EQ(car->toolIcon[0]->position(), kToolSlot[0]);
  fingerTo(kTyrePos[0]);
  frames(1);
  release();
  // The end of the intro normally shows the first arrow, but here the pumping is already under way
  // and the arrow must stay hidden.
  seconds(3);  // the intro has ended meanwhile
  EXPECT_FALSE(car->pumpArrow[0]->visible());
  // Makes 8 s since the drop, more than the 7.4 s a pump-up takes, so a hint brought back by its
  // end would show too.
  seconds(5);
  EXPECT_TRUE(car->tyreADone);
  EXPECT_FALSE(car->pumpArrow[0]->visible());
  EXPECT_EQ(car->toolIcon[0]->position(), kToolSlot[0]);
}

// Picking the pump up stops tool icon 1's actions and sets its scale; it does not move the icon.
// Before the tools' start (3.6 s after the build) the icon waits off screen, and its slide still
// comes at its time: it waits 0.6 s, then moves to its slot (85, 968) in 0.4 s and bounces.
TEST_F(CarTools, APumpTakenBeforeTheToolsArriveLeavesIconOneToItsOwnSlide) {
  constexpr Vec2 kWaiting{85 - 640, 968}, kSlot{85, 968};
  start();
  seconds(1.0);
  press(kToolSlot[0]);
  EXPECT_TRUE(car->pumpHeldA);
  EXPECT_EQ(car->toolIcon[0]->position(), kWaiting);
  EXPECT_FLOAT_EQ(car->toolIcon[0]->scaleX(), 1);
  // Let go away from a tyre, the pump simply returns, so what follows tests the icon's slide and
  // not a pump-up.
  release();
  seconds(3.1);  // 4.15 s: the icon's slide begins at 4.2 s
  EXPECT_EQ(car->toolIcon[0]->position(), kWaiting);
  seconds(0.25);  // 4.4 s: under way
  EXPECT_GT(car->toolIcon[0]->position().x, kWaiting.x);
  EXPECT_LT(car->toolIcon[0]->position().x, kSlot.x);
  seconds(0.5);  // 4.9 s: in its slot, bounce done
  expectAt(car->toolIcon[0], kSlot);
}

TEST_F(CarTools, ABrushDoneBeforeTheLampClosesGetsNoHintAfterwards) {
  startPlaying();
  playTo(Stage::Lamp);
  openLamp();
  // The items are still on the shelf, so the brush step ends first and the tools leave while the
  // lamp is open.
  brushAll();  // allowed as soon as the lamp is open
  EXPECT_TRUE(car->brushDone);
  for (int n = 0; n < 3; ++n) putBack(n);
  seconds(1.4);
  EXPECT_TRUE(car->itemsDone);
  // Closing the lamp normally shows these hands and starts the brush icon's wobble and bob. With
  // the brush already done, neither may appear, or the child would be sent to spots that are gone.
  for (engine::Sprite* hand : car->dirtHand) EXPECT_FALSE(hand->visible());
  EXPECT_EQ(car->toolIcon[4]->runningActions(), 0);
}

}  // namespace
}  // namespace car_test
