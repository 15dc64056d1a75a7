// The salad's build: the board, the five ingredients with their pieces in drawing order, the
// knife, the bowl and the finished salad.
#include "engine/sprite.h"
#include "game/games/customer/customer_build.h"
#include "game/games/customer/scene_salad.h"

using namespace salad;

namespace {

constexpr frame::MiniGameConfig kFrame{.buildMessage = "cacheSlot2",
                                       .donePosition = {540, 968},
                                       .doneScale = 0.85f,
                                       .doneMenuZ = 50,
                                       .doneSparklePosition = kBowlAt};

using customer::numbered;
using frame::place;
using frame::placeHidden;

}  // namespace

Scene_Salad::Scene_Salad() : SubGameScene(kFrame) {}

void Scene_Salad::buildContent() {
  const Objects& o = kObjects;
  buildBackdrop();
  bowlBack = place(this, o.bowlBack, "bowlBack");
  board = place(this, o.board, "board");
  for (int s = 0; s < kStages; ++s) {
    ingredient[s] = place(this, o.ingredient[s], numbered("ingredient", s));
    ingredient[s]->setVisible(s != kTomato);
    if (s == kLeaves) {
      pieces[s] = ingredient[s];
      continue;
    }
    pieces[s] = placeHidden(this, o.pieces[s], numbered("pieces", s));
  }
  knife = place(this, o.knife, "knife");
  bowlFront = place(this, o.bowlFront, "bowlFront");
  finishedSalad = placeHidden(this, o.finishedSalad, "finishedSalad");
}

bool Scene_Salad::stageOpen(int s) const {
  if (s == 0) return true;
  if (s == kLast) return cut[kLast - 1];  // the onion is still off screen then
  return inBowl[s - 1];
}
