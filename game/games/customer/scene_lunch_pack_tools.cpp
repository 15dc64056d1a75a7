// The jam toast's touch rules and scripted steps: the two bottles pour in order, the knife
// spreads both slices, the toast and the done button that pops back.
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/games/customer/lunch_pack_layout.h"
#include "game/games/customer/scene_lunch_pack.h"

using namespace lunch_pack;

void Scene_Lunch_pack::refreshBoxes() {
  knifeBox = box(knife);
  for (int i = 0; i < 2; ++i) {
    bottleBox[i] = box(jamBottle[i]);
    sliceBox[i] = box(slice[i]);
    poolBox[i] = box(jamPool[i]);
  }
}

// --- Touch began -------------------------------------------------------------------------------

void Scene_Lunch_pack::onTouchBegan(const engine::Touch& touch) {
  refreshBoxes();
  const Vec2 p = touch.location;
  touchParticle->setPosition(p);
  if (!touchParticleOn) {
    touchParticleOn = true;
    touchParticle->restart();
  }
  // Tried in this order; each rule sets busy, so at most one fires.
  if (takeBottle(0, p) || takeBottle(1, p)) return;
  takeKnife(p);
}

bool Scene_Lunch_pack::takeBottle(int i, Vec2 p) {
  const bool turn = i == 0 || poured[0];  // bottle 2 waits for bottle 1
  if (!bottleBox[i].contains(p) || !turn || bottleHeld[i] || busy || poured[i]) return false;
  click();
  bottleHeld[i] = busy = true;
  jamBottle[i]->stopAllActions();
  jamBottle[i]->setRotation(0);
  sliceArrow[i]->setVisible(true);
  return true;
}

bool Scene_Lunch_pack::takeKnife(Vec2 p) {
  if (!knifeBox.contains(p) || !poured[1] || knifeHeld || busy || toastDone) return false;
  click();
  knifeHeld = busy = true;
  knife->stopAllActions();
  knife->setRotation(0);
  return true;
}

// --- Touch moved -------------------------------------------------------------------------------

void Scene_Lunch_pack::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  touchParticle->setPosition(p);
  for (int i = 0; i < 2; ++i) {
    if (!bottleHeld[i]) continue;
    jamBottle[i]->setPosition(p + kBottleHeldAbove);
    doneSparkle->setPosition(kSliceHome[i]);
    if (!sliceBox[i].contains(p)) continue;
    bottleHeld[i] = false;
    sliceArrow[i]->setVisible(false);
    pour(i);
  }
  if (knifeHeld) {
    knife->setPosition(p + kKnifeHeldAbove);
    // The blade's tip, well above the finger, is what touches the jam.
    const Vec2 tip = p + kKnifeTipAbove;
    for (int i = 0; i < 2; ++i)
      if (!spread[i] && poolBox[i].contains(tip)) spreadOn(i);
  }
}

void Scene_Lunch_pack::pour(int i) {
  engine::Sprite* bottle = jamBottle[i];
  bottle->run(engine::seq(
      engine::moveTo(kToPourSeconds, kSliceHome[i] + kPourAbove),
      engine::rotateTo(kTipSeconds, kTipped), engine::call([this, i] {
        motions::play(kPourSound);
        jamPool[i]->run(engine::fadeIn(kPoolFadeSeconds));
      }),
      engine::moveBy(kShakeSeconds, kShake), motions::sound(kPourSound),
      engine::moveBy(kShakeSeconds, kShake * -1.0f), engine::moveBy(kShakeSeconds, kShake),
      engine::delay(kPourRest), engine::call([] { engine::get().audio().stopAllEffects(); }),
      engine::rotateTo(kTipSeconds, 0), engine::moveTo(kBottleHomeSeconds, kBottleHome[i]),
      engine::call([this, i] { pourFinished(i); })));
}

void Scene_Lunch_pack::pourFinished(int i) {
  busy = false;
  poured[i] = true;
  if (i == 0) {
    motions::wobbleAndBob(jamBottle[1]);
    MyClass::Sparking(doneSparkle, kPourSparkleRange);
    return;
  }
  MyClass::Sparking(doneSparkle, kPourSparkleRange);
  run(engine::seq(engine::delay(kOutWait), engine::call([this] { bottleOut(); }),
                  engine::delay(kBetween), engine::call([this] { bottleOut(); }),
                  engine::call([this] { knifeIn(); })));
}

void Scene_Lunch_pack::spreadOn(int i) {
  currentSlice = i;
  rubCount += kStrokeStep;
  if (rubCount % kStrokeSoundEvery == 0) motions::play(kPourSound);
  doneSparkle->setPosition(kSliceHome[i]);
  spreadOpacity[i] += kSpreadStep;
  spreadJam[i]->setOpacity(float(spreadOpacity[i]));
  if (spreadOpacity[i] < kSpreadFull) return;

  spreadOpacity[i] = kFullOpacity;
  MyClass::Sparking(doneSparkle, kSpreadSparkleRange);
  spreadJam[i]->setOpacity(kFullOpacity);
  spread[i] = true;
  if (spread[0] && spread[1]) toast();
}

void Scene_Lunch_pack::toast() {
  knifeHeld = false;
  knife->run(engine::seq(engine::moveTo(kKnifeGoneSeconds, kKnifeGone), engine::call([this] {
                           busy = false;
                           toastDone = true;
                           for (int i = 0; i < 2; ++i) {
                             spreadJam[i]->setVisible(false);
                             jamPool[i]->setVisible(false);
                           }
                           slice[1]->setVisible(false);
                           Animations::changetexture(slice[0], kToastPicture);
                           doneButton->setVisible(true);
                         })));
}

// --- Touch ended -------------------------------------------------------------------------------

void Scene_Lunch_pack::onTouchEnded(const engine::Touch&) {
  for (int i = 0; i < 2; ++i) {
    engine::Sprite* bottle = jamBottle[i];
    letGoTool(
        bottleHeld[i], bottle, kBottleHome[i], [bottle] { motions::wobbleAndBob(bottle); },
        kBottleBackSeconds);
  }
  // Spread opacities stay.
  letGoTool(
      knifeHeld, knife, kKnifeHome, [this] { motions::wobbleAndBob(knife); }, kKnifeBackSeconds);
  if (touchParticleOn) {
    touchParticle->stop();
    touchParticleOn = false;
  }
}

void Scene_Lunch_pack::doneButtonPressed() {
  engine::get().director().popScene();
}
