/*
 * Asks a picture question with up to two answers, then fades to the selection scene, or to the
 * home scene on the back key. init() places the pictures with two hidden copies of each; a touch
 * goes through onTouchBegan() to answer(), which shows copies in the answer slots and moves stage
 * on after a short hold. touchBusy blocks further answers during that hold, and leaving lets just
 * the first of next and back change the scene.
 */
#include "game/front/scene_age.h"

#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/frame/placed.h"
#include "game/frame/placed_button.h"
#include "game/frame/script.h"
#include "game/front/scene_home.h"
#include "game/front/scene_selection.h"

namespace {

using engine::Vec2;

// Choice k (1..10): its picture and its position (choice 2 stands at 340, not 320); its two
// copies wait hidden at the same z until an answer shows them.
constexpr frame::Placed kChoice[Scene_Age::kChoices] = {
    {"sa_1.png", {170, 748}, 10}, {"sa_2.png", {340, 748}, 10}, {"sa_3.png", {470, 748}, 10},
    {"sa_4.png", {170, 598}, 10}, {"sa_5.png", {320, 598}, 10}, {"sa_6.png", {470, 598}, 10},
    {"sa_7.png", {170, 448}, 10}, {"sa_8.png", {320, 448}, 10}, {"sa_9.png", {470, 448}, 10},
    {"sa_10.png", {320, 328}, 10}};
constexpr Vec2 kAnswerSlot1{420, 348}, kAnswerSlot2{510, 348};

constexpr frame::PlacedButton kNext{"c_btn_next.png", "c_btn_next_p.png", {500, 148}};
constexpr int kNextMenuZ = 55;
constexpr frame::Placed kBoard{"sa_bg.png", layout::kCenter, 0};
constexpr frame::Placed kHomeBackground{"sh_bg.jpg", layout::kCenter, -1};  // behind the board

constexpr double kAnswerHold = 0.4;  // touches wait this long between answers

}  // namespace

bool Scene_Age::init() {
  listen([this](const engine::Touch& t) { return onTouchBegan(t); },
         [this](int code) { onKey(code); });

  nextButton = frame::placeButtonMenu(
      this, kNext, kNextMenuZ, [this](engine::Button* b) { menuCloseCallback(b); }, "nextButton",
      "nextMenu");
  // Stays disabled until answer() takes the first touch, so next cannot skip the question.
  nextButton->setEnabled(false);

  background = frame::place(this, kBoard, "background");
  frame::place(this, kHomeBackground, "homeBackground");

  for (int i = 0; i < kChoices; ++i) {
    choicePicture[i] = frame::place(this, kChoice[i], "choicePicture" + std::to_string(i + 1));
    // Hit areas are taken once, after placement; a picture moved later would still be touched at
    // its old place.
    choiceArea[i] = choicePicture[i]->boundingBox();
  }
  for (int i = 0; i < kChoices; ++i) {
    const frame::Placed copy{kChoice[i].picture, {}, kChoice[i].z};  // placed by an answer
    firstCopy[i] = frame::placeHidden(this, copy, "firstCopy" + std::to_string(i + 1));
    secondCopy[i] = frame::placeHidden(this, copy, "secondCopy" + std::to_string(i + 1));
  }

  run(frame::beats({{0.5, [] { motions::play("m_age.mp3"); }}}));  // the question
  return true;
}

bool Scene_Age::onTouchBegan(const engine::Touch& touch) {
  for (int i = 0; i < kChoices; ++i) {
    // Tested on each pass, because answer() sets touchBusy: one touch gives at most one answer
    // even if two areas overlap.
    if (touchBusy || stage == Stage::Done) break;
    if (choiceArea[i].contains(touch.location)) answer(i);
  }
  return false;
}

void Scene_Age::answer(int i) {
  click();
  touchBusy = true;
  if (stage == Stage::FirstAnswer) {
    nextButton->setEnabled(true);
    nextButton->run(motions::nudge());
    // Both copies go to slot 1. If the second answer is the same picture, its secondCopy moves to
    // slot 2 and firstCopy stays behind, so both slots are filled.
    for (engine::Sprite* copy : {firstCopy[i], secondCopy[i]}) {
      copy->setVisible(true);
      copy->setPosition(kAnswerSlot1);
    }
    // The stage changes when the hold ends, so a touch 0.2 s after the first answer is dropped,
    // not taken as the second.
    run(frame::beats({{kAnswerHold, [this] {
                         stage = Stage::SecondAnswer;
                         touchBusy = false;
                       }}}));
  } else {
    secondCopy[i]->setVisible(true);
    secondCopy[i]->setPosition(kAnswerSlot2);
    run(frame::beats({{kAnswerHold, [this] {
                         stage = Stage::Done;
                         touchBusy = false;
                         nextButton->setEnabled(true);
                         nextButton->run(motions::nudge());  // adds to the first: a wider swing
                       }}}));
  }
}

void Scene_Age::menuCloseCallback(engine::Button* sender) {
  if (sender != nextButton || leaving) return;
  leaving = true;
  touchBusy = true;
  fadeTo(Scene_Selection::createScene());
}

void Scene_Age::onKey(int code) {
  if (code != engine::kKeyBack || keyBusy || leaving) return;
  keyBusy = true;
  touchBusy = true;
  leaving = true;
  fadeTo(Scene_Home::createScene());
  holdKey([this] {
    keyBusy = false;
    touchBusy = false;
  });
}
