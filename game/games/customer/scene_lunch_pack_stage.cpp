// The jam toast's build and intro: board, slices above the screen, bottles to the left, the knife
// waiting to the right; the slices drop in, then the bottles slide in.
#include <string>

#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/motions.h"
#include "game/frame/script.h"
#include "game/games/customer/lunch_pack_layout.h"
#include "game/games/customer/scene_lunch_pack.h"

using namespace lunch_pack;

namespace {

constexpr frame::MiniGameConfig kFrame{.donePosition = {520, 948},
                                       .doneMenuZ = 25,
                                       .showSlot1AfterBack = true,
                                       .doneSparklePosition = {0, 0},
                                       .doneSparkleZ = 50};

using frame::place;

}  // namespace

Scene_Lunch_pack::Scene_Lunch_pack() : MiniGameScene(kFrame) {}

void Scene_Lunch_pack::buildContent() {
  background = place(this, kBackground, "background");
  panel = place(this, kPanel, "panel");
  board = place(this, kBoard, "board");
  tray = place(this, kTray, "tray");
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    slice[i] = place(this, kSlicePicture, kSliceHome[i] + kSliceDrop, kSliceZ, "slice" + n);
  }
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    sliceArrow[i] =
        place(this, kArrowPicture, kSliceHome[i] + kArrowAbove, kSliceZ, "sliceArrow" + n);
    sliceArrow[i]->setVisible(false);
    sliceArrow[i]->setFlipY(true);
    sliceArrow[i]->run(motions::bob(kArrowBob, kArrowBobSeconds));
  }
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    jamPool[i] = place(this, kJamPool[i], kSliceHome[i], kSliceZ, "jamPool" + n);
    jamPool[i]->setOpacity(0);
  }
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    spreadJam[i] = place(this, kSpreadJam[i], kSliceHome[i], kSliceZ, "spreadJam" + n);
    spreadJam[i]->setOpacity(0);
  }
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    jamBottle[i] = place(this, kBottle[i], kBottleHome[i] + kBottleAway, kBottleZ, "jamBottle" + n);
  }
  knife = place(this, kKnife, "knife");
  motions::wobbleAndBob(knife);
  run(frame::beats({{0.5, [this] { intro(); }}}));
}

void Scene_Lunch_pack::buildEffects() {
  touchParticle = add(engine::ParticleSystem::create(kTouchParticle.picture), kTouchParticle.z,
                      "touchParticle");
  touchParticle->setPosition(kTouchParticle.at);
  touchParticle->stop();
}

void Scene_Lunch_pack::intro() {
  auto sliceStep = [this] { sliceIn(); };
  auto bottleStep = [this] { bottleIn(); };
  auto finish = [this] { introFinished(); };
  // The slices drop in, then the bottles slide in, then bottle 1 hints.
  run(frame::beats({{0.5, sliceStep},
                    {0.3, sliceStep},
                    {0.3},
                    {0.2},
                    {0.5, bottleStep},
                    {0.3, bottleStep},
                    {0.3},
                    {0.2},
                    {0, finish}}));
}

void Scene_Lunch_pack::introFinished() {
  // Bottle 1 may already be in the hand, on its way back, pouring or empty:
  // those start (or never need) their own motion.
  const bool idle = !bottleHeld[0] && !poured[0] && jamBottle[0]->runningActions() == 0;
  if (idle) motions::wobbleAndBob(jamBottle[0]);
}

void Scene_Lunch_pack::sliceIn() {
  const int i = ++slicesIn;
  if (i < 0 || i > 1) return;
  slice[i]->run(motions::slideInBounce(
      kSliceHome[i], motions::Slide().taking(kSlideSeconds).bounceBy(kSliceBounce)));
}

void Scene_Lunch_pack::bottleIn() {
  const int i = ++bottlesIn;
  if (i < 0 || i > 1) return;
  jamBottle[i]->run(motions::slideInBounce(
      kBottleHome[i], motions::Slide().taking(kSlideSeconds).bounceBy(kBottleBounce)));
}

void Scene_Lunch_pack::bottleOut() {
  const int i = --bottlesLeft;
  if (i < 0 || i > 1) return;
  jamBottle[i]->run(motions::slideInBounce(kBottleHome[i] + kBottleAway,
                                           motions::Slide().taking(kOutSeconds).noBounce()));
}

void Scene_Lunch_pack::knifeIn() {
  // The knife keeps wobbling and bobbing on its way in.
  knife->run(motions::slideInBounce(kKnifeHome, motions::Slide().taking(kSlideSeconds).noBounce()));
}
