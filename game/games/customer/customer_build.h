// What the counter's three scenes share in their builds: numbered debug names and particle
// systems that wait, stopped, for their step.
#pragma once

#include <cstddef>
#include <string>

#include "engine/node.h"
#include "engine/particles.h"
#include "game/frame/placed.h"

namespace customer {

// name + the 1-based number of index i: "dirt1", "dirt2".
inline std::string numbered(const char* name, std::size_t i) {
  return name + std::to_string(i + 1);
}

// A particle system of row's file under parent at row's place and z, stopped.
inline engine::ParticleSystem* placeStopped(engine::Node* parent, const frame::Placed& row,
                                            const char* name) {
  engine::ParticleSystem* p = parent->add(engine::ParticleSystem::create(row.picture), row.z, name);
  p->setPosition(row.at);
  p->stop();
  return p;
}

}  // namespace customer
