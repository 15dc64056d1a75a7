#include "game/frame/hint_arrow.h"

#include "engine/sprite.h"
#include "game/effects/motions.h"

namespace frame {

engine::Sprite* placeHintArrow(engine::Node* parent, const Placed& row, engine::Vec2 bob,
                               const std::string& name) {
  engine::Sprite* arrow = place(parent, row, name);
  arrow->setScale(0.7f);
  arrow->setRotation(-180);  // the picture points up; the hints point down
  arrow->run(motions::bob(bob, 0.3));
  return arrow;
}

}  // namespace frame
