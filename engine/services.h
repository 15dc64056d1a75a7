// Interfaces the platform supplies: audio output, ads, opening addresses, text measuring, and an
// observer that hears every request the game makes of the engine (the headless host traces it).
#pragma once

#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual int playEffect(std::string_view file, bool loop = false, float pitch = 1.0f,
                         float pan = 0.0f, float gain = 1.0f) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;  // kept as given; clamped at the output
  virtual void playMusic(std::string_view file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
};

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void cache(std::string_view placement) = 0;
  virtual bool isAvailable(std::string_view placement) = 0;
  virtual void show(std::string_view placement) = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(std::string_view address) = 0;
};

// Measures text for labels; the default is an approximation good enough without a renderer.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual Size measure(std::string_view text, std::string_view font, float pointSize);
};

// Hears the game's requests. Every hook has an empty default.
class EngineObserver {
 public:
  virtual ~EngineObserver() = default;
  // op: "run", "replace", "push", "pop"; scene: class name of the layer that will be on top.
  virtual void sceneRequested(std::string_view op, std::string_view scene, double fade) {
    (void)op, (void)scene, (void)fade;
  }
  virtual void sceneEntered(std::string_view scene) { (void)scene; }
  virtual void loopChanged(bool running) { (void)running; }
  virtual void ended(int code) { (void)code; }
  virtual void message(std::string_view text) { (void)text; }
};

}  // namespace engine
