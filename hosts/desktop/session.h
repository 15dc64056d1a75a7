// One play of the game in the window, from the library's start hook to its end: the platform
// services, the grown-ups' gate, the recording and the frame loop put together.
#pragma once

#include <functional>

namespace engine {
class Engine;
class SettingsStore;
struct Services;
}  // namespace engine

namespace desktop {

struct Options;
class HostLoop;

// Ways in for tests: look at or wrap the services before the engine is made, see the loop
// before it runs, see the engine as the last frame left it.
struct SessionHooks {
  std::function<void(engine::Services&)> services;
  std::function<void(HostLoop&)> loop;
  std::function<void(engine::Engine&)> ended;
};

// Plays until the game ends or the window closes; SDL's video must be up. Returns the exit
// status (kExitOk, or kExitFailure with the reason on standard error).
int playSession(const Options& options, engine::SettingsStore& store,
                const SessionHooks& hooks = {});

}  // namespace desktop
