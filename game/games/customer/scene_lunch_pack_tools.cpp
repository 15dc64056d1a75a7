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
#include "game/frame/script.h"
#include "game/frame/touch_trail.h"
#include "game/games/customer/lunch_pack_layout.h"
#include "game/games/customer/scene_lunch_pack.h"

using namespace lunch_pack;

namespace {

// Pouring, in the order of its steps (seconds, degrees, points).
constexpr struct Pouring {
  Vec2 held{0, 20};   // the bottle rides this far above the finger
  Vec2 above{0, 80};  // it pours from here, over its slice's home
  double toPour = 0.3;
  float tipped = -180;
  double tip = 0.4;
  const char* sound = "m_pour.mp3";
  double poolFade = 1.7;
  Vec2 shake{0, 70};
  double shakeLeg = 0.5;
  double rest = 2.0;  // then every sound stops
  double home = 0.3;
  int sparkleRange = 5;
} kPour{};

// Spreading: the knife's strokes over the jam pools.
constexpr struct Spreading {
  Vec2 held{0, 20};     // the knife rides this far above the finger
  Vec2 tip{0, 100};     // the point tested against the jam pools
  int countStep = 2;    // rubCount counts in twos
  int soundEvery = 30;  // rubCount multiple that plays the pour sound
  int opacityStep = 4;
  int full = 221;  // at or above this a slice is spread
  int sparkleRange = 6;
  Vec2 gone{960, 548};
  double goneSeconds = 1.0;
} kSpread{};

// Exception: a bottle or the knife let go early takes 0.4 s home, not the frame's 0.3 s. (Not
// named kLetGoSeconds: inside the scene's members the frame's own constant of that name wins.)
constexpr double kBackHomeSeconds = 0.4;

}  // namespace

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
  frame::trailDown(touchParticle, touchParticleOn, p);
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
  touchParticle->setPosition(p);  // as the skateboard's: it follows every move, on or not
  for (int i = 0; i < 2; ++i) {
    if (!bottleHeld[i]) continue;
    jamBottle[i]->setPosition(p + kPour.held);
    doneSparkle->setPosition(kHome.slice[i]);
    if (!sliceBox[i].contains(p)) continue;
    bottleHeld[i] = false;
    sliceArrow[i]->setVisible(false);
    pour(i);
  }
  if (knifeHeld) {
    knife->setPosition(p + kSpread.held);
    // The blade's tip, well above the finger, is what touches the jam.
    const Vec2 tip = p + kSpread.tip;
    for (int i = 0; i < 2; ++i)
      if (!spread[i] && poolBox[i].contains(tip)) spreadOn(i);
  }
}

void Scene_Lunch_pack::pour(int i) {
  const Pouring& f = kPour;
  jamBottle[i]->run(engine::seq(engine::moveTo(f.toPour, kHome.slice[i] + f.above),
                                engine::rotateTo(f.tip, f.tipped), engine::call([this, i] {
                                  motions::play(kPour.sound);
                                  jamPool[i]->run(engine::fadeIn(kPour.poolFade));
                                }),
                                engine::moveBy(f.shakeLeg, f.shake), motions::sound(f.sound),
                                engine::moveBy(f.shakeLeg, f.shake * -1.0f),
                                engine::moveBy(f.shakeLeg, f.shake), engine::delay(f.rest),
                                engine::call([] { engine::get().audio().stopAllEffects(); }),
                                engine::rotateTo(f.tip, 0), engine::moveTo(f.home, kHome.bottle[i]),
                                engine::call([this, i] { pourFinished(i); })));
}

void Scene_Lunch_pack::pourFinished(int i) {
  busy = false;
  poured[i] = true;
  if (i == 0) motions::wobbleAndBob(jamBottle[1]);  // bottle 2's turn
  MyClass::Sparking(doneSparkle, kPour.sparkleRange);
  if (i == 0) return;
  // Both have poured: they leave, bottle 2 first, and the knife comes in.
  auto out = [this] { bottleOut(); };
  run(frame::beats({{0.5, out}, {0.3, out}, {0, [this] { knifeIn(); }}}));
}

void Scene_Lunch_pack::spreadOn(int i) {
  currentSlice = i;
  rubCount += kSpread.countStep;
  if (rubCount % kSpread.soundEvery == 0) motions::play(kPour.sound);
  doneSparkle->setPosition(kHome.slice[i]);
  spreadOpacity[i] += kSpread.opacityStep;
  spreadJam[i]->setOpacity(float(spreadOpacity[i]));
  if (spreadOpacity[i] < kSpread.full) return;

  spreadOpacity[i] = 255;
  MyClass::Sparking(doneSparkle, kSpread.sparkleRange);
  spreadJam[i]->setOpacity(255);
  spread[i] = true;
  if (spread[0] && spread[1]) toast();
}

void Scene_Lunch_pack::toast() {
  knifeHeld = false;
  knife->run(engine::seq(engine::moveTo(kSpread.goneSeconds, kSpread.gone), engine::call([this] {
                           busy = false;
                           toastDone = true;
                           for (int i = 0; i < 2; ++i) {
                             spreadJam[i]->setVisible(false);
                             jamPool[i]->setVisible(false);
                           }
                           slice[1]->setVisible(false);
                           Animations::changetexture(slice[0], "slp_toast.png");
                           doneButton->setVisible(true);
                         })));
}

// --- Touch ended -------------------------------------------------------------------------------

void Scene_Lunch_pack::onTouchEnded(const engine::Touch&) {
  for (int i = 0; i < 2; ++i) {
    engine::Sprite* bottle = jamBottle[i];
    letGoTool(
        bottleHeld[i], bottle, kHome.bottle[i], [bottle] { motions::wobbleAndBob(bottle); },
        kBackHomeSeconds);
  }
  // Spread opacities stay.
  letGoTool(
      knifeHeld, knife, kHome.knife, [this] { motions::wobbleAndBob(knife); }, kBackHomeSeconds);
  frame::trailUp(touchParticle, touchParticleOn);
}
