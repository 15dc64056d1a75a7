// Gives the headless host its screenshot command: linked into minichores-sim when the renderer is
// built, it registers the software renderer before main runs.
#include "hosts/desktop/screenshot.h"
#include "hosts/sim/host.h"

namespace {

const bool registered = [] {
  sim::setScreenshotter([](engine::Engine& engine, const std::string& path, std::string& error) {
    return desktop::renderToPng(engine, path, error);
  });
  return true;
}();

}  // namespace
