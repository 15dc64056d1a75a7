/*
 * Drives a particle trail from touches, with the caller's flag recording whether it is on.
 */
#include "game/frame/touch_trail.h"

#include "engine/particles.h"

namespace frame {

void trailDown(engine::ParticleSystem* trail, bool& on, engine::Vec2 p) {
  // Moved before the restart, so a new trail begins at p.
  trail->setPosition(p);
  if (on) return;
  on = true;
  trail->restart();
}

void trailFollow(engine::ParticleSystem* trail, bool on, engine::Vec2 p) {
  if (on) trail->setPosition(p);
}

void trailUp(engine::ParticleSystem* trail, bool& on) {
  if (!on) return;
  trail->stop();
  on = false;
}

}  // namespace frame
