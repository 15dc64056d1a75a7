// libFuzzer target: any bytes handed to the particle-file parser must give a config or null,
// never a crash, a leak or a config a system cannot safely run.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/particle_config.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool finite(const engine::ParticleColor& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto config = engine::parseParticleConfig(data, size);
  if (!config) return 0;
  check(config->maxParticles >= 0 && config->maxParticles <= engine::kMaxParticlesLimit);
  check(config->emitterType == 0 || config->emitterType == 1);
  check(config->duration >= 0 || config->duration == -1);
  check(std::isfinite(config->lifespan) && std::isfinite(config->speed) &&
        std::isfinite(config->gravityX) && std::isfinite(config->gravityY) &&
        std::isfinite(config->startSize) && std::isfinite(config->finishSize));
  check(finite(config->startColor) && finite(config->startColorVariance) &&
        finite(config->finishColor) && finite(config->finishColorVariance));
  return 0;
}
