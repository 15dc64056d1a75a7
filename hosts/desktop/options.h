// The desktop host's command line.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// Exit statuses of the window host.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;   // the store, the window or the game's launch failed
inline constexpr int kExitBadUsage = 2;  // bad command line

// Where the placeholder pack built with the project lives.
std::string defaultAssetFolder();

struct Options {
  std::string assets = defaultAssetFolder();
  bool assetsGiven = false;   // --assets was on the command line (a missing folder is an error)
  std::string data;           // settings store folder; empty: the user's data folder
  int width = 0, height = 0;  // window size in pixels; 0: fitted to the screen
  bool fullscreen = false;
  bool gate = true;        // the grown-ups' gate before an address opens
  unsigned seed = 0;       // of the game's random sequence
  bool seedGiven = false;  // else a seed of its own, written into a recording
  std::string record;      // file for a replayable script of the session; empty: none
  long frames = 0;  // --frames: end after this many frames shown (start-up timing); 0: play on
  bool simulateAds = false;  // simulated interstitials and videos instead of "not available"
  bool help = false;
  bool version = false;
};

// Parses arguments (without the program name). False with error set on a bad command line.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// The usage text for --help and bad command lines.
std::string usageText();

// The window size without --size: portrait 640 x 1096 scaled to 85% of the usable screen height
// (or width, on a screen too narrow for that).
void fittedWindowSize(int screenWidth, int screenHeight, int& width, int& height);

// The user's folder for the settings store: $XDG_DATA_HOME/minichores when that is an absolute
// path, else HOME/.local/share/minichores; empty when neither is known.
std::string defaultDataFolder(const char* xdgDataHome, const char* home);

}  // namespace desktop
