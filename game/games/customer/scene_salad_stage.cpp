// The salad's build: the board, the five ingredients with their pieces in drawing order, the
// knife, the bowl and the finished salad.
#include <string>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "game/games/customer/scene_salad.h"

using namespace salad;

namespace {

constexpr frame::MiniGameConfig kFrame{.buildMessage = "cacheSlot2",
                                       .donePosition = {540, 968},
                                       .doneScale = 0.85f,
                                       .doneMenuZ = 50,
                                       .doneSparklePosition = {190, 298},
                                       .doneSparkleZ = 50};

using frame::place;

}  // namespace

Scene_Salad::Scene_Salad() : MiniGameScene(kFrame) {}

void Scene_Salad::buildContent() {
  background = place(this, kBackground, "background");
  panel = place(this, kPanel, "panel");
  bowlBack = place(this, kBowlBack, "bowlBack");
  board = place(this, kBoard, "board");
  for (int s = 0; s < kStages; ++s) {
    const Stage& stage = stages()[s];
    const std::string number = std::to_string(s + 1);
    ingredient[s] = place(this, stage.ingredient, "ingredient" + number);
    ingredient[s]->setVisible(!stage.ingredientHidden);
    if (s == kLeaves) {
      pieces[s] = ingredient[s];
      continue;
    }
    pieces[s] = place(this, stage.pieces, "pieces" + number);
    pieces[s]->setVisible(false);
  }
  knife = place(this, kKnife, "knife");
  bowlFront = place(this, kBowlFront, "bowlFront");
  finishedSalad = place(this, kFinishedSalad, "finishedSalad");
  finishedSalad->setVisible(false);
}

bool Scene_Salad::stageOpen(int s) const {
  if (s == 0) return true;
  if (s == kLast) return cut[kLast - 1];  // the onion is still off screen then
  return inBowl[s - 1];
}

void Scene_Salad::doneButtonPressed() {
  engine::get().director().popScene();
}
