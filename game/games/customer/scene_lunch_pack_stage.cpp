// The jam toast's build and intro: board, slices above the screen, bottles to the left, the knife
// waiting to the right; the slices drop in, then the bottles slide in.
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/motions.h"
#include "game/frame/placed.h"
#include "game/frame/script.h"
#include "game/games/customer/customer_build.h"
#include "game/games/customer/lunch_pack_layout.h"
#include "game/games/customer/scene_lunch_pack.h"

using namespace lunch_pack;

namespace {

constexpr frame::MiniGameConfig kFrame{
    .donePosition = {520, 948}, .showSlot1AfterBack = true, .doneSparklePosition = {0, 0}};

using customer::numbered;

// Row i of a slice's or a bottle's column, at its own home.
Placed at(const Placed& row, Vec2 home) {
  return {row.picture, home + row.at, row.z};
}

}  // namespace

Scene_Lunch_pack::Scene_Lunch_pack() : SubGameScene(kFrame) {}

void Scene_Lunch_pack::buildContent() {
  const Objects& o = kObjects;
  buildBackdrop();
  board = frame::place(this, o.board, "board");
  tray = frame::place(this, o.tray, "tray");
  for (std::size_t i = 0; i < slice.size(); ++i)
    slice[i] = frame::place(this, at(o.slice, kHome.slice[i]), numbered("slice", i));
  for (std::size_t i = 0; i < sliceArrow.size(); ++i) {
    sliceArrow[i] =
        frame::placeHidden(this, at(o.sliceArrow, kHome.slice[i]), numbered("sliceArrow", i));
    sliceArrow[i]->setFlipY(true);
    sliceArrow[i]->run(motions::bob({0, 15}, 0.3));
  }
  for (std::size_t i = 0; i < jamPool.size(); ++i) {
    jamPool[i] = frame::place(this, at(o.jamPool[i], kHome.slice[i]), numbered("jamPool", i));
    jamPool[i]->setOpacity(0);
  }
  for (std::size_t i = 0; i < spreadJam.size(); ++i) {
    spreadJam[i] = frame::place(this, at(o.spreadJam[i], kHome.slice[i]), numbered("spreadJam", i));
    spreadJam[i]->setOpacity(0);
  }
  for (std::size_t i = 0; i < jamBottle.size(); ++i)
    jamBottle[i] =
        frame::place(this, at(o.jamBottle[i], kHome.bottle[i]), numbered("jamBottle", i));
  knife = frame::place(this, o.knife, "knife");
  motions::wobbleAndBob(knife);
  run(frame::beats({{0.5, [this] { intro(); }}}));
}

void Scene_Lunch_pack::buildEffects() {
  touchParticle = frame::placeStopped(this, kObjects.touchParticle, "touchParticle");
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
  slice[i]->run(motions::slideInBounce(kHome.slice[i]));  // 0.4 s, the click, a bounce
}

void Scene_Lunch_pack::bottleIn() {
  const int i = ++bottlesIn;
  if (i < 0 || i > 1) return;
  jamBottle[i]->run(motions::slideInBounce(kHome.bottle[i], motions::Slide().bounceBy({30, 0})));
}

void Scene_Lunch_pack::bottleOut() {
  const int i = --bottlesLeft;
  if (i < 0 || i > 1) return;
  jamBottle[i]->run(
      motions::slideInBounce(kHome.bottle[i] + kBottleAway, motions::Slide().noBounce()));
}

void Scene_Lunch_pack::knifeIn() {
  // The knife keeps wobbling and bobbing on its way in.
  knife->run(motions::slideInBounce(kHome.knife, motions::Slide().noBounce()));
}
