/*
 * Builds sprites and particle systems from table rows: the row overload and placeHidden() both end
 * in the first place(), while placeStopped() repeats its steps for a different node type.
 */
#include "game/frame/placed.h"

#include "engine/particles.h"
#include "engine/sprite.h"

namespace frame {

engine::Sprite* place(engine::Node* parent, const std::string& picture, engine::Vec2 at, int z,
                      const std::string& name) {
  engine::Sprite* s = parent->add(engine::Sprite::create(picture), z, name);
  s->setPosition(at);
  return s;
}

engine::Sprite* place(engine::Node* parent, const Placed& row, const std::string& name) {
  return place(parent, row.picture, row.at, row.z, name);
}

engine::Sprite* placeHidden(engine::Node* parent, const Placed& row, const std::string& name) {
  engine::Sprite* s = place(parent, row, name);
  // Position and z are already set here, so the step that shows the sprite need only make it
  // visible.
  s->setVisible(false);
  return s;
}

engine::ParticleSystem* placeStopped(engine::Node* parent, const Placed& row,
                                     const std::string& name) {
  engine::ParticleSystem* p = parent->add(engine::ParticleSystem::create(row.picture), row.z, name);
  p->setPosition(row.at);
  p->stop();
  return p;
}

}  // namespace frame
