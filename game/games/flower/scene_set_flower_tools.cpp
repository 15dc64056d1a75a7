// The bouquet's touch handlers and its three tools: the germ pop-up with its germs, the knot, and
// the push of the flower choice.
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/motion.h"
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

// The germ pop-up: it grows with a small settle and the germs follow; a tapped germ shrinks
// away while it spins once; after the last one the pop-up waits, then shrinks with a small
// bounce. A finger lifted while the pop-up still grows clears busy a little later.
constexpr struct {
  double grow = 1.0, germDelay = 0.5, germGrow = 0.5;
  double germVanish = 0.4;
  float germSpin = 360;
  double closeWait = 1.0, shrink = 1.0, shrinkLeg = 0.1;
  float shrinkBounce = 0.1f;
  double quickTapDelay = 0.3;
} kPopup{};

// The knot flies from tool 2's slot to the bouquet and is tied a second after it arrives.
constexpr struct {
  double flight = 1.0, hold = 1.0;
  Vec2 sparkle{320, 448};
} kKnotStep{};

// Used tools leave the screen to the left: tools 1..3 to their exits.
constexpr struct {
  double seconds = 0.7;
  std::array<Vec2, kTools> exit{{{-520, 476}, {-515, 728}, {-515, 588}}};
} kToolOut{};
// The flower choice comes in through a fade; the flower step waits as long.
constexpr double kFlowerFade = 1.0;

}  // namespace

void Scene_SetFlower::onTouchBegan(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  trailDown(p);
  // After the done button nothing starts, even if a store button has cleared busy meanwhile.
  if (donePressed) return;
  toolRules(p);
  categoryRule(p);
  itemRule(p);
}

void Scene_SetFlower::onTouchEnded(const engine::Touch& touch) {
  BouquetScene::onTouchEnded(touch);
  if (germPopupOpening) {
    // An ordinary tap on tool 1 lets go while the pop-up still grows.
    germPopupOpening = false;
    run(engine::seq(engine::delay(kPopup.quickTapDelay), engine::call([this] {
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

void Scene_SetFlower::takeTool(int n, bool& step) {
  click();
  step = true;
  busy = true;
  tools[n]->stopAllActions();
  if (n != 1) tools[n]->setRotation(0);  // tool 2 keeps its tilt
}

void Scene_SetFlower::tapTool1() {
  takeTool(0, germPopupOpening);
  tool1Taken = true;  // a second tap while the pop-up grows must not grow it again
  motions::play(motions::kPopUpSound);
  germPopup->run(
      engine::seq(motions::popOpen(kPopup.grow), engine::call([this] { popupOpened(); })));
  for (engine::Sprite* g : germs)
    g->run(engine::seq(engine::delay(kPopup.germDelay), motions::popOpen(kPopup.germGrow)));
}

void Scene_SetFlower::popupOpened() {
  busy = false;
  germPopupOpening = false;
  germPopupOpen = true;
  tools[0]->run(engine::moveTo(kToolOut.seconds, kToolOut.exit[0]));
}

void Scene_SetFlower::tapGerm(int k) {
  motions::play(kGermSound);
  currentIndex = k;
  germBusy = true;
  busy = true;
  engine::Sprite* g = germs[k];
  g->stopAllActions();
  g->setRotation(0);
  g->run(engine::seq(engine::together(engine::scaleTo(kPopup.germVanish, 0.0f),
                                      engine::rotateBy(kPopup.germVanish, kPopup.germSpin)),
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
  germPopup->run(engine::seq(engine::delay(kPopup.closeWait), engine::scaleTo(kPopup.shrink, 0.0f),
                             engine::scaleTo(kPopup.shrinkLeg, kPopup.shrinkBounce),
                             engine::scaleTo(kPopup.shrinkLeg, 0.0f), engine::call([this] {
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
  takeTool(1, knotBusy);
  tool2Hinting = false;
  flyingPiece->setScale(0);
  flyingPiece->setPosition(toolSlot[1]);
  flyingPiece->setVisible(true);
  Animations::changetexture(flyingPiece, knot->picture());
  flyingPiece->run(engine::together(
      engine::seq(engine::moveTo(kKnotStep.flight, layout::kCenter),
                  engine::call([this] { knotArrives(); }), engine::delay(kKnotStep.hold),
                  engine::call([this] { knotTied(); })),
      engine::scaleTo(kKnotStep.flight, 1.0f)));
}

void Scene_SetFlower::knotArrives() {
  flyingPiece->setVisible(false);
  knot->setVisible(true);
  sparkle(kKnotStep.sparkle, kSparkleRange);
}

void Scene_SetFlower::knotTied() {
  knotBusy = false;
  knotDone = true;
  tools[1]->run(
      engine::seq(engine::moveTo(kToolOut.seconds, kToolOut.exit[1]), engine::call([this] {
                    busy = false;
                    tools[2]->run(motions::wobble());
                  })));
}

void Scene_SetFlower::tapTool3() {
  takeTool(2, flowerPopupBusy);
  motions::play(motions::kPopUpSound);
  engine::get().director().pushScene(Scene_SetFlower_pop::createScene(), kFlowerFade);
  run(engine::seq(engine::delay(kFlowerFade), engine::call([this] { flowerStep(); })));
}

void Scene_SetFlower::flowerStep() {
  busy = false;
  flowerPopupDone = true;
  flowerPopupBusy = false;
  tools[2]->run(engine::moveTo(kToolOut.seconds, kToolOut.exit[2]));
  bouquetFlower->setVisible(true);
}
