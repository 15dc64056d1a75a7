#include "hosts/sim/options.h"

#include <charconv>

namespace sim {

namespace {

// Options that take a value, and where each one goes.
struct ValueOption {
  const char* name;
  std::string Options::*field;
};
constexpr ValueOption kValueOptions[] = {
    {"--data", &Options::data},       {"--assets", &Options::assets}, {"--trace", &Options::trace},
    {"--screens", &Options::screens}, {"--expect", &Options::expect},
};

bool parseSeed(const std::string& text, unsigned& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

}  // namespace

std::string defaultAssetRoot() {
#ifdef MINICHORES_SIM_ASSETS
  return MINICHORES_SIM_ASSETS;
#else
  return "assets";
#endif
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  bool haveScript = false, eventsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out.help = true;
      continue;
    }
    if (arg == "--like-window") {
      out.likeWindow = true;
      continue;
    }
    if (arg == "--version") {
      out.version = true;
      continue;
    }
    std::string name = arg, value;
    bool inlineValue = false;
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        inlineValue = true;
      }
    }
    auto takeValue = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (name == "--seed") {
      if (!takeValue()) return false;
      if (!parseSeed(value, out.seed)) {
        error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
        return false;
      }
      continue;
    }
    if (name == "--monkey") {
      if (!takeValue()) return false;
      if (!parseSeed(value, out.monkeySeed)) {
        error = "--monkey needs a seed from 0 to 4294967295, not '" + value + "'";
        return false;
      }
      out.monkey = true;
      continue;
    }
    if (name == "--events") {
      if (!takeValue()) return false;
      long n = 0;
      const char* end = value.data() + value.size();
      auto r = std::from_chars(value.data(), end, n);
      if (value.empty() || r.ec != std::errc() || r.ptr != end || n < 1) {
        error = "--events needs a whole number of at least 1, not '" + value + "'";
        return false;
      }
      out.monkeyEvents = n;
      eventsGiven = true;
      continue;
    }
    const ValueOption* option = nullptr;
    for (const auto& o : kValueOptions)
      if (name == o.name) option = &o;
    if (option) {
      if (!takeValue()) return false;
      if (value.empty()) {
        error = name + " needs a non-empty value";
        return false;
      }
      out.*(option->field) = value;
      if (option->field == &Options::assets) out.assetsGiven = true;
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    }
    if (haveScript) {
      error = "only one script may be given (got '" + out.script + "' and '" + arg + "')";
      return false;
    }
    out.script = arg;
    haveScript = true;
  }
  if (eventsGiven && !out.monkey) {
    error = "--events goes with --monkey SEED";
    return false;
  }
  if (out.monkey && haveScript) {
    error = "--monkey plays random events; it takes no script";
    return false;
  }
  return true;
}

std::string usageText() {
  return "usage: minichores-sim [options] [SCRIPT]\n"
         "  SCRIPT          scenario file; '-' or none reads standard input\n"
         "  --data DIR      settings store folder (default: a temporary folder)\n"
         "  --assets DIR    asset folder (default: the drawn pack)\n"
         "  --trace FILE    write the trace to FILE (default: standard output)\n"
         "  --seed N        seed of the pseudo-random generator (default 1)\n"
         "  --screens DIR   folder for screenshot files (default: screens)\n"
         "  --like-window   play as the desktop window does: particles from launch, labels sized\n"
         "                  by their fonts (a recorded session then replays to the same pictures)\n"
         "  --expect FILE   check the trace against an expectation file (exit 4 if unmet)\n"
         "  --monkey SEED   random play from SEED with checks after every event (exit 5 on a\n"
         "                  failed check); the trace is off unless --trace is given\n"
         "  --events N      events of a monkey run (default 200000)\n"
         "  --version       print the version\n"
         "  --help          show this text\n";
}

std::string scriptDisplayName(const Options& options) {
  return options.script == "-" ? "<stdin>" : options.script;
}

}  // namespace sim
