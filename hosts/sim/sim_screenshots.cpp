// Gives the headless host its screenshot command and the window's label measure: linked into
// minichores-sim, it registers the host's rasterizer and fonts before main runs. One set of
// canvas, pictures and texts serves every shot.
#include "hosts/common/fonts.h"
#include "hosts/common/screenshots.h"
#include "hosts/sim/host.h"

namespace {

const bool registered = [] {
  sim::setScreenshotter([](engine::Engine& engine, const std::string& path, std::string& error) {
    static host::Screenshots shots;  // made by the first shot: plays without shots pay nothing
    return shots.writePng(engine, path, error);
  });
  sim::setFontMeasurerMaker(host::makeFontMeasurer);
  return true;
}();

}  // namespace
