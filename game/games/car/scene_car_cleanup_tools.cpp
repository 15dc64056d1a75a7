// The car cleanup's tool steps: the pick-up rules, the dragging and rubbing, the battery, the
// lamp and the brush, the way home of a tool let go early, and the tools' exit (the pump and the
// shovel are in _pump.cpp).
#include <algorithm>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/rubbing.h"
#include "game/frame/script.h"
#include "game/games/car/scene_car_cleanup.h"

using engine::Vec2;
using namespace car;

namespace {

// A tool in hand hangs this far above the finger.
constexpr Vec2 kHoldOffset{0, 20};

// Rules 4 and 6: the battery's and the lamp's pop-ups grow in this time.
constexpr double kPopupGrow = 0.6;

// Battery: the buffer's test point above the finger, its exit, the pop-up's shrink.
constexpr struct {
  Vec2 bufferReach{0, 80};
  Vec2 bufferAway{-260, 608};
  double bufferAwaySeconds = 0.3, bufferAwayPause = 0.5;
  double shrink = 0.5, blip = 0.1;
  float blipScale = 0.1f;
} kBattery{};
// The buffer and the brush share the scene's rub count; each rub takes 5 off a spot, so the
// 46th cleans it (255 - 46 * 5 = 25).
constexpr frame::RubRule kBufferRub{.fade = 5, .sound = "m_buffer.mp3", .countBeforeSound = true};
constexpr frame::RubRule kBrushRub{.fade = 5};

// Lamp: the items fall out onto the shelf, go back in with a little wiggle; the lamp closes.
constexpr struct {
  double itemsWait = 1.0, itemsFall = 0.8, itemsHop = 0.1;
  Vec2 itemHop{0, 20};
  float shelfScale = 0.5f;
  double itemIn = 0.2, itemWiggle = 0.1;
  Vec2 itemWiggleBy{-30, 20};
  double closeWait = 1.0, shrink = 0.3;
} kLamp{};

// Brush: tool icon 5's bob, and the brush's way home once the dirt is off.
constexpr struct {
  Vec2 iconBob{0, 5};
  double iconBobSeconds = 0.3;
  double homeSeconds = 0.3;
} kBrush{};

constexpr int kSparkSpot = 5;

// Rubs every spot under the tool (the spots' boxes are taken now, through `hits`); true when the
// last of them has just cleared.
template <std::size_t N>
bool rubRow(Scene_CarCleanup& car, const frame::RubRule& rule, auto hits,
            std::array<engine::Sprite*, N>& spot, std::array<int, N>& opacity,
            const std::array<Vec2, N>& at, std::array<bool, N>& clean,
            std::array<engine::Sprite*, N>& hand) {
  for (std::size_t n = 0; n < N; ++n) {
    if (!hits(spot[n])) continue;
    car.currentIndex = int(n);
    if (frame::rub(car, car.rubCount, rule, {spot[n], &opacity[n], at[n], &clean[n], hand[n]}) &&
        std::all_of(clean.begin(), clean.end(), [](bool b) { return b; }))
      return true;
  }
  return false;
}

}  // namespace

// --- Touch began: the pick-up rules in their fixed order, then the decoration rules.

void Scene_CarCleanup::onTouchBegan(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  if (!pickUp(p)) decorTouch(p);
}

bool Scene_CarCleanup::pickUp(Vec2 p) {
  // Boxes are taken now, from the sprites whether shown or not: a hidden tool waits on its slot.
  // Rules 1 and 2: the pump, for tyre A and then for tyre B.
  auto pump = [this, p](bool& held, bool done, bool ready) {
    if (!box(heldPump).contains(p) || busy || held || done || !ready) return false;
    click();
    held = busy = true;
    pickTool(0, true);
    toolIcon[0]->setScale(1.0f);
    heldPump->setVisible(true);
    return true;
  };
  // Rules 4 and 6: tool icon 3 opens the battery, tool icon 4 the lamp.
  auto openPopup = [this, p](int icon, bool& opening, bool isOpen, bool ready,
                             engine::Sprite* popup, std::function<void()> opened) {
    if (!box(toolIcon[icon]).contains(p) || opening || busy || isOpen || !ready) return false;
    click();
    opening = busy = true;
    toolIcon[icon]->setRotation(0);
    pickTool(icon, false);
    motions::play(motions::kPopUpSound);
    popup->run(engine::seq(motions::popOpen(kPopupGrow), engine::call(std::move(opened))));
    return true;
  };
  if (pump(pumpHeldA, tyreADone, true) || pump(pumpHeldB, tyreBDone, tyreADone)) return true;
  if (box(shovel).contains(p) && !shovelHeld && !busy && !shovelDone && tyreBDone) {
    click();
    shovelHeld = busy = true;
    shovel->setRotation(0);
    shovel->stopAllActions();
    shovel->setVisible(true);
    return true;
  }
  if (openPopup(2, batteryOpening, batteryOpen, shovelDone, batteryPopup,
                [this] { batteryOpened(); }))
    return true;
  if (box(buffer).contains(p) && !busy && !bufferHeld && !bufferDone && batteryOpen) {
    click();
    bufferHeld = busy = true;
    buffer->setVisible(true);  // its wobble goes on in the hand
    return true;
  }
  if (openPopup(3, lightOpening, lightOpen, bufferDone, lightPopup, [this] { lampOpened(); }))
    return true;
  for (int n = 0; n < kLightItems; ++n) {
    if (box(lightItem[n]).contains(p) && !itemStored[n] && !busy && !itemHeld && !itemsDone &&
        lightOpen) {
      click();
      itemHeld = true;
      currentIndex = n;
      lightItem[n]->stopAllActions();
      busy = true;
      lightItem[n]->setScale(1.0f);
      return true;
    }
  }
  if (box(brush).contains(p) && !busy && !brushHeld && !brushDone && lightOpen) {
    click();
    brushHeld = busy = true;
    brush->setVisible(true);
    brush->setScale(1.0f);
    toolIcon[4]->setRotation(0);
    pickTool(4, true);
    return true;
  }
  return false;
}

void Scene_CarCleanup::pickTool(int n, bool toSlot) {
  // A slide-in or a bob cut short would leave the icon off its slot for good, so that icon goes
  // into its slot. An icon whose intro slide has not started yet stays where it is: the slide
  // comes at its time.
  const bool cutShort = toolIcon[n]->runningActions() > 0;
  toolIcon[n]->stopAllActions();
  if (toSlot && cutShort) toolIcon[n]->setPosition(kToolSlot[n]);
}

// --- Touch moved: the tool in hand follows the finger and meets its target.

void Scene_CarCleanup::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  if (pumpHeldA) {
    heldPump->setPosition(p + kHoldOffset);
    if (tyreBox[0].contains(p)) reachTyre(0);
  }
  if (pumpHeldB) {
    heldPump->setPosition(p + kHoldOffset);
    if (tyreBox[1].contains(p)) reachTyre(1);
  }
  if (shovelHeld) {
    shovel->setPosition(p + kHoldOffset);
    for (int n = 0; n < kIceCreams && shovelHeld; ++n)
      if (!iceCreamBinned[n] && box(iceCream[n]).contains(p)) scoopIceCream(n);
  }
  if (bufferHeld) rubFungus(p);
  if (brushHeld) rubDirt(p);
  if (itemHeld) {
    engine::Sprite* item = lightItem[currentIndex];
    item->setPosition(p);
    if (box(itemDropZone).contains(p)) {
      doneSparkle->setPosition(kLampOpening);
      itemHeld = false;
      item->run(engine::seq(engine::moveTo(kLamp.itemIn, kLampOpening),
                            motions::bounce(kLamp.itemWiggleBy, kLamp.itemWiggle),
                            engine::call([this] { itemStoredStep(); })));
    }
  }
}

// --- Battery.

void Scene_CarCleanup::batteryOpened() {
  batteryOpening = false;
  batteryOpen = true;
  busy = false;
  buffer->run(motions::wobble());
  buffer->setVisible(true);
  for (int n = 0; n < kFungusSpots; ++n) {
    fungusHand[n]->setVisible(true);
    fungus[n]->setVisible(true);
  }
}

void Scene_CarCleanup::rubFungus(Vec2 p) {
  buffer->setPosition(p);
  // The buffer's pad is above the finger.
  const Vec2 q = p + kBattery.bufferReach;
  auto hits = [this, q](const engine::Sprite* spot) { return box(spot).contains(q); };
  if (!rubRow(*this, kBufferRub, hits, fungus, fungusOpacity, kFungusPos, fungusClean, fungusHand))
    return;
  engine::get().audio().stopAllEffects();
  bufferHeld = false;
  bufferDone = true;
  buffer->run(engine::seq(engine::moveTo(kBattery.bufferAwaySeconds, kBattery.bufferAway),
                          engine::delay(kBattery.bufferAwayPause),
                          engine::call([this] { batteryClosed(); })));
}

void Scene_CarCleanup::batteryClosed() {
  bufferDone = true;
  motions::play(motions::kPopUpSound);
  batteryPopup->run(engine::seq(engine::scaleTo(kBattery.shrink, 0),
                                engine::scaleTo(kBattery.blip, kBattery.blipScale),
                                engine::scaleTo(kBattery.blip, 0), engine::call([this] {
                                  busy = false;
                                  toolIcon[3]->run(motions::wobble());
                                })));
}

// --- Lamp.

void Scene_CarCleanup::lampOpened() {
  lightOpening = false;
  lightOpen = true;
  busy = false;
  for (int n = 0; n < kLightItems; ++n) {
    lightItem[n]->setVisible(true);
    lightItem[n]->run(engine::together(
        engine::seq(engine::delay(kLamp.itemsWait), engine::moveTo(kLamp.itemsFall, kItemShelf[n]),
                    motions::bounce(kLamp.itemHop, kLamp.itemsHop)),
        engine::seq(engine::delay(kLamp.itemsWait),
                    engine::scaleTo(kLamp.itemsFall, kLamp.shelfScale))));
  }
}

void Scene_CarCleanup::itemStoredStep() {
  busy = false;
  MyClass::Sparking(doneSparkle, kSparkSpot);
  itemStored[currentIndex] = true;
  if (std::all_of(itemStored.begin(), itemStored.end(), [](bool b) { return b; }))
    lightPopup->run(
        engine::seq(engine::delay(kLamp.closeWait), engine::call([this] { lampClosed(); })));
}

void Scene_CarCleanup::lampClosed() {
  itemHeld = false;
  busy = false;
  itemsDone = true;
  lightPopup->run(
      engine::seq(engine::scaleTo(kLamp.shrink, 0), engine::call([this] { brushTurn(); })));
  for (engine::Sprite* item : lightItem) item->setVisible(false);
  motions::play(motions::kPopUpSound);
}

void Scene_CarCleanup::brushTurn() {
  // The brush may already have done its work while the lamp stood open: no hint for it then.
  if (brushDone) return;
  hintBrush();
  for (int n = 0; n < kDirtSpots; ++n) dirtHand[n]->setVisible(!dirtClean[n]);
}

// --- Brush.

void Scene_CarCleanup::hintBrush() {
  // Started afresh from the slot: a second wobble or bob on top would fight or add up.
  pickTool(4, true);
  toolIcon[4]->run(motions::wobble());
  toolIcon[4]->run(motions::bob(kBrush.iconBob, kBrush.iconBobSeconds));
}

void Scene_CarCleanup::rubDirt(Vec2 p) {
  brush->setPosition(p + kHoldOffset);
  auto hits = [this, p](const engine::Sprite* spot) { return box(spot).contains(p); };
  if (!rubRow(*this, kBrushRub, hits, dirt, dirtOpacity, kDirtPos, dirtClean, dirtHand)) return;
  brushHeld = false;
  brush->run(engine::seq(engine::moveTo(kBrush.homeSeconds, kToolSlot[4]),
                         engine::call([this] { brushDoneStep(); })));
}

void Scene_CarCleanup::brushDoneStep() {
  busy = false;
  brushDone = true;
  brush->setVisible(false);
  toolsOut();
}

void Scene_CarCleanup::toolsOut() {
  const frame::Entrance out[] = {{toolIcon[4], 0.3, {-255, 848}},
                                 {toolIcon[3], 0.6, {-260, 728}},
                                 {toolIcon[2], 1.0, {-260, 608}},
                                 {toolIcon[1], 1.3, {-255, 848}},
                                 {toolIcon[0], 1.4, {-255, 968}, [this] { tabsIn(); }}};
  frame::enter(out);
}

void Scene_CarCleanup::tabsIn() {
  const frame::Entrance in[] = {{decorTab[0], 0.3, {85, 848}}, {decorTab[1], 0.7, {80, 608}}};
  frame::enter(in);
}

// --- Touch ended: a tool let go before its target goes home and hints again.

void Scene_CarCleanup::onTouchEnded(const engine::Touch& touch) {
  (void)touch;
  letGo();
}

void Scene_CarCleanup::letGo() {
  letGoTool(brushHeld, brush, kToolSlot[4], [this] {
    brush->setVisible(false);
    hintBrush();
  });
  letGoTool(shovelHeld, shovel, kToolSlot[1], [this] {
    shovel->setVisible(false);
    motions::wobbleAfresh(toolIcon[1]);  // it kept wobbling while away
  });
  for (bool* held : {&pumpHeldA, &pumpHeldB}) {
    letGoTool(*held, heldPump, kToolSlot[0], [this] {
      toolIcon[0]->run(motions::wobble());
      heldPump->setVisible(false);
    });
  }
  // Its first wobble never stopped.
  letGoTool(bufferHeld, buffer, kBufferHome, [this] { motions::wobbleAfresh(buffer); });
  // A lamp item let go outside the lamp stays put and follows the next touch.
}
