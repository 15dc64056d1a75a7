// The particle-editor property-list format: parsed once per file, shared by every system using it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Most particles one system holds, whatever its file asks for.
inline constexpr int kMaxParticlesLimit = 10000;

struct ParticleColor {
  float r = 0, g = 0, b = 0, a = 0;
};

struct ParticleConfig {
  int maxParticles = 0;
  float duration = -1;  // seconds; -1 emits forever
  float lifespan = 0, lifespanVariance = 0;
  int emitterType = 0;  // 0 gravity, 1 radial
  float angle = 0, angleVariance = 0;
  float speed = 0, speedVariance = 0;
  float gravityX = 0, gravityY = 0;
  float sourceVarianceX = 0, sourceVarianceY = 0;
  float radialAccel = 0, radialAccelVariance = 0;
  float tangentialAccel = 0, tangentialAccelVariance = 0;
  float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;
  float startSize = 0, startSizeVariance = 0, finishSize = -1, finishSizeVariance = 0;
  float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
  ParticleColor startColor, startColorVariance, finishColor, finishColorVariance;
  int blendSource = 1, blendDestination = 771;  // GL blend factors
  std::string textureFileName;
  std::vector<std::uint8_t> textureImage;  // decoded embedded picture (PNG bytes), may be empty
};

// Parses a property list (XML or binary, optionally gzip-compressed); null when malformed.
std::unique_ptr<ParticleConfig> parseParticleConfig(const std::uint8_t* data, std::size_t size);
// Reads and parses a file; null when missing or malformed.
std::unique_ptr<ParticleConfig> loadParticleConfig(const std::string& path);

}  // namespace engine
