// Random play: `minichores-sim --monkey SEED [--events N]` sends random taps, drags, rubs, Back
// keys and background/foreground pairs to every scene from a seed, checks the game after every
// event, and measures the memory the process holds as play goes on.
#pragma once

#include <ostream>
#include <string>

#include "engine/director.h"
#include "hosts/sim/options.h"

namespace sim {

// Exit status of a monkey run whose checks failed (a bad command line is still kExitBadInput).
inline constexpr int kExitCheckFailed = 5;

// Deepest legitimate scene stack: a mini-game, its pushed sub-scene and the video layer.
inline constexpr std::size_t kMaxStackDepth = 3;
// The process may hold at most this much more memory after the late measurement than after the
// early one.
inline constexpr long kMemoryEarlyEvent = 1000;
inline constexpr long kMemoryLateEvent = 100000;
inline constexpr double kMemoryGrowthLimitMb = 5.0;

// Plays options.monkeyEvents random events from options.monkeySeed (which also seeds the game's
// generator) with "HighestLevel" 5 set first, so every mini-game can be reached. The trace goes
// to options.trace when given and nowhere otherwise. Prints a summary to out; a failed check names
// the seed, the event and the command line that replays it on err. program is the name the
// replay line starts with.
int runMonkey(const Options& options, const std::string& program, std::ostream& out,
              std::ostream& err);

// The scene checks made after every event: at most kMaxStackDepth scenes, a running scene
// unless a fade is under way, no fade past its length. Empty when they hold, else what failed.
std::string checkScenes(const engine::Director& director);

// Resident memory of this process in bytes (/proc/self/statm); 0 when it cannot be read.
long residentBytes();

}  // namespace sim
