// Particle systems: the emission clock always runs (the game and the headless trace rely on it);
// particles are born and moved only while a renderer asks for them.
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/engine.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Durations are floats and the clock sums frame steps: a duration ends on the frame that reaches
// it, whatever rounding either side carries.
constexpr double kClockTolerance = 1e-4;

// Parsed configs by path, shared by every system built from the same file; a missing or
// malformed file is remembered as null so it is read only once too.
std::shared_ptr<const ParticleConfig> cachedConfig(const std::string& path) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(path, loadParticleConfig(path)).first;
  return it->second;
}

// A uniform value in [-1, 1], computed by hand so every platform draws the same sequence.
float spread(std::minstd_rand& rng) {
  constexpr double lo = std::minstd_rand::min(), hi = std::minstd_rand::max();
  return static_cast<float>((rng() - lo) / (hi - lo) * 2.0 - 1.0);
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

ParticleSystem::ParticleSystem(std::string_view file) : file_(file) {
  if (!exists()) return;  // no engine: an inert, unregistered system
  Engine& e = get();
  config_ = cachedConfig(e.textures().pathOf(file));
  e.addParticles(this);
  registered_ = true;
}

ParticleSystem::~ParticleSystem() {
  if (registered_ && exists()) get().removeParticles(this);
}

void ParticleSystem::restart() {
  emitting_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
}

void ParticleSystem::stop() {
  emitting_ = false;
  emitCounter_ = 0;
}

void ParticleSystem::update(double dt, bool simulate) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  const bool live = simulate && config_;
  if (emitting_) {
    elapsed_ += dt;
    if (live) {
      const auto room = static_cast<std::size_t>(config_->maxParticles) - particles_.size();
      std::size_t births = room;  // no lifespan: keep the system full
      if (config_->lifespan > 0) {
        emitCounter_ += dt * config_->maxParticles / config_->lifespan;
        emitCounter_ = std::min(emitCounter_, static_cast<double>(config_->maxParticles));
        births = std::min(room, static_cast<std::size_t>(emitCounter_));
        emitCounter_ -= static_cast<double>(births);
      }
      if (births > 0 && particles_.capacity() == 0) particles_.reserve(config_->maxParticles);
      for (std::size_t i = 0; i < births; ++i) emitOne();
    }
    if (config_ && config_->duration >= 0 && elapsed_ + kClockTolerance >= config_->duration) {
      stop();
    }
  }
  if (live) {
    stepParticles(static_cast<float>(dt));
  } else if (!particles_.empty()) {
    particles_.clear();
  }
}

void ParticleSystem::emitOne() {
  const ParticleConfig& c = *config_;
  Particle p;
  p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * spread(rng_));
  // Rates of change spread the difference over the whole life; a particle without life dies at
  // its first step, so its rates stay 0.
  const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

  p.start = {0, 0};
  p.pos = {c.sourceVarianceX * spread(rng_), c.sourceVarianceY * spread(rng_)};

  const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * spread(rng_));
  float finishSize = startSize;  // -1: keep the start size
  if (c.finishSize != -1) {
    finishSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * spread(rng_));
  }
  p.size = startSize;
  p.deltaSize = (finishSize - startSize) * perSecond;

  const float startColor[4] = {
      clamp01(c.startColor.r + c.startColorVariance.r * spread(rng_)),
      clamp01(c.startColor.g + c.startColorVariance.g * spread(rng_)),
      clamp01(c.startColor.b + c.startColorVariance.b * spread(rng_)),
      clamp01(c.startColor.a + c.startColorVariance.a * spread(rng_)),
  };
  const float finishColor[4] = {
      clamp01(c.finishColor.r + c.finishColorVariance.r * spread(rng_)),
      clamp01(c.finishColor.g + c.finishColorVariance.g * spread(rng_)),
      clamp01(c.finishColor.b + c.finishColorVariance.b * spread(rng_)),
      clamp01(c.finishColor.a + c.finishColorVariance.a * spread(rng_)),
  };
  for (int i = 0; i < 4; ++i) {
    p.color[i] = startColor[i];
    p.deltaColor[i] = (finishColor[i] - startColor[i]) * perSecond;
  }

  const float startRotation = c.rotationStart + c.rotationStartVariance * spread(rng_);
  const float endRotation = c.rotationEnd + c.rotationEndVariance * spread(rng_);
  p.rotation = startRotation;
  p.deltaRotation = (endRotation - startRotation) * perSecond;

  const float direction = (c.angle + c.angleVariance * spread(rng_)) * kDegreesToRadians;
  if (c.emitterType == 1) {
    const float startRadius = c.maxRadius + c.maxRadiusVariance * spread(rng_);
    const float endRadius = c.minRadius + c.minRadiusVariance * spread(rng_);
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) * perSecond;
    p.angle = direction;
    p.degreesPerSecond =
        (c.rotatePerSecond + c.rotatePerSecondVariance * spread(rng_)) * kDegreesToRadians;
    p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
  } else {
    const float speed = c.speed + c.speedVariance * spread(rng_);
    p.dir = {std::cos(direction) * speed, std::sin(direction) * speed};
    p.radialAccel = c.radialAccel + c.radialAccelVariance * spread(rng_);
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * spread(rng_);
  }
  particles_.push_back(p);
}

void ParticleSystem::stepParticles(float dt) {
  const ParticleConfig& c = *config_;
  const Vec2 gravity{c.gravityX, c.gravityY};
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // Order among live particles carries no meaning; fill the gap with the last one.
      if (i + 1 != particles_.size()) p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (c.emitterType == 1) {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    } else {
      const Vec2 offset = p.pos - p.start;
      const float length = std::hypot(offset.x, offset.y);
      const Vec2 radial = length > 0 ? offset * (1.0f / length) : Vec2{};
      const Vec2 tangential{-radial.y, radial.x};
      const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
      p.dir = p.dir + accel * dt;
      p.pos = p.pos + p.dir * dt;
    }
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    for (int k = 0; k < 4; ++k) p.color[k] = clamp01(p.color[k] + p.deltaColor[k] * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
}

}  // namespace engine
