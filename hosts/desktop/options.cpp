/*
 * Turns the command line into Options and works out the defaults that depend on the machine: the
 * asset folder, the data folder and the window size. parseOptions() describes the options as
 * tables and leaves the walk over the arguments to host::readCommandLine. The folder and size
 * helpers only compute values; they create nothing and read no environment, so the caller passes
 * in what they need.
 */
#include "hosts/desktop/options.h"

#include <algorithm>
#include <charconv>

#include "hosts/common/command_line.h"

namespace desktop {
namespace {

constexpr int kMinSide = 64;     // pixels; smaller windows cannot be used
constexpr int kMaxSide = 16384;  // pixels; larger than any screen
constexpr const char* kAppFolder = "minichores";
constexpr float kScreenShare = 0.85f;  // of the usable screen height
constexpr int kDesignWidth = 640, kDesignHeight = 1096;
// Keeps the design's shape: 480 * 1096 / 640 = 822.
constexpr int kFallbackWidth = 480, kFallbackHeight = 822;  // when the screen size is unknown

// "WxH" with both sides in range.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](const char* from, const char* to, int& out) {
    // from_chars stops at the first character that is no digit, so the r.ptr test refuses
    // "640x1096px"; an empty side, as in "640x", fails as well. A minus sign parses but falls
    // below kMinSide.
    auto r = std::from_chars(from, to, out);
    return from != to && r.ec == std::errc() && r.ptr == to && out >= kMinSide && out <= kMaxSide;
  };
  const char* begin = text.data();
  return number(begin, begin + x, w) && number(begin + x + 1, begin + text.size(), h);
}

}  // namespace

std::string defaultAssetFolder() {
#ifdef MINICHORES_DESKTOP_ASSETS
  // Fixed when the program is built; the fallback below is relative, so it depends on the working
  // directory.
  return MINICHORES_DESKTOP_ASSETS;
#else
  return "assets";
#endif
}

// The rows point into out and are filled in as arguments are read, so after a false return out may
// be partly changed and should not be used.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  const host::FlagRow flags[] = {
      {"--help", &out.help},           {"-h", &out.help},
      {"--version", &out.version},     {"--fullscreen", &out.fullscreen},
      {"--no-gate", &out.gate, false}, {"--simulate-ads", &out.simulateAds},
  };
  const host::ValueRow values[] = {
      host::textOption("--assets", out.assets, &out.assetsGiven),
      host::textOption("--data", out.data),
      {"--size",
       [&](const std::string& value, std::string& why) {
         if (parseSize(value, out.width, out.height)) return true;
         // The limits come from the constants parseSize() checks, so message and check cannot
         // drift apart.
         why = "--size needs WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) +
               " to " + std::to_string(kMaxSide) + ", not '" + value + "'";
         return false;
       }},
      {"--frames",
       [&](const std::string& value, std::string& why) {
         if (host::readCount(value, out.frames)) return true;
         why = "--frames needs a whole number of frames from 1, not '" + value + "'";
         return false;
       }},
      host::seedOption(out.seed, &out.seedGiven),
      host::textOption("--record", out.record),
  };
  // The window takes no script: every other argument is a mistake.
  auto unknown = [](const std::string& arg, std::string& why) {
    why = "unknown option '" + arg + "'";
    return false;
  };
  return host::readCommandLine(args, {flags, values, unknown, true}, error);
}

// Written by hand, apart from the tables in parseOptions(): a new option needs its line here as
// well.
std::string usageText() {
  return "usage: minichores [options]\n"
         "  --assets DIR    folder of pictures, sounds, particle files and fonts\n"
         "                  (default: the drawn pack built with the project, build/assets;\n"
         "                  its CREDITS file names the sources of its art, sounds and fonts)\n"
         "  --data DIR      folder of the settings store (default: $XDG_DATA_HOME/minichores,\n"
         "                  or ~/.local/share/minichores)\n"
         "  --size WxH      window size in pixels (default: fitted to the screen, portrait)\n"
         "  --fullscreen    fill the whole screen\n"
         "  --no-gate       open addresses at once, without the grown-ups' gate (testing)\n"
         "  --seed N        seed of the game's random sequence (default: a new one each run)\n"
         "  --record FILE   write the session as a script for minichores-sim to replay\n"
         "  --frames N      end after N frames have been shown (for timing the start)\n"
         "  --simulate-ads  answer the game's ad requests with simulated ads (default: no ads\n"
         "                  network, as on a device without one)\n"
         "  --version       print the version\n"
         "  --help          show this text\n"
         "Mouse or touch plays; Escape, Backspace or the Back key is the game's Back key.\n";
}

void fittedWindowSize(int screenWidth, int screenHeight, int& width, int& height) {
  if (screenWidth <= 0 || screenHeight <= 0) {
    width = kFallbackWidth, height = kFallbackHeight;
    return;
  }
  // On a 1920 x 1080 screen the height is 918 and the width 918 * 640 / 1096 = 536. Multiplying
  // first matters, as 640 / 1096 is 0 in whole numbers. The floor of 1 keeps a tiny screen from
  // giving a side of 0.
  height = std::max(1, int(float(screenHeight) * kScreenShare));
  width = std::max(1, height * kDesignWidth / kDesignHeight);
  // On a 400 x 1000 screen the height of 850 would need a width of 496, so the width becomes 340
  // and the height 340 * 1096 / 640 = 582.
  if (width > screenWidth) {  // a landscape-narrow screen: fit the width instead
    width = std::max(1, int(float(screenWidth) * kScreenShare));
    height = std::max(1, width * kDesignHeight / kDesignWidth);
  }
}

std::string defaultDataFolder(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + kAppFolder;
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + kAppFolder;
  // Empty tells the caller that no folder could be found; main() then stops with an error before
  // opening the store.
  return {};
}

}  // namespace desktop
