// Particle systems from particle-editor property lists. Emission state always runs; the particles
// themselves are simulated only when the engine is asked to (a renderer is drawing them).
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/particle_config.h"

namespace engine {

// One live particle, in the system's own coordinates.
struct Particle {
  Vec2 pos, dir, start;  // start: the emitter position at birth (gravity mode)
  float radialAccel = 0, tangentialAccel = 0;
  float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radial mode
  float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
  float color[4] = {1, 1, 1, 1}, deltaColor[4] = {0, 0, 0, 0};
  float timeToLive = 0;
};

class ParticleSystem : public Node {
 public:
  // Loads the file through the asset folder; a missing or malformed file gives an inert system.
  explicit ParticleSystem(std::string_view file);
  static std::unique_ptr<ParticleSystem> create(std::string_view file) {
    return std::make_unique<ParticleSystem>(file);
  }
  ~ParticleSystem() override;
  NodeKind kind() const override { return NodeKind::Particles; }

  const std::string& file() const { return file_; }
  bool valid() const { return config_ != nullptr; }
  const ParticleConfig* config() const { return config_.get(); }
  bool emitting() const { return emitting_; }
  void restart();  // emission begins anew
  void stop();     // emission ends; live particles finish their life
  // Advances the emission clock, and the particles when simulate is true. Called by the engine.
  void update(double dt, bool simulate);
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void emitOne();
  void stepParticles(float dt);
  std::string file_;
  std::shared_ptr<const ParticleConfig> config_;
  bool emitting_ = true;
  double elapsed_ = 0;
  double emitCounter_ = 0;
  std::vector<Particle> particles_;
  std::minstd_rand rng_{12345};
  bool registered_ = false;  // with the engine that was alive when built
};

}  // namespace engine
