// The car cleanup's tool steps: the pick-up rules, the dragging and rubbing, the battery, the
// lamp and the brush, the way home of a tool let go early, and the tools' exit (the pump and the
// shovel are in _pump.cpp).
#include <algorithm>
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

// Battery: the pop-up's growth and shrink, the buffer's test point above the finger, its exit.
constexpr double kPopupGrow = 0.6;
constexpr double kBatteryShrink = 0.5, kBatteryBlip = 0.1;
constexpr float kBatteryBlipScale = 0.1f;
constexpr Vec2 kBufferReach{0, 80};
constexpr Vec2 kBufferAway{-260, 608};
constexpr double kBufferAwaySeconds = 0.3, kBufferAwayPause = 0.5;
// The buffer and the brush share the scene's rub count; each rub takes 5 off a spot, so the
// 46th cleans it (255 - 46 * 5 = 25).
constexpr frame::RubRule kBufferRub{.fade = 5, .sound = "m_buffer.mp3", .countBeforeSound = true};

// Lamp: the items fall out onto the shelf, and go back in with a little wiggle.
constexpr double kItemsWait = 1.0, kItemsFall = 0.8, kItemsHop = 0.1;
constexpr Vec2 kItemHop{0, 20};
constexpr float kShelfScale = 0.5f;
constexpr double kItemIn = 0.2, kItemWiggle = 0.1;
constexpr Vec2 kItemWiggleBy{-30, 20};
constexpr double kLampCloseWait = 1.0, kLampShrink = 0.3;

// Brush.
constexpr Vec2 kToolIconBob{0, 5};
constexpr double kToolIconBobSeconds = 0.3;
constexpr frame::RubRule kBrushRub{.fade = 5};

// A tool let go before its target goes home in this time.
constexpr double kHomeSeconds = 0.3;

constexpr int kSparkSpot = 5;

}  // namespace

// --- Touch began: the pick-up rules in their fixed order, then the decoration rules.

void Scene_CarCleanup::onTouchBegan(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  if (!pickUp(p)) decorTouch(p);
}

bool Scene_CarCleanup::pickUp(Vec2 p) {
  // Boxes are taken now, from the sprites whether shown or not: a hidden tool waits on its slot.
  if (box(heldPump).contains(p) && !busy && !pumpHeldA && !tyreADone) {
    click();
    pumpHeldA = busy = true;
    pickTool(0, true);
    toolIcon[0]->setScale(1.0f);
    heldPump->setVisible(true);
    return true;
  }
  if (box(heldPump).contains(p) && !busy && !pumpHeldB && !tyreBDone && tyreADone) {
    click();
    pumpHeldB = busy = true;
    pickTool(0, true);
    toolIcon[0]->setScale(1.0f);
    heldPump->setVisible(true);
    return true;
  }
  if (box(shovel).contains(p) && !shovelHeld && !busy && !shovelDone && tyreBDone) {
    click();
    shovelHeld = busy = true;
    shovel->setRotation(0);
    shovel->stopAllActions();
    shovel->setVisible(true);
    return true;
  }
  if (box(toolIcon[2]).contains(p) && !batteryOpening && !busy && !batteryOpen && shovelDone) {
    click();
    batteryOpening = busy = true;
    toolIcon[2]->setRotation(0);
    pickTool(2, false);
    motions::play(motions::kPopUpSound);
    batteryPopup->run(
        engine::seq(motions::popOpen(kPopupGrow), engine::call([this] { batteryOpened(); })));
    return true;
  }
  if (box(buffer).contains(p) && !busy && !bufferHeld && !bufferDone && batteryOpen) {
    click();
    bufferHeld = busy = true;
    buffer->setVisible(true);  // its wobble goes on in the hand
    return true;
  }
  if (box(toolIcon[3]).contains(p) && !lightOpening && !busy && !lightOpen && bufferDone) {
    click();
    lightOpening = busy = true;
    toolIcon[3]->setRotation(0);
    pickTool(3, false);
    motions::play(motions::kPopUpSound);
    lightPopup->run(
        engine::seq(motions::popOpen(kPopupGrow), engine::call([this] { lampOpened(); })));
    return true;
  }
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
      item->run(engine::seq(engine::moveTo(kItemIn, kLampOpening),
                            motions::bounce(kItemWiggleBy, kItemWiggle),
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
  const Vec2 q = p + kBufferReach;
  for (int n = 0; n < kFungusSpots; ++n) {
    if (!box(fungus[n]).contains(q)) continue;
    currentIndex = n;
    if (!frame::rub(*this, rubCount, kBufferRub,
                    {fungus[n], &fungusOpacity[n], kFungusPos[n], &fungusClean[n], fungusHand[n]}))
      continue;
    if (std::all_of(fungusClean.begin(), fungusClean.end(), [](bool b) { return b; })) {
      engine::get().audio().stopAllEffects();
      bufferHeld = false;
      bufferDone = true;
      buffer->run(engine::seq(engine::moveTo(kBufferAwaySeconds, kBufferAway),
                              engine::delay(kBufferAwayPause),
                              engine::call([this] { batteryClosed(); })));
      return;
    }
  }
}

void Scene_CarCleanup::batteryClosed() {
  bufferDone = true;
  motions::play(motions::kPopUpSound);
  batteryPopup->run(engine::seq(engine::scaleTo(kBatteryShrink, 0),
                                engine::scaleTo(kBatteryBlip, kBatteryBlipScale),
                                engine::scaleTo(kBatteryBlip, 0), engine::call([this] {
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
        engine::seq(engine::delay(kItemsWait), engine::moveTo(kItemsFall, kItemShelf[n]),
                    motions::bounce(kItemHop, kItemsHop)),
        engine::seq(engine::delay(kItemsWait), engine::scaleTo(kItemsFall, kShelfScale))));
  }
}

void Scene_CarCleanup::itemStoredStep() {
  busy = false;
  MyClass::Sparking(doneSparkle, kSparkSpot);
  itemStored[currentIndex] = true;
  if (std::all_of(itemStored.begin(), itemStored.end(), [](bool b) { return b; }))
    lightPopup->run(
        engine::seq(engine::delay(kLampCloseWait), engine::call([this] { lampClosed(); })));
}

void Scene_CarCleanup::lampClosed() {
  itemHeld = false;
  busy = false;
  itemsDone = true;
  lightPopup->run(
      engine::seq(engine::scaleTo(kLampShrink, 0), engine::call([this] { brushTurn(); })));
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
  toolIcon[4]->run(motions::bob(kToolIconBob, kToolIconBobSeconds));
}

void Scene_CarCleanup::rubDirt(Vec2 p) {
  brush->setPosition(p + kHoldOffset);
  for (int n = 0; n < kDirtSpots; ++n) {
    if (!box(dirt[n]).contains(p)) continue;
    currentIndex = n;
    if (!frame::rub(*this, rubCount, kBrushRub,
                    {dirt[n], &dirtOpacity[n], kDirtPos[n], &dirtClean[n], dirtHand[n]}))
      continue;
    if (std::all_of(dirtClean.begin(), dirtClean.end(), [](bool b) { return b; })) {
      brushHeld = false;
      brush->run(engine::seq(engine::moveTo(kHomeSeconds, kToolSlot[4]),
                             engine::call([this] { brushDoneStep(); })));
      return;
    }
  }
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
