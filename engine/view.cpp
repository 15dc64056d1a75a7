/*
 * Scales each axis on its own, then flips y: with design 640 x 1096 on a 320 x 548 frame, (80,
 * 137) becomes (160, 822).
 */
#include "engine/view.h"

namespace engine {

Vec2 View::toDesign(Vec2 screen) const {
  float sx = frame_.width > 0 ? design_.width / frame_.width : 1;
  float sy = frame_.height > 0 ? design_.height / frame_.height : 1;
  return {screen.x * sx, design_.height - screen.y * sy};
}

}  // namespace engine
