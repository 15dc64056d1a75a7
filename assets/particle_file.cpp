/*
 * Turns one particle row into the text of an XML property list. The row's style picks one of five
 * constant motions, its colour supplies the red, green and blue channels, and its name without the
 * extension becomes the configuration name. particlePlist hands these values key by key to a
 * writer that appends them to one string and adds the XML frame at the end. No file is touched
 * here and no state outlives a call.
 */
#include "assets/particle_file.h"

#include <cstdio>
#include <utility>

namespace placeholder {
namespace {

// Motion of one style, in the editor's units: seconds, points, points per second, degrees
// (90 is up). The start colour is the manifest colour; it fades out towards the finish.
struct Motion {
  // The constants below fill these fields by position, so a field added, removed or moved here
  // needs the same change in every one of them. A value left off the end of a list would silently
  // become zero.
  int maxParticles;
  float duration;  // -1 emits until stopped
  float lifespan, lifespanVariance;
  float speed, speedVariance;
  float angle, angleVariance;
  float gravityX, gravityY;
  float sourceVarianceX, sourceVarianceY;
  float radialAcceleration, tangentialAcceleration;
  float startSize, startSizeVariance, finishSize;
  float rotationEnd, rotationEndVariance;
  float startAlpha, finishAlpha;
  float colourVariance;  // of each start channel
};

// clang-format off
constexpr Motion kSparkle{80,  0.6f, 0.7f, 0.3f, 180, 80,  90, 180,   0, -150,  10,  10, -40,  0, 28, 10,  4,
                          180, 90, 1.0f, 0.0f, 0.1f};
// An angle of 90 with a variance of 180 covers the full circle, and speeds run from 160 to 280
// before gravity pulls the particles down.
constexpr Motion kBurst  {50,  0.4f, 0.6f, 0.2f, 220, 60,  90, 180,   0, -400,   6,   6,   0,  0, 24,  8,  6,
                          0,   0,  1.0f, 0.0f, 0.05f};
// Particles start up to 200 points to either side of the source, and the finish alpha of 0.2 means
// they are still faintly visible when their life ends.
constexpr Motion kFinal  {300, 1.5f, 2.0f, 0.5f, 420, 120, 90,  60,   0, -500, 200,  20,   0, 30, 30, 12, 18,
                          360, 180, 1.0f, 0.2f, 0.5f};
// With no gravity and low speed the particles stay near the source, and the duration of -1 keeps
// them coming until the emitter is stopped.
constexpr Motion kTouch  {60, -1.0f, 0.4f, 0.15f, 40, 20,  90, 180,   0,    0,   6,   6,   0,  0, 26,  6,  2,
                          0,   0,  0.9f, 0.0f, 0.1f};
// Directions lie between 205 and 245 degrees, slanting downwards, and this is the one style whose
// particles grow, from 20 to 40.
constexpr Motion kSpray  {120, 0.6f, 0.5f, 0.1f, 160, 40, 225,  20,   0, -100,   4,   4,   0,  0, 20,  6, 40,
                          0,   0,  0.8f, 0.0f, 0.05f};
// clang-format on

const Motion& motionOf(ParticleStyle style) {
  switch (style) {
    case ParticleStyle::kSparkle:
      return kSparkle;
    case ParticleStyle::kBurst:
      return kBurst;
    case ParticleStyle::kFinal:
      return kFinal;
    case ParticleStyle::kTouch:
      return kTouch;
    case ParticleStyle::kSpray:
      return kSpray;
  }
  // Reached only by a value that matches no enumerator; the switch has no default, so compilers
  // can warn when a new style lacks a case.
  return kSparkle;
}

// Additive blending over the scene (source alpha, one), as particle editors write it.
constexpr int kBlendSource = 770;
constexpr int kBlendDestination = 1;
constexpr int kGravityEmitter = 0;

class PlistWriter {
 public:
  void real(std::string_view key, double value) {
    // Four significant digits hide the noise of widening a float to double: 0.6f is written as
    // 0.6, and 200 / 255 as 0.7843.
    char number[32];
    std::snprintf(number, sizeof number, "%.4g", value);
    entry(key, "real", number);
  }
  void integer(std::string_view key, int value) { entry(key, "integer", std::to_string(value)); }
  void string(std::string_view key, std::string_view value) { entry(key, "string", value); }
  std::string finish() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body_ + "</dict>\n</plist>\n";
  }

 private:
  // Keys and values here are plain names and numbers; nothing needs escaping.
  void entry(std::string_view key, std::string_view type, std::string_view value) {
    // A property-list dictionary pairs each key with the element right after it, so both are
    // appended in one step.
    body_ += "\t<key>" + std::string(key) + "</key>\n\t<" + std::string(type) + ">" +
             std::string(value) + "</" + std::string(type) + ">\n";
  }
  std::string body_;
};

void colour(PlistWriter& out, std::string_view prefix, float r, float g, float b, float a) {
  const std::pair<const char*, float> channels[] = {
      {"Red", r}, {"Green", g}, {"Blue", b}, {"Alpha", a}};
  // The prefix and suffix join into one key, such as startColor and Red into startColorRed.
  for (const auto& [suffix, value] : channels) out.real(std::string(prefix) + suffix, value);
}

}  // namespace

std::string particlePlist(const ParticleEntry& entry) {
  const Motion& m = motionOf(entry.style);
  const float r = entry.colour.r / 255.0f, g = entry.colour.g / 255.0f, b = entry.colour.b / 255.0f;
  PlistWriter out;
  out.string("configName", stemOf(entry.name));
  out.integer("maxParticles", m.maxParticles);
  out.real("duration", m.duration);
  out.real("particleLifespan", m.lifespan);
  out.real("particleLifespanVariance", m.lifespanVariance);
  out.integer("emitterType", kGravityEmitter);
  out.real("speed", m.speed);
  out.real("speedVariance", m.speedVariance);
  out.real("angle", m.angle);
  out.real("angleVariance", m.angleVariance);
  out.real("gravityx", m.gravityX);
  out.real("gravityy", m.gravityY);
  out.real("sourcePositionx", 0);
  out.real("sourcePositiony", 0);
  out.real("sourcePositionVariancex", m.sourceVarianceX);
  out.real("sourcePositionVariancey", m.sourceVarianceY);
  out.real("radialAcceleration", m.radialAcceleration);
  out.real("radialAccelVariance", 0);
  out.real("tangentialAcceleration", m.tangentialAcceleration);
  out.real("tangentialAccelVariance", 0);
  // The radius and per-second rotation keys belong to the format's other emitter type, so they
  // stay zero for a gravity emitter.
  out.real("maxRadius", 0);
  out.real("maxRadiusVariance", 0);
  out.real("minRadius", 0);
  out.real("minRadiusVariance", 0);
  out.real("rotatePerSecond", 0);
  out.real("rotatePerSecondVariance", 0);
  out.real("startParticleSize", m.startSize);
  out.real("startParticleSizeVariance", m.startSizeVariance);
  out.real("finishParticleSize", m.finishSize);
  out.real("finishParticleSizeVariance", 0);
  out.real("rotationStart", 0);
  out.real("rotationStartVariance", 0);
  out.real("rotationEnd", m.rotationEnd);
  out.real("rotationEndVariance", m.rotationEndVariance);
  // Start and finish share the same red, green and blue, so only alpha changes over a particle's
  // life; with additive blending, an alpha of 0 adds nothing to the scene.
  colour(out, "startColor", r, g, b, m.startAlpha);
  colour(out, "startColorVariance", m.colourVariance, m.colourVariance, m.colourVariance, 0);
  colour(out, "finishColor", r, g, b, m.finishAlpha);
  colour(out, "finishColorVariance", 0, 0, 0, 0);
  out.integer("blendFuncSource", kBlendSource);
  out.integer("blendFuncDestination", kBlendDestination);
  out.string("textureFileName", kParticleTexture);
  return out.finish();
}

}  // namespace placeholder
