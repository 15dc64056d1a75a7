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
// Pump: where the pump works each tyre, where the sparkle bursts, and the tyre swap.
constexpr std::array<Vec2, kTyres> kPumpAt = {{{440, 238}, {170, 218}}};
constexpr std::array<Vec2, kTyres> kTyreSparkle = {{{540, 228}, {270, 228}}};
constexpr double kPumpToTyre = 1.0, kPumpWork = 5.0, kPumpSettle = 0.9, kPumpHome = 0.3;
constexpr double kTyreSwapWait = 2.0, kTyreSwapFade = 3.0;
// The pumping: A presses the pump (with its sound), B lets it up; each change then waits.
constexpr std::string_view kPumpStrokes = "ABABABABBABAB";
constexpr double kStrokeWait = 0.5;
constexpr const char* kPumpDown = "scc_pump_2.png";
constexpr const char* kPumpUp = "scc_pump_1.png";
constexpr const char* kPumpSound = "m_pump.mp3";

// Shovel: scoop beside the ice cream, carry it over the bin, tip it in.
constexpr Vec2 kScoopOffset{100, 40};
constexpr Vec2 kOverBin{kDustbinHome.x + 50, kDustbinHome.y + 300};
constexpr double kShovelToIce = 0.3, kShovelTurn = 0.2, kShovelPause = 0.5, kShovelCarry = 1.0;
constexpr float kScoopAngle = 45, kTipAngle = -45;
constexpr Vec2 kBinDrop{0, -100};
constexpr double kBinDropSeconds = 0.8;
constexpr Vec2 kDustbinAway{-480, 98};
constexpr double kDustbinSlide = 1.0;
constexpr const char* kShovelSound = "m_shovel.mp3";

constexpr int kSparkStep = 6;

}  // namespace

// --- Pump.

void Scene_CarCleanup::reachTyre(int tyre) {
  doneSparkle->setPosition(kTyreSparkle[tyre]);
  (tyre == 0 ? pumpHeldA : pumpHeldB) = false;
  if (tyre == 0) tyreAReached = true;
  pumpArrow[tyre]->setVisible(false);
  flatTyre[tyre]->run(engine::seq(engine::delay(kTyreSwapWait), engine::fadeOut(kTyreSwapFade)));
  goodTyre[tyre]->run(engine::seq(engine::delay(kTyreSwapWait), engine::fadeIn(kTyreSwapFade)));
  heldPump->run(engine::seq(engine::moveTo(kPumpToTyre, kPumpAt[tyre]),
                            engine::call([this] { pumping(); }), engine::delay(kPumpWork),
                            engine::delay(kPumpSettle), engine::moveTo(kPumpHome, kToolSlot[0]),
                            engine::call([this, tyre] { tyreDone(tyre); })));
}

void Scene_CarCleanup::pumping() {
  std::vector<engine::ActionPtr> strokes;
  for (char stroke : kPumpStrokes) {
    engine::Sprite* pump = heldPump;
    if (stroke == 'A') {
      strokes.push_back(engine::call([pump] {
        Animations::changetexture(pump, kPumpDown);
        motions::play(kPumpSound);
      }));
    } else {
      strokes.push_back(engine::call([pump] { Animations::changetexture(pump, kPumpUp); }));
    }
    strokes.push_back(engine::delay(kStrokeWait));
  }
  heldPump->run(engine::seq(std::move(strokes)));
}

void Scene_CarCleanup::tyreDone(int tyre) {
  busy = false;
  if (tyre == 0) {
    tyreADone = true;
    pumpArrow[1]->setVisible(true);
  } else {
    tyreBDone = true;
  }
  MyClass::Sparking(doneSparkle, kSparkStep);
  heldPump->setVisible(false);
  toolIcon[tyre]->run(motions::wobble());  // tool 1 after tyre A, tool 2 after tyre B
  if (tyre == 1) {
    dustbinFront->run(engine::moveTo(kDustbinSlide, kDustbinHome));
    dustbinBack->run(engine::moveTo(kDustbinSlide, kDustbinHome));
  }
}

// --- Shovel.

void Scene_CarCleanup::scoopIceCream(int n) {
  currentIndex = n;
  shovelHeld = false;
  shovel->run(engine::seq(
      engine::moveTo(kShovelToIce, kIceCreamPos[n] + kScoopOffset),
      engine::rotateTo(kShovelTurn, kScoopAngle), engine::call([this, n] { scoop(n); }),
      engine::rotateTo(kShovelTurn, 0), engine::delay(kShovelPause),
      engine::moveTo(kShovelCarry, kOverBin), engine::rotateTo(kShovelTurn, kTipAngle),
      engine::call([this, n] { tip(n); }), engine::delay(kShovelPause),
      engine::moveTo(kShovelCarry, kToolSlot[1]), engine::call([this, n] { shovelBack(n); })));
}

void Scene_CarCleanup::scoop(int n) {
  shovelLoad[n]->setVisible(true);
  iceCream[n]->setVisible(false);
  iceCream[n]->setScale(0);
  motions::play(kShovelSound);
}

void Scene_CarCleanup::tip(int n) {
  binIceCream[n]->setVisible(true);
  shovelLoad[n]->setVisible(false);
  binIceCream[n]->run(engine::moveBy(kBinDropSeconds, kBinDrop));
}

void Scene_CarCleanup::shovelBack(int n) {
  busy = false;
  binIceCream[n]->setVisible(false);
  iceCreamBinned[n] = true;
  if (std::all_of(iceCreamBinned.begin(), iceCreamBinned.end(), [](bool b) { return b; })) {
    MyClass::Sparking(doneSparkle, kSparkStep);
    dustbinFront->run(engine::moveTo(kDustbinSlide, kDustbinAway));
    dustbinBack->run(engine::moveTo(kDustbinSlide, kDustbinAway));
    shovelDone = true;
    busy = false;
    toolIcon[1]->stopAllActions();
    toolIcon[2]->run(motions::wobble());
  }
  shovel->setVisible(false);
}
