/*
 * Ties the parts of the engine into one frame and makes the living Engine reachable through get().
 * Hosts queue input at any time, and frame() delivers it, then steps actions, particles and
 * scheduled functions, and applies scene changes last, so the earlier stages all see the same
 * scene stack. Services and particle systems are held as plain pointers, with owned defaults
 * filling the services a host leaves out.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/particles.h"

namespace engine {

namespace {

// Set at the end of construction and cleared after the scenes are destroyed, so get() aborts
// outside that span.
Engine* current = nullptr;

class SilentAudio final : public Audio {
 public:
  // Ids count up from 1, so callers still get a distinct id for each effect.
  int playEffect(std::string_view, bool, float, float, float) override { return ++lastId_; }
  void stopAllEffects() override {}
  void setEffectsVolume(float) override {}
  void playMusic(std::string_view, bool) override {}
  void stopMusic() override {}
  void setMusicVolume(float) override {}

 private:
  int lastId_ = 0;
};

class SilentAds final : public Ads {
 public:
  void cache(std::string_view) override {}
  bool isAvailable(std::string_view) override { return false; }
  void show(std::string_view) override {}
};

class SilentUrls final : public UrlOpener {
 public:
  void open(std::string_view) override {}
};

}  // namespace

Engine& get() {
  if (!current) {
    std::fputs("engine: used before an Engine was created\n", stderr);
    std::abort();
  }
  return *current;
}

bool exists() {
  return current != nullptr;
}

// After this no service pointer is null, which lets the accessors dereference without a check.
// Defaults are owned by the engine; services passed in are not, and must outlive it.
Engine::Engine(Services services, std::string assetRoot)
    : services_(services), textures_(std::move(assetRoot)) {
  if (!services_.audio) services_.audio = (silentAudio_ = std::make_unique<SilentAudio>()).get();
  if (!services_.ads) services_.ads = (silentAds_ = std::make_unique<SilentAds>()).get();
  if (!services_.urls) services_.urls = (silentUrls_ = std::make_unique<SilentUrls>()).get();
  if (!services_.text) services_.text = (defaultText_ = std::make_unique<TextMeasurer>()).get();
  if (!services_.settings) {
    memoryStore_ = std::make_unique<SettingsStore>();
    memoryStore_->openInMemory();
    services_.settings = memoryStore_.get();
  }
  if (!services_.observer)
    services_.observer = (silentObserver_ = std::make_unique<EngineObserver>()).get();
  director_.setObserver(services_.observer);
  current = this;
}

Engine::~Engine() {
  // Scenes go while current is still set and the other members are alive, because their teardown
  // may call back into the engine.
  director_.clear();
  current = nullptr;
}

void Engine::frame(double dt) {
  if (!loopRunning_ || director_.hasEnded()) return;
  ++frames_;
  // 0. Settings writes the disk could not take yet: one try a frame, so a frame waits once.
  if (services_.settings->hasPending()) services_.settings->retryPending();
  // 1. Input collected since the last frame.
  if (!queue_.empty()) {
    // Input queued by a handler lands in the emptied queue_ and waits for the next frame instead
    // of extending this loop.
    dispatching_.swap(queue_);
    for (const Queued& q : dispatching_) dispatch(q);
    dispatching_.clear();
  }
  // 2. Actions, then the particles' emission clocks.
  actions_.step(dt);
  steppingParticles_ = true;
  // Indexed, with the size read each time, because an update may add systems and reallocate the
  // list.
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem* p = particles_[i];
    if (p && p->active()) p->update(dt, simulateParticles_);
  }
  steppingParticles_ = false;
  // 3. Scheduled functions.
  scheduler_.step(dt);
  // 4. Scene changes.
  director_.applyPending();
  if (particlesDirty_) {
    particles_.erase(std::remove(particles_.begin(), particles_.end(), nullptr), particles_.end());
    particlesDirty_ = false;
  }
}

// Once stopped, frame() returns at once, so the pending settings writes get their try here.
void Engine::stopLoop() {
  if (!loopRunning_) return;
  settings().retryPending();  // the process may not come back from the background
  loopRunning_ = false;
  observer().loopChanged(false);
}

void Engine::startLoop() {
  if (loopRunning_) return;
  settings().retryPending();
  loopRunning_ = true;
  observer().loopChanged(true);
}

// Events are also accepted while the loop is stopped; they wait for the next frame that runs.
void Engine::touchBegan(int id, Vec2 at) {
  queue_.push_back({Phase::Began, id, at});
}
void Engine::touchMoved(int id, Vec2 at) {
  queue_.push_back({Phase::Moved, id, at});
}
void Engine::touchEnded(int id, Vec2 at) {
  queue_.push_back({Phase::Ended, id, at});
}
void Engine::keyReleased(int code) {
  // The key code travels in the id field.
  queue_.push_back({Phase::Key, code, {}});
}

// Touch positions are updated even when no scene takes input, as during a fade, so previous is
// right for the next delivered move.
void Engine::dispatch(const Queued& q) {
  Scene* running = director_.runningScene();
  if (q.phase == Phase::Key) {
    input_.keyReleased(running, q.id);
    return;
  }
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == q.id; });
  if (q.phase == Phase::Began) {
    if (it != touches_.end()) touches_.erase(it);  // a lost end: start over
    touches_.push_back({q.id, q.at, q.at, q.at});
    input_.touchBegan(running, touches_.back());
    return;
  }
  if (it == touches_.end()) return;  // move or end without a begin
  it->previous = it->location;
  it->location = q.at;
  // Copied because the end case erases the element before the handler gets the touch.
  Touch t = *it;
  if (q.phase == Phase::Moved) {
    input_.touchMoved(running, t);
  } else {
    touches_.erase(it);
    input_.touchEnded(running, t);
  }
}

// The pointer is not owned: a system must be removed before it is destroyed.
void Engine::addParticles(ParticleSystem* p) {
  particles_.push_back(p);
}

void Engine::removeParticles(ParticleSystem* p) {
  auto it = std::find(particles_.begin(), particles_.end(), p);
  if (it == particles_.end()) return;
  // While the list is being walked the slot is only cleared; the frame tidies it afterwards.
  if (steppingParticles_) {
    *it = nullptr;
    particlesDirty_ = true;
  } else {
    particles_.erase(it);
  }
}

}  // namespace engine
