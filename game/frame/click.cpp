/*
 * Plays the shared click through motions::play, silent when no engine exists.
 */
#include "game/frame/click.h"

#include "game/effects/motions.h"

namespace frame {

void click() {
  motions::play("m_click.mp3");
}

}  // namespace frame
