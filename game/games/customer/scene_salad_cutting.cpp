// The salad's touch rules and scripted steps: taking the knife or the pieces, the cutting
// sequences with their picture changes, the drops into the bowl and the end of each stage.
#include <algorithm>
#include <iterator>
#include <string>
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

// The knife's figures (seconds, degrees, points).
constexpr struct Knife {
  double toCut = 0.3;  // onto the ingredient's cut place
  double pause = 0.2;  // before the first stroke
  float strokeAngle = 7;
  double strokeLeg = 0.2;  // each half of a stroke
  double move = 0.1;       // each move between strokes
  double park = 0.3;
  const char* sound = "m_knife.mp3";
} kKnife{};

// How the pieces drop into the bowl, and how the next ingredient enters.
constexpr struct Dropping {
  double fall = 0.3;
  float turn = 360, sway = 30;
  double swayLeg = 0.1;
  float inBowlScale = 0.7f;
  double spinShrink = 0.3, shrink = 0.5;
  double settle = 1.0;  // the rest of the slower drops before the stage ends
  double enter = 0.3;   // the next ingredient's slide
  int sparkleRange = 6;
} kDrop{};

// Rotate to -7 degrees, then to 7: one stroke of the knife.
engine::ActionPtr stroke() {
  return engine::seq(engine::rotateTo(kKnife.strokeLeg, -kKnife.strokeAngle),
                     engine::rotateTo(kKnife.strokeLeg, kKnife.strokeAngle));
}

// The knife's and the pieces' little hop: up by 30 points and down, 0.1 s each.
engine::ActionPtr hop() {
  return motions::bounce(Vec2{0, 30}, 0.1);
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
  knife->run(engine::seq(engine::moveTo(kKnife.toCut, kStage[s].cutAt), hop(),
                         s == kLeaves ? leavesSequence() : cuttingSequence(s)));
}

engine::ActionPtr Scene_Salad::cuttingSequence(int s) {
  std::vector<engine::ActionPtr> parts;
  // The knife is free again while it cuts: taking it stops the cut.
  parts.push_back(engine::call([this] { busy = false; }));
  parts.push_back(engine::delay(kKnife.pause));
  for (int k = 1; k <= kCutSteps[s].steps; ++k) {
    parts.push_back(stroke());
    parts.push_back(engine::call([this, s, k] { applyStep(s, k); }));
    if (k <= int(std::size(kKnifeMoves[s])))  // no move after a sixth stroke
      parts.push_back(engine::moveBy(kKnife.move, kKnifeMoves[s][k - 1]));
  }
  engine::ActionPtr park = engine::moveTo(kKnife.park, kStage[s].park);
  engine::ActionPtr ends = engine::call([this, s] { cutEnds(s); });
  if (s == kTomato) {
    // Exception: the tomato takes one more stroke without a step, and parks before its cut ends.
    parts.push_back(stroke());
    parts.push_back(std::move(park));
    parts.push_back(std::move(ends));
  } else {
    parts.push_back(std::move(ends));
    parts.push_back(std::move(park));
  }
  return engine::seq(std::move(parts));
}

engine::ActionPtr Scene_Salad::leavesSequence() {
  const Vec2* move = kKnifeMoves[kLeaves];
  auto turn = [](float degrees) { return engine::rotateTo(kKnife.strokeLeg, degrees); };
  auto shift = [](Vec2 by) { return engine::moveBy(kKnife.move, by); };
  auto chop = [] { return motions::sound(kKnife.sound); };
  const float a = kKnife.strokeAngle;
  return engine::seq(engine::delay(kKnife.pause), turn(-a), chop(), turn(a), chop(), shift(move[0]),
                     turn(-a), chop(), turn(a), shift(move[1]), turn(-a), chop(), turn(a),
                     shift(move[2]), turn(-a), chop(), turn(a), engine::call([this] {
                       Animations::changetexture(ingredient[kLeaves], "sct_salad_leaves_2.png");
                     }),
                     engine::moveTo(kKnife.park, kStage[kLeaves].park),
                     engine::call([this] { cutEnds(kLeaves); }));
}

void Scene_Salad::applyStep(int s, int k) {
  const CutSteps& c = kCutSteps[s];
  motions::play(kKnife.sound);
  if (k == 1) pieces[s]->setVisible(true);
  if (s == kTomato && k == 5) {
    ingredient[s]->setVisible(false);  // exception: the tomato's last step hides it
  } else {
    // Exception: the tomato has four pictures; its fourth step shows the fourth again.
    const int n = s == kTomato ? std::min(k + c.shift, 4) : k + c.shift;
    Animations::changetexture(ingredient[s], c.ingredient + std::to_string(n) + ".png");
  }
  if (k > 1) Animations::changetexture(pieces[s], c.pieces + std::to_string(k) + ".png");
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
  const Stage& stage = kStage[s];
  const Dropping& d = kDrop;
  auto fall = [&] { return engine::seq(engine::moveTo(d.fall, stage.dropAt), hop()); };
  engine::ActionPtr end = engine::call([this, s] { stageEnds(s); });
  switch (stage.drop) {
    case Drop::Spin:
      Animations::changetexture(pieces[s], stage.bowlPicture);
      pieces[s]->run(engine::together(
          engine::seq(fall(), std::move(end)),
          engine::seq(engine::rotateBy(d.fall, d.turn), engine::rotateTo(d.swayLeg, d.sway),
                      engine::rotateTo(d.swayLeg, -d.sway)),
          engine::scaleTo(d.spinShrink, d.inBowlScale)));
      break;
    case Drop::Sparkle:
      MyClass::Sparking(doneSparkle, d.sparkleRange);
      pieces[s]->run(engine::seq(fall(), engine::delay(d.settle), std::move(end)));
      break;
    case Drop::Shrink:
      pieces[s]->run(engine::together(engine::seq(fall(), engine::delay(d.settle), std::move(end)),
                                      engine::scaleTo(d.shrink, d.inBowlScale)));
      break;
  }
}

void Scene_Salad::stageEnds(int s) {
  busy = false;
  inBowl[s] = true;
  // Exceptions: the leaves sparkled when they dropped; their end wakes the knife, and the
  // chili's end wakes it with a bob too.
  if (s != kLeaves) MyClass::Sparking(doneSparkle, kDrop.sparkleRange);
  if (s == kLeaves || s == kChili) knife->run(motions::wobble());
  if (s == kChili) knife->run(motions::bob());
  if (s == kLast) {
    finish();
  } else {
    enter(s + 1);
  }
}

void Scene_Salad::enter(int s) {
  ingredient[s]->setVisible(true);
  ingredient[s]->run(engine::seq(engine::moveTo(kDrop.enter, kStage[s].enterAt), hop()));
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
