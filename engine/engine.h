// The engine object a host creates: it owns the frame loop, the scene stack and the services,
// and is reachable process-wide while it lives (the game calls engine::get()).
#pragma once

#include <memory>
#include <vector>

#include "engine/action_manager.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/services.h"
#include "engine/settings_store.h"
#include "engine/texture_cache.h"
#include "engine/view.h"

namespace engine {

class ParticleSystem;

// Services a host plugs in; any left null is replaced by a silent stand-in.
struct Services {
  Audio* audio = nullptr;
  Ads* ads = nullptr;
  UrlOpener* urls = nullptr;
  TextMeasurer* text = nullptr;
  SettingsStore* settings = nullptr;
  EngineObserver* observer = nullptr;
};

class Engine {
 public:
  explicit Engine(Services services, std::string assetRoot = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- Frame loop. One frame: a retry of pending settings writes, input, actions, particles,
  // scheduled functions, scene changes.
  void frame(double dt = 1.0 / 60);
  void stopLoop();
  void startLoop();
  bool loopRunning() const { return loopRunning_; }
  long frames() const { return frames_; }  // frames stepped since creation

  // --- Input, queued now and delivered at the start of the next frame.
  void touchBegan(int id, Vec2 design);
  void touchMoved(int id, Vec2 design);
  void touchEnded(int id, Vec2 design);
  void keyReleased(int keyCode);
  bool hasQueuedInput() const { return !queue_.empty(); }

  // --- Parts.
  Director& director() { return director_; }
  ActionManager& actions() { return actions_; }
  Scheduler& scheduler() { return scheduler_; }
  InputDispatcher& input() { return input_; }
  TextureCache& textures() { return textures_; }
  View& view() { return view_; }
  Audio& audio() { return *services_.audio; }
  Ads& ads() { return *services_.ads; }
  UrlOpener& urls() { return *services_.urls; }
  TextMeasurer& text() { return *services_.text; }
  SettingsStore& settings() { return *services_.settings; }
  EngineObserver& observer() { return *services_.observer; }
  // Simulate particles (a renderer draws them); off in the headless host by default.
  void setSimulateParticles(bool on) { simulateParticles_ = on; }
  bool simulateParticles() const { return simulateParticles_; }

  // Particle systems register themselves so their emission clock runs.
  void addParticles(ParticleSystem* p);
  void removeParticles(ParticleSystem* p);

 private:
  enum class Phase { Began, Moved, Ended, Key };
  struct Queued {
    Phase phase;
    int id;
    Vec2 at;
  };
  void dispatch(const Queued& q);

  Services services_;
  std::unique_ptr<Audio> silentAudio_;
  std::unique_ptr<Ads> silentAds_;
  std::unique_ptr<UrlOpener> silentUrls_;
  std::unique_ptr<TextMeasurer> defaultText_;
  std::unique_ptr<SettingsStore> memoryStore_;
  std::unique_ptr<EngineObserver> silentObserver_;
  ActionManager actions_;
  Scheduler scheduler_;
  InputDispatcher input_;
  TextureCache textures_;
  View view_;
  std::vector<Queued> queue_, dispatching_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Touch> touches_;
  Director director_;
  long frames_ = 0;
  bool loopRunning_ = true;
  bool simulateParticles_ = false;
  bool particlesDirty_ = false;
  bool steppingParticles_ = false;
};

// The engine that is alive now. Only valid between an Engine's construction and destruction.
Engine& get();
bool exists();

}  // namespace engine
