// minichores-sim: plays a scenario script against the game library and writes the trace.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/regular_file.h"
#include "game/app/version.h"
#include "hosts/sim/host.h"
#include "hosts/sim/monkey.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  sim::Options options;
  std::string error;
  if (!sim::parseOptions(args, options, error)) {
    std::cerr << "minichores-sim: " << error << "\n" << sim::usageText();
    return sim::kExitBadInput;
  }
  if (options.help) {
    std::cout << sim::usageText();
    return sim::kExitOk;
  }
  if (options.version) {
    std::cout << "minichores-sim " << minichores_library_version() << "\n";
    return sim::kExitOk;
  }
  // Branches off before any script is opened, since the monkey makes its own events; argv[0] goes
  // into the replay command it prints on failure.
  if (options.monkey) return sim::runMonkey(options, argv[0], std::cout, std::cerr);
  std::ifstream scriptFile;
  std::istream* script = &std::cin;
  if (options.script != "-") {
    // A folder, a FIFO or a device is no script (and a FIFO would block the open).
    if (!engine::isReadableRegularFile(options.script, error)) {
      std::cerr << "minichores-sim: cannot open the script " << options.script << " (" << error
                << ")\n";
      return sim::kExitBadInput;
    }
    // The open can still fail after the check above has passed, so the stream is tested again.
    scriptFile.open(options.script);
    if (!scriptFile) {
      std::cerr << "minichores-sim: cannot open the script " << options.script << "\n";
      return sim::kExitBadInput;
    }
    script = &scriptFile;
  }
  std::ofstream traceFile;
  std::ostream* trace = &std::cout;
  // The script is opened first, so a bad script path leaves an existing trace file untouched.
  // Binary mode keeps line ends as written, and trunc drops an earlier trace.
  if (!options.trace.empty()) {
    traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      std::cerr << "minichores-sim: cannot write the trace file " << options.trace << "\n";
      return sim::kExitBadInput;
    }
    trace = &traceFile;
  }
  // Both file streams live in main, so the pointers stay valid for the whole call.
  return sim::runHost(options, *script, *trace, std::cerr);
}
