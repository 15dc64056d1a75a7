// The car cleanup's first two tool steps as scripted sequences: the pump on each tyre, and the
// shovel carrying each ice cream into the bin.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/games/car/scene_car_cleanup.h"

using engine::Vec2;
using namespace car;

namespace {
// Pump: where the pump works each tyre, where the sparkle bursts, the tyre swap, and the pumping
// (A presses the pump with its sound, B lets it up; each change then waits).
constexpr struct {
  std::array<Vec2, kTyres> at{{{440, 238}, {170, 218}}};
  std::array<Vec2, kTyres> sparkle{{{540, 228}, {270, 228}}};
  // These run from the tyre's arrival: 1.0 + 5.0 + 0.9 + 0.3 puts tyreDone 7.2 s later, after the
  // swap has ended at 2.0 + 3.0 = 5 s.
  double toTyre = 1.0, work = 5.0, settle = 0.9, home = 0.3;
  double swapWait = 2.0, swapFade = 3.0;
  // Thirteen strokes at 0.5 s make the last change 6.0 s after pumping starts, just before
  // tyreDone at 6.2 s. Ending on B leaves the pump in its up picture.
  std::string_view strokes = "ABABABABBABAB";
  double strokeWait = 0.5;
  const char* down = "scc_pump_2.png";
  const char* up = "scc_pump_1.png";
  const char* sound = "m_pump.mp3";
} kPump{};

// Shovel: scoop beside the ice cream, carry it over the bin, tip it in; the bin comes and goes.
constexpr struct {
  Vec2 scoopOffset{100, 40};
  Vec2 overBin{kDustbinHome.x + 50, kDustbinHome.y + 300};
  double toIce = 0.3, turn = 0.2, pause = 0.5, carry = 1.0;
  float scoopAngle = 45, tipAngle = -45;
  Vec2 binDrop{0, -100};
  double binDropSeconds = 0.8;
  Vec2 dustbinAway{-480, 98};
  double dustbinSlide = 1.0;
  const char* sound = "m_shovel.mp3";
} kShovel{};

constexpr int kSparkStep = 6;

}  // namespace

// --- Pump.

void Scene_CarCleanup::reachTyre(int tyre) {
  // Set now for the burst in tyreDone. Clearing the held flag below stops the finger dragging the
  // pump and keeps letGo from sending it home, while busy stays true and blocks other pick-ups
  // until tyreDone.
  doneSparkle->setPosition(kPump.sparkle[tyre]);
  (tyre == 0 ? pumpHeldA : pumpHeldB) = false;
  // introFinished reads this, so an early pump does not get its arrow shown afterwards.
  if (tyre == 0) tyreAReached = true;
  pumpArrow[tyre]->setVisible(false);
  flatTyre[tyre]->run(engine::seq(engine::delay(kPump.swapWait), engine::fadeOut(kPump.swapFade)));
  goodTyre[tyre]->run(engine::seq(engine::delay(kPump.swapWait), engine::fadeIn(kPump.swapFade)));
  heldPump->run(engine::seq(engine::moveTo(kPump.toTyre, kPump.at[tyre]),
                            engine::call([this] { pumping(); }), engine::delay(kPump.work),
                            engine::delay(kPump.settle), engine::moveTo(kPump.home, kToolSlot[0]),
                            engine::call([this, tyre] { tyreDone(tyre); })));
}

void Scene_CarCleanup::pumping() {
  std::vector<engine::ActionPtr> strokes;
  for (char stroke : kPump.strokes) {
    engine::Sprite* pump = heldPump;
    if (stroke == 'A') {
      strokes.push_back(engine::call([pump] {
        Animations::changetexture(pump, kPump.down);
        motions::play(kPump.sound);
      }));
    } else {
      strokes.push_back(engine::call([pump] { Animations::changetexture(pump, kPump.up); }));
    }
    strokes.push_back(engine::delay(kPump.strokeWait));
  }
  // Runs on the pump alongside the sequence from reachTyre, which waits out the strokes by time
  // and not by their completion.
  heldPump->run(engine::seq(std::move(strokes)));
}

void Scene_CarCleanup::tyreDone(int tyre) {
  // Frees the pick-up rules: tyreADone admits the pump for tyre B, tyreBDone admits the shovel.
  busy = false;
  if (tyre == 0) {
    tyreADone = true;
    pumpArrow[1]->setVisible(true);
  } else {
    tyreBDone = true;
  }
  MyClass::Sparking(doneSparkle, kSparkStep);
  // Hidden but back on its slot, where pickUp still tests its box for the second tyre.
  heldPump->setVisible(false);
  toolIcon[tyre]->run(motions::wobble());  // tool 1 after tyre A, tool 2 after tyre B
  if (tyre == 1) {
    dustbinFront->run(engine::moveTo(kShovel.dustbinSlide, kDustbinHome));
    dustbinBack->run(engine::moveTo(kShovel.dustbinSlide, kDustbinHome));
  }
}

// --- Shovel.

void Scene_CarCleanup::scoopIceCream(int n) {
  currentIndex = n;
  // Also ends the loop in onTouchMoved, so one touch cannot scoop two ice creams.
  shovelHeld = false;
  // The scoop comes at 0.5 s, the tip at 2.4 s and shovelBack at 3.9 s. The shovel comes home
  // still tilted at -45; pickUp straightens it next time.
  shovel->run(engine::seq(
      engine::moveTo(kShovel.toIce, kIceCreamPos[n] + kShovel.scoopOffset),
      engine::rotateTo(kShovel.turn, kShovel.scoopAngle), engine::call([this, n] { scoop(n); }),
      engine::rotateTo(kShovel.turn, 0), engine::delay(kShovel.pause),
      engine::moveTo(kShovel.carry, kShovel.overBin),
      engine::rotateTo(kShovel.turn, kShovel.tipAngle), engine::call([this, n] { tip(n); }),
      engine::delay(kShovel.pause), engine::moveTo(kShovel.carry, kToolSlot[1]),
      engine::call([this, n] { shovelBack(n); })));
}

void Scene_CarCleanup::scoop(int n) {
  shovelLoad[n]->setVisible(true);
  iceCream[n]->setVisible(false);
  iceCream[n]->setScale(0);
  motions::play(kShovel.sound);
}

void Scene_CarCleanup::tip(int n) {
  // The load is a child of the shovel and would leave with it, so a separate sprite in the scene
  // takes over for the fall.
  binIceCream[n]->setVisible(true);
  shovelLoad[n]->setVisible(false);
  binIceCream[n]->run(engine::moveBy(kShovel.binDropSeconds, kShovel.binDrop));
}

void Scene_CarCleanup::shovelBack(int n) {
  busy = false;
  binIceCream[n]->setVisible(false);
  // Set only once the trip is over; onTouchMoved then skips this ice cream, and the bins leave
  // when every entry is true, in whatever order they were scooped.
  iceCreamBinned[n] = true;
  if (std::all_of(iceCreamBinned.begin(), iceCreamBinned.end(), [](bool b) { return b; })) {
    MyClass::Sparking(doneSparkle, kSparkStep);
    dustbinFront->run(engine::moveTo(kShovel.dustbinSlide, kShovel.dustbinAway));
    dustbinBack->run(engine::moveTo(kShovel.dustbinSlide, kShovel.dustbinAway));
    // Bars the shovel from further pick-ups and lets tool icon 3 open the battery.
    shovelDone = true;
    busy = false;
    toolIcon[1]->stopAllActions();
    toolIcon[2]->run(motions::wobble());
  }
  shovel->setVisible(false);
}
