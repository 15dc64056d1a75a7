#include "game/front/scene_age.h"

#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/front/scene_home.h"
#include "game/front/scene_selection.h"

namespace {

using engine::Vec2;

constexpr const char* kBoardPicture = "sa_bg.png";
constexpr const char* kBackgroundPicture = "sh_bg.jpg";
constexpr const char* kChoicePrefix = "sa_";  // + 1..10 + ".png"
constexpr const char* kNextPicture = "c_btn_next.png";
constexpr const char* kNextPressedPicture = "c_btn_next_p.png";
constexpr const char* kQuestionSound = "m_age.mp3";
constexpr const char* kClickSound = "m_click.mp3";

constexpr Vec2 kChoiceAt[Scene_Age::kChoices] = {{170, 748}, {340, 748}, {470, 748}, {170, 598},
                                                 {320, 598}, {470, 598}, {170, 448}, {320, 448},
                                                 {470, 448}, {320, 328}};
constexpr int kChoiceZ = 10;
constexpr Vec2 kAnswerSlot1{420, 348}, kAnswerSlot2{510, 348};
constexpr Vec2 kNextAt{500, 148};
constexpr int kNextMenuZ = 55;
constexpr int kBoardZ = 0, kBackgroundZ = -1;
constexpr double kQuestionDelay = 0.5;
constexpr double kAnswerHold = 0.4;  // touches wait this long between answers
constexpr double kFade = 1.0;
constexpr double kKeyLatch = 1.0;

std::string choicePictureName(int index) {
  return kChoicePrefix + std::to_string(index + 1) + ".png";
}

}  // namespace

std::unique_ptr<engine::Scene> Scene_Age::createScene() {
  return engine::Scene::with<Scene_Age>();
}

bool Scene_Age::init() {
  engine::Node::TouchHandlers touch;
  touch.began = [this](const engine::Touch& t) { return onTouchBegan(t); };
  touch.swallow = true;
  setTouchHandlers(std::move(touch));
  setKeyReleased([this](int code) { onKey(code); });

  auto menu = engine::Menu::create();
  nextButton =
      menu->addButton(engine::Button::create(kNextPicture, kNextPressedPicture,
                                             [this](engine::Button* b) { menuCloseCallback(b); }),
                      0, "nextButton");
  nextButton->setPosition(kNextAt);
  nextButton->setEnabled(false);
  add(std::move(menu), kNextMenuZ, "nextMenu");

  background = add(engine::Sprite::create(kBoardPicture), kBoardZ, "background");
  background->setPosition(layout::kCenter);
  add(engine::Sprite::create(kBackgroundPicture), kBackgroundZ, "homeBackground")
      ->setPosition(layout::kCenter);

  for (int i = 0; i < kChoices; ++i) {
    choicePicture[i] = add(engine::Sprite::create(choicePictureName(i)), kChoiceZ,
                           "choicePicture" + std::to_string(i + 1));
    choicePicture[i]->setPosition(kChoiceAt[i]);
    choiceArea[i] = choicePicture[i]->boundingBox();
  }
  for (int i = 0; i < kChoices; ++i) {
    firstCopy[i] = add(engine::Sprite::create(choicePictureName(i)), kChoiceZ,
                       "firstCopy" + std::to_string(i + 1));
    firstCopy[i]->setVisible(false);
    secondCopy[i] = add(engine::Sprite::create(choicePictureName(i)), kChoiceZ,
                        "secondCopy" + std::to_string(i + 1));
    secondCopy[i]->setVisible(false);
  }

  run(engine::seq(engine::delay(kQuestionDelay), motions::sound(kQuestionSound)));
  return true;
}

bool Scene_Age::onTouchBegan(const engine::Touch& touch) {
  for (int i = 0; i < kChoices; ++i) {
    if (touchBusy || stage == Stage::Done) break;
    if (choiceArea[i].contains(touch.location)) answer(i);
  }
  return false;
}

void Scene_Age::answer(int i) {
  motions::play(kClickSound);
  touchBusy = true;
  if (stage == Stage::FirstAnswer) {
    nextButton->setEnabled(true);
    nextButton->run(motions::nudge());
    for (engine::Sprite* copy : {firstCopy[i], secondCopy[i]}) {
      copy->setVisible(true);
      copy->setPosition(kAnswerSlot1);
    }
    run(engine::seq(engine::delay(kAnswerHold), engine::call([this] {
                      stage = Stage::SecondAnswer;
                      touchBusy = false;
                    })));
  } else {
    secondCopy[i]->setVisible(true);
    secondCopy[i]->setPosition(kAnswerSlot2);
    run(engine::seq(engine::delay(kAnswerHold), engine::call([this] {
                      stage = Stage::Done;
                      touchBusy = false;
                      nextButton->setEnabled(true);
                      nextButton->run(motions::nudge());  // adds to the first: a wider swing
                    })));
  }
}

void Scene_Age::menuCloseCallback(engine::Button* sender) {
  if (sender != nextButton || leaving) return;
  leaving = true;
  touchBusy = true;
  engine::get().director().replaceScene(Scene_Selection::createScene(), kFade);
}

void Scene_Age::onKey(int code) {
  if (code != engine::kKeyBack || keyBusy || leaving) return;
  keyBusy = true;
  touchBusy = true;
  leaving = true;
  engine::get().director().replaceScene(Scene_Home::createScene(), kFade);
  run(engine::seq(engine::delay(kKeyLatch), engine::call([this] {
                    keyBusy = false;
                    touchBusy = false;
                  })));
}
