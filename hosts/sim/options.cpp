/*
 * Turns the argument list into an Options and supplies the default asset folder, the help text and
 * the script's name for messages. parseOptions hands host::readCommandLine a table of flags, a
 * table of valued options and a handler for the script, then checks the combinations no single row
 * can judge. The rows write straight into the caller's Options, so a failed parse can leave it
 * partly filled.
 */
#include "hosts/sim/options.h"

#include "hosts/common/command_line.h"

namespace sim {

// MINICHORES_SIM_ASSETS is set at build time and must expand to a string; the fallback is
// relative, so it depends on the working directory.
std::string defaultAssetRoot() {
#ifdef MINICHORES_SIM_ASSETS
  return MINICHORES_SIM_ASSETS;
#else
  return "assets";
#endif
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  // Options cannot tell a typed "-" or 200000 from its defaults, so these record what was actually
  // given.
  bool haveScript = false, eventsGiven = false;
  const host::FlagRow flags[] = {
      {"--help", &out.help},
      {"-h", &out.help},
      {"--like-window", &out.likeWindow},
      {"--version", &out.version},
  };
  const host::ValueRow values[] = {
      host::seedOption(out.seed),
      {"--monkey",
       [&](const std::string& value, std::string& why) {
         if (!host::readSeed(value, out.monkeySeed)) {
           why = "--monkey needs a seed from 0 to 4294967295, not '" + value + "'";
           return false;
         }
         // Seed 0 is valid and also the default, so the mode needs its own flag.
         out.monkey = true;
         return true;
       }},
      {"--events",
       [&](const std::string& value, std::string& why) {
         if (!host::readCount(value, out.monkeyEvents)) {
           why = "--events needs a whole number of at least 1, not '" + value + "'";
           return false;
         }
         eventsGiven = true;
         return true;
       }},
      host::textOption("--data", out.data),
      host::textOption("--assets", out.assets, &out.assetsGiven),
      host::textOption("--trace", out.trace),
      host::textOption("--screens", out.screens),
      host::textOption("--expect", out.expect),
  };
  // The one script, or an option this host does not know ("-" alone is standard input).
  auto script = [&](const std::string& arg, std::string& why) {
    // The size test lets "-" through and keeps arg[0] off an empty argument; "-x" is refused.
    if (arg.size() > 1 && arg[0] == '-') {
      why = "unknown option " + arg;
      return false;
    }
    if (haveScript) {
      why = "only one script may be given (got '" + out.script + "' and '" + arg + "')";
      return false;
    }
    out.script = arg;
    haveScript = true;
    return true;
  };
  if (!host::readCommandLine(args, {flags, values, script}, error)) return false;
  // Checked after the whole line is read, so "--events 500 --monkey 7" works in either order.
  if (eventsGiven && !out.monkey) {
    error = "--events goes with --monkey SEED";
    return false;
  }
  // Testing haveScript also refuses an explicit "-".
  if (out.monkey && haveScript) {
    error = "--monkey plays random events; it takes no script";
    return false;
  }
  return true;
}

// The defaults quoted here (1, screens, 200000) repeat the initialisers in Options; change both
// together.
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
