// The headless host's command line.
#pragma once

#include <string>
#include <vector>

namespace sim {

// Where the placeholder pack built with the project lives.
std::string defaultAssetRoot();

struct Options {
  std::string script = "-";  // scenario file; "-" is standard input
  std::string data;          // settings store folder; empty: a temporary one
  std::string assets = defaultAssetRoot();
  bool assetsGiven = false;  // --assets was on the command line (a missing folder is then an error)
  std::string trace;         // trace file; empty: standard output
  unsigned seed = 1;         // seed of the game's random generator
  std::string screens = "screens";  // folder for screenshot files
  std::string expect;               // expectation file to check the trace against; empty: none
  bool likeWindow = false;  // particles from launch and labels sized by their fonts, as a window
  bool help = false;
  bool version = false;
  bool monkey = false;         // --monkey SEED: random play with checks instead of a script
  unsigned monkeySeed = 0;     // seed of the random events (and of the game's) in a monkey run
  long monkeyEvents = 200000;  // --events N: how many random events a monkey run sends
};

// Parses arguments (without the program name). False with error set on a bad command line.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// The usage text for --help and bad command lines.
std::string usageText();

// Name used for the script in "FILE:LINE" messages.
std::string scriptDisplayName(const Options& options);

}  // namespace sim
