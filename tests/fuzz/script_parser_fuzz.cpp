// libFuzzer target: any line handed to the scenario-script parser must parse or give an error,
// never crash, and a parsed command must hold values the host can safely run.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hosts/sim/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // Lines one at a time, as the host reads them.
  while (!input.empty()) {
    std::size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    sim::Command command;
    std::string error;
    if (!sim::parseLine(line, command, error)) {
      if (error.empty()) std::abort();  // a refusal always says why
      continue;
    }
    if (command.frames < 0 || command.frames > sim::kMaxFrames) std::abort();
  }
  return 0;
}
