// The salad's touch rules and scripted steps: taking the knife or the pieces, the cutting
// sequences with their picture changes, the drops into the bowl and the end of each stage.
#include <vector>

#include "engine/input.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/games/customer/scene_salad.h"

using namespace salad;

namespace {

// Rotate to -7 degrees, then to 7: one stroke of the knife.
engine::ActionPtr stroke() {
  return engine::seq(engine::rotateTo(kStrokeLegSeconds, -kStrokeAngle),
                     engine::rotateTo(kStrokeLegSeconds, kStrokeAngle));
}

engine::ActionPtr hop() {
  return motions::bounce(kHop, kHopSeconds);  // up first, then down
}

}  // namespace

void Scene_Salad::refreshBoxes() {
  knifeBox = box(knife);
  bowlBox = box(bowlFront);
  for (int s = 0; s < kStages; ++s) {
    ingredientBox[s] = box(ingredient[s]);
    piecesBox[s] = box(pieces[s]);
  }
}

// --- Touch began -------------------------------------------------------------------------------

void Scene_Salad::onTouchBegan(const engine::Touch& touch) {
  refreshBoxes();
  for (int s = 0; s < kStages; ++s)
    if (takeKnife(s, touch.location) || takePieces(s, touch.location)) return;
}

bool Scene_Salad::takeKnife(int s, engine::Vec2 p) {
  if (!knifeBox.contains(p) || busy || knifeHeld[s] || cut[s] || !stageOpen(s)) return false;
  click();
  knifeHeld[s] = busy = true;
  knife->stopAllActions();  // also a cut under way: it starts again from its first stroke
  knife->setRotation(0);
  return true;
}

bool Scene_Salad::takePieces(int s, engine::Vec2 p) {
  if (!piecesBox[s].contains(p) || !cut[s] || busy || piecesHeld[s] || inBowl[s]) return false;
  click();
  piecesHeld[s] = busy = true;
  pieces[s]->stopAllActions();
  return true;
}

// --- Touch moved -------------------------------------------------------------------------------

void Scene_Salad::onTouchMoved(const engine::Touch& touch) {
  const engine::Vec2 p = touch.location;
  for (int s = 0; s < kStages; ++s) {
    if (!knifeHeld[s]) continue;
    knife->setPosition(p);
    if (!ingredientBox[s].contains(p)) continue;
    knifeHeld[s] = false;
    startCut(s);
  }
  for (int s = 0; s < kStages; ++s) {
    if (!piecesHeld[s]) continue;
    pieces[s]->setPosition(p);
    if (!bowlBox.contains(p)) continue;
    piecesHeld[s] = false;
    dropPieces(s);
  }
}

void Scene_Salad::startCut(int s) {
  knife->run(engine::seq(engine::moveTo(kKnifeToCutSeconds, stages()[s].cutAt), hop(),
                         s == kLeaves ? leavesSequence() : cuttingSequence(s)));
}

engine::ActionPtr Scene_Salad::cuttingSequence(int s) {
  const Stage& stage = stages()[s];
  std::vector<engine::ActionPtr> parts;
  // The knife is free again while it cuts: taking it stops the cut.
  parts.push_back(engine::call([this] { busy = false; }));
  parts.push_back(engine::delay(kCutPause));
  for (std::size_t k = 0; k < stage.steps.size(); ++k) {
    parts.push_back(stroke());
    parts.push_back(engine::call([this, s, k] { applyStep(s, stages()[s].steps[k]); }));
    if (k < stage.moves.size()) parts.push_back(engine::moveBy(kKnifeMoveSeconds, stage.moves[k]));
  }
  if (stage.extraStroke) parts.push_back(stroke());
  engine::ActionPtr park = engine::moveTo(kParkSeconds, stage.park);
  engine::ActionPtr ends = engine::call([this, s] { cutEnds(s); });
  if (stage.parkBeforeEnd) {
    parts.push_back(std::move(park));
    parts.push_back(std::move(ends));
  } else {
    parts.push_back(std::move(ends));
    parts.push_back(std::move(park));
  }
  return engine::seq(std::move(parts));
}

engine::ActionPtr Scene_Salad::leavesSequence() {
  const std::vector<Vec2>& move = stages()[kLeaves].moves;
  auto turn = [](float degrees) { return engine::rotateTo(kStrokeLegSeconds, degrees); };
  auto shift = [](Vec2 by) { return engine::moveBy(kKnifeMoveSeconds, by); };
  auto chop = [] { return motions::sound(kKnifeSound); };
  const float a = kStrokeAngle;
  return engine::seq(
      engine::delay(kCutPause), turn(-a), chop(), turn(a), chop(), shift(move[0]), turn(-a), chop(),
      turn(a), shift(move[1]), turn(-a), chop(), turn(a), shift(move[2]), turn(-a), chop(), turn(a),
      engine::call([this] { Animations::changetexture(ingredient[kLeaves], kLeavesCut); }),
      engine::moveTo(kParkSeconds, stages()[kLeaves].park),
      engine::call([this] { cutEnds(kLeaves); }));
}

void Scene_Salad::applyStep(int s, const CutStep& step) {
  motions::play(kKnifeSound);
  if (step.showPieces) pieces[s]->setVisible(true);
  if (step.ingredient) Animations::changetexture(ingredient[s], step.ingredient);
  if (step.hideIngredient) ingredient[s]->setVisible(false);
  if (step.pieces) Animations::changetexture(pieces[s], step.pieces);
}

void Scene_Salad::cutEnds(int s) {
  if (s != kLeaves) ingredient[s]->setVisible(false);
  busy = false;
  cut[s] = true;
  pieces[s]->run(motions::wobble());
  pieces[s]->run(motions::bob());
}

// --- Into the bowl -----------------------------------------------------------------------------

void Scene_Salad::dropPieces(int s) {
  const Stage& stage = stages()[s];
  auto fall = [&] { return engine::seq(engine::moveTo(kDropSeconds, stage.dropAt), hop()); };
  engine::ActionPtr end = engine::call([this, s] { stageEnds(s); });
  switch (stage.drop) {
    case Drop::Spin:
      Animations::changetexture(pieces[s], stage.bowlPicture);
      pieces[s]->run(engine::together(engine::seq(fall(), std::move(end)),
                                      engine::seq(engine::rotateBy(kDropSeconds, kDropTurn),
                                                  engine::rotateTo(kDropSwaySeconds, kDropSway),
                                                  engine::rotateTo(kDropSwaySeconds, -kDropSway)),
                                      engine::scaleTo(kSpinShrinkSeconds, kInBowlScale)));
      break;
    case Drop::Sparkle:
      MyClass::Sparking(doneSparkle, kSparkleRange);
      pieces[s]->run(engine::seq(fall(), engine::delay(kSettleSeconds), std::move(end)));
      break;
    case Drop::Shrink:
      pieces[s]->run(
          engine::together(engine::seq(fall(), engine::delay(kSettleSeconds), std::move(end)),
                           engine::scaleTo(kShrinkSeconds, kInBowlScale)));
      break;
  }
}

void Scene_Salad::stageEnds(int s) {
  const Stage& stage = stages()[s];
  busy = false;
  inBowl[s] = true;
  if (stage.sparkleAtEnd) MyClass::Sparking(doneSparkle, kSparkleRange);
  if (stage.knifeCue != KnifeCue::None) knife->run(motions::wobble());
  if (stage.knifeCue == KnifeCue::WobbleAndBob) knife->run(motions::bob());
  if (s == kLast) {
    finish();
  } else {
    enter(s + 1);
  }
}

void Scene_Salad::enter(int s) {
  ingredient[s]->setVisible(true);
  ingredient[s]->run(engine::seq(engine::moveTo(kEnterSeconds, stages()[s].enterAt), hop()));
}

void Scene_Salad::finish() {
  for (int s = 0; s < kStages; ++s)
    if (s != kLeaves) pieces[s]->setVisible(false);  // the leaves stay, under the salad
  bowlFront->setVisible(false);
  knife->setVisible(false);
  finishedSalad->setVisible(true);
  doneButton->setVisible(true);
}

// --- Touch ended -------------------------------------------------------------------------------

void Scene_Salad::onTouchEnded(const engine::Touch&) {
  for (int s = 0; s < kStages; ++s) {
    letGoTool(knifeHeld[s], knife, kKnifeHome, [this] { knife->run(motions::wobble()); });
  }
  // Pieces let go outside the bowl stay in the hand: they jump to the finger at the next move.
}
