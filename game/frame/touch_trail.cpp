#include "game/frame/touch_trail.h"

#include "engine/particles.h"

namespace frame {

engine::ParticleSystem* placeTrail(engine::Node* parent, const Placed& row,
                                   const std::string& name) {
  engine::ParticleSystem* trail =
      parent->add(engine::ParticleSystem::create(row.picture), row.z, name);
  trail->setPosition(row.at);
  trail->stop();
  return trail;
}

void trailDown(engine::ParticleSystem* trail, bool& on, engine::Vec2 p) {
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
