// The bouquet's touch handlers and its three tools: the germ pop-up with its germs, the knot, and
// the push of the flower choice.
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/games/flower/scene_set_flower.h"
#include "game/games/flower/scene_set_flower_pop.h"

namespace {

using engine::Vec2;
using namespace flower;

constexpr const char* kGermSound = "m_germ.mp3";
constexpr const char* kKnotPicture = "ssf_knot.png";

// The germ pop-up grows with a small settle; the germs follow half a second later.
constexpr double kPopupGrow = 1.0;
constexpr double kGermDelay = 0.5, kGermGrow = 0.5;
// A tapped germ shrinks away while it spins once.
constexpr double kGermVanish = 0.4;
constexpr float kGermSpin = 360;
// When the last germ is gone the pop-up waits, then shrinks away with a small bounce.
constexpr double kPopupCloseWait = 1.0, kPopupShrink = 1.0, kPopupShrinkLeg = 0.1;
constexpr float kPopupShrinkBounce = 0.1f;
// A finger lifted while the pop-up still grows: busy is cleared this much later.
constexpr double kQuickTapDelay = 0.3;

// The knot flies from tool 2's slot to the bouquet and is tied a second after it arrives.
constexpr double kKnotFlight = 1.0, kKnotHold = 1.0;
constexpr Vec2 kKnotSparkle{320, 448};

// Used tools leave the screen to the left.
constexpr double kToolOut = 0.7;
constexpr Vec2 kTool1Out{-520, 476}, kTool2Out{-515, 728}, kTool3Out{-515, 588};

// The flower choice comes in through a fade; the flower step waits as long.
constexpr double kFlowerFade = 1.0;

void stopTool(engine::Sprite* tool) {
  tool->stopAllActions();
  tool->setRotation(0);
}

}  // namespace

void Scene_SetFlower::onTouchBegan(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  touchTrail->setPosition(p);
  if (!touchParticleOn) {
    touchParticleOn = true;
    touchTrail->restart();
  }
  // After the done button nothing starts, even if a store button has cleared busy meanwhile.
  if (donePressed) return;
  toolRules(p);
  categoryRule(p);
  itemRule(p);
}

void Scene_SetFlower::onTouchMoved(const engine::Touch& touch) {
  if (touchParticleOn) touchTrail->setPosition(touch.location);
}

void Scene_SetFlower::onTouchEnded(const engine::Touch&) {
  if (touchParticleOn) {
    touchTrail->stop();
    touchParticleOn = false;
  }
  if (germPopupOpening) {
    // An ordinary tap on tool 1 lets go while the pop-up still grows.
    germPopupOpening = false;
    run(engine::seq(engine::delay(kQuickTapDelay), engine::call([this] {
                      busy = false;
                      hintTool2();
                    })));
  }
}

void Scene_SetFlower::toolRules(Vec2 p) {
  if (box(tools[0]).contains(p) && !germPopupOpening && !busy && !germPopupOpen && tool1Ready &&
      !tool1Taken)
    tapTool1();
  for (int k = 0; k < kGerms; ++k)
    if (!germRemoved[k] && box(germs[k]).contains(p) && !germBusy && !busy && !germsDone &&
        germPopupOpen)
      tapGerm(k);
  if (box(tools[1]).contains(p) && !busy && !knotBusy && !knotDone && germsDone) tapTool2();
  if (box(tools[2]).contains(p) && !flowerPopupBusy && !busy && !flowerPopupDone && knotDone)
    tapTool3();
}

void Scene_SetFlower::tapTool1() {
  click();
  germPopupOpening = true;
  busy = true;
  tool1Taken = true;  // a second tap while the pop-up grows must not grow it again
  stopTool(tools[0]);
  motions::play(motions::kPopUpSound);
  germPopup->run(
      engine::seq(motions::popOpen(kPopupGrow), engine::call([this] { popupOpened(); })));
  for (engine::Sprite* g : germs)
    g->run(engine::seq(engine::delay(kGermDelay), motions::popOpen(kGermGrow)));
}

void Scene_SetFlower::popupOpened() {
  busy = false;
  germPopupOpening = false;
  germPopupOpen = true;
  tools[0]->run(engine::moveTo(kToolOut, kTool1Out));
}

void Scene_SetFlower::tapGerm(int k) {
  motions::play(kGermSound);
  currentIndex = k;
  germBusy = true;
  busy = true;
  engine::Sprite* g = germs[k];
  g->stopAllActions();
  g->setRotation(0);
  g->run(engine::seq(engine::together(engine::scaleTo(kGermVanish, 0.0f),
                                      engine::rotateBy(kGermVanish, kGermSpin)),
                     engine::call([this] { germGone(); })));
}

void Scene_SetFlower::germGone() {
  germRemoved[currentIndex] = true;
  busy = false;
  germBusy = false;
  for (bool removed : germRemoved)
    if (!removed) return;
  germsDone = true;
  // At the germ's home: its idle motion may have carried it elsewhere.
  sparkle(germPos[currentIndex], kSparkleRange);
  motions::play(motions::kPopUpSound);
  germPopup->run(engine::seq(engine::delay(kPopupCloseWait), engine::scaleTo(kPopupShrink, 0.0f),
                             engine::scaleTo(kPopupShrinkLeg, kPopupShrinkBounce),
                             engine::scaleTo(kPopupShrinkLeg, 0.0f), engine::call([this] {
                               // Tool 2 may already be in use: its knot owns busy then.
                               if (knotBusy || knotDone) return;
                               busy = false;
                               hintTool2();
                             })));
}

void Scene_SetFlower::hintTool2() {
  if (tool2Hinting || knotBusy || knotDone) return;
  tool2Hinting = true;
  tools[1]->run(motions::wobble());
}

void Scene_SetFlower::tapTool2() {
  click();
  knotBusy = true;
  busy = true;
  tools[1]->stopAllActions();  // it keeps its tilt
  tool2Hinting = false;
  flyingPiece->setScale(0);
  flyingPiece->setPosition(toolSlot[1]);
  flyingPiece->setVisible(true);
  Animations::changetexture(flyingPiece, kKnotPicture);
  flyingPiece->run(
      engine::together(engine::seq(engine::moveTo(kKnotFlight, layout::kCenter),
                                   engine::call([this] { knotArrives(); }),
                                   engine::delay(kKnotHold), engine::call([this] { knotTied(); })),
                       engine::scaleTo(kKnotFlight, 1.0f)));
}

void Scene_SetFlower::knotArrives() {
  flyingPiece->setVisible(false);
  knot->setVisible(true);
  sparkle(kKnotSparkle, kSparkleRange);
}

void Scene_SetFlower::knotTied() {
  knotBusy = false;
  knotDone = true;
  tools[1]->run(engine::seq(engine::moveTo(kToolOut, kTool2Out), engine::call([this] {
                              busy = false;
                              tools[2]->run(motions::wobble());
                            })));
}

void Scene_SetFlower::tapTool3() {
  click();
  flowerPopupBusy = true;
  busy = true;
  stopTool(tools[2]);
  motions::play(motions::kPopUpSound);
  engine::get().director().pushScene(Scene_SetFlower_pop::createScene(), kFlowerFade);
  run(engine::seq(engine::delay(kFlowerFade), engine::call([this] { flowerStep(); })));
}

void Scene_SetFlower::flowerStep() {
  busy = false;
  flowerPopupDone = true;
  flowerPopupBusy = false;
  tools[2]->run(engine::moveTo(kToolOut, kTool3Out));
  bouquetFlower->setVisible(true);
}
