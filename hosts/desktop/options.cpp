#include "hosts/desktop/options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace desktop {
namespace {

constexpr int kMinSide = 64;     // pixels; smaller windows cannot be used
constexpr int kMaxSide = 16384;  // pixels; larger than any screen
constexpr const char* kAppFolder = "minichores";
constexpr float kScreenShare = 0.85f;  // of the usable screen height
constexpr int kDesignWidth = 640, kDesignHeight = 1096;
constexpr int kFallbackWidth = 480, kFallbackHeight = 822;  // when the screen size is unknown

// "WxH" with both sides in range.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](const char* from, const char* to, int& out) {
    auto r = std::from_chars(from, to, out);
    return from != to && r.ec == std::errc() && r.ptr == to && out >= kMinSide && out <= kMaxSide;
  };
  const char* begin = text.data();
  return number(begin, begin + x, w) && number(begin + x + 1, begin + text.size(), h);
}

bool parseSeed(const std::string& text, unsigned& seed) {
  std::uint32_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  seed = v;
  return true;
}

}  // namespace

std::string defaultAssetFolder() {
#ifdef MINICHORES_DESKTOP_ASSETS
  return MINICHORES_DESKTOP_ASSETS;
#else
  return "assets";
#endif
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out.help = true;
      continue;
    }
    if (arg == "--version") {
      out.version = true;
      continue;
    }
    if (arg == "--fullscreen") {
      out.fullscreen = true;
      continue;
    }
    if (arg == "--no-gate") {
      out.gate = false;
      continue;
    }
    if (arg == "--simulate-ads") {
      out.simulateAds = true;
      continue;
    }
    std::string name = arg, value;
    bool inlineValue = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    if (name != "--assets" && name != "--data" && name != "--size" && name != "--frames" &&
        name != "--seed" && name != "--record") {
      error = "unknown option '" + arg + "'";
      return false;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      value = args[++i];
    }
    if (value.empty()) {
      error = name + " needs a value";
      return false;
    }
    if (name == "--assets") {
      out.assets = value;
      out.assetsGiven = true;
    } else if (name == "--data") {
      out.data = value;
    } else if (name == "--record") {
      out.record = value;
    } else if (name == "--seed") {
      if (!parseSeed(value, out.seed)) {
        error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
        return false;
      }
      out.seedGiven = true;
    } else if (name == "--frames") {
      const char* end = value.data() + value.size();
      const auto [ptr, ec] = std::from_chars(value.data(), end, out.frames);
      if (ec != std::errc() || ptr != end || out.frames < 1) {
        error = "--frames needs a whole number of frames from 1, not '" + value + "'";
        return false;
      }
    } else if (!parseSize(value, out.width, out.height)) {
      error = "--size needs WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) +
              " to " + std::to_string(kMaxSide) + ", not '" + value + "'";
      return false;
    }
  }
  return true;
}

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
  height = std::max(1, int(float(screenHeight) * kScreenShare));
  width = std::max(1, height * kDesignWidth / kDesignHeight);
  if (width > screenWidth) {  // a landscape-narrow screen: fit the width instead
    width = std::max(1, int(float(screenWidth) * kScreenShare));
    height = std::max(1, width * kDesignHeight / kDesignWidth);
  }
}

std::string defaultDataFolder(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + kAppFolder;
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + kAppFolder;
  return {};
}

}  // namespace desktop
