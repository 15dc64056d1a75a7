// minichores: the game in a desktop window, with speakers, the desktop's web opener behind the
// grown-ups' gate, no ads network (or a simulated one) and the settings store in the user's data
// folder.
#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/settings_store.h"
#include "engine/store_report.h"
#include "game/app/picture_names.h"
#include "game/app/version.h"
#include "hosts/common/asset_pack.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/session.h"

namespace {

using desktop::kExitBadUsage;
using desktop::kExitFailure;

int fail(const std::string& message, int status) {
  std::fprintf(stderr, "minichores: %s\n", message.c_str());
  return status;
}

std::string dataFolder(const desktop::Options& options) {
  if (!options.data.empty()) return options.data;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = getpwuid(getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  return desktop::defaultDataFolder(std::getenv("XDG_DATA_HOME"), home);
}

// Tells the user on standard error when settings writes start failing and when they landed.
class StoreReporter final : public engine::SettingsObserver {
 public:
  void settingWritten(std::string_view, engine::ValueType, std::string_view) override {}
  void writePending(std::string_view key, std::string_view error, bool first) override {
    if (first)
      std::fprintf(stderr, "minichores: %s\n", engine::pendingStartedText(key, error).c_str());
  }
  void writesLanded() override {
    std::fprintf(stderr, "minichores: %s\n", engine::pendingClearedText().c_str());
  }
};

// SDL falls back to drivers that show nothing when there is no display; the game would then run
// unseen forever. Such a driver is used only when the user asked for it by name.
bool hasDisplay(std::string& why) {
  constexpr const char* kInvisible[] = {"offscreen", "dummy", "evdev"};
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!driver || (asked && *asked)) return true;
  for (const char* name : kInvisible) {
    if (std::strcmp(driver, name) != 0) continue;
    why = std::string("no display to show the game on (SDL found only its '") + driver +
          "' video driver). To play without a window use minichores-sim, the headless host; "
          "to run this one unseen anyway, set SDL_VIDEODRIVER=" +
          driver;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  desktop::Options options;
  std::string error;
  if (!desktop::parseOptions(args, options, error)) {
    std::fprintf(stderr, "minichores: %s\n%s", error.c_str(), desktop::usageText().c_str());
    return kExitBadUsage;
  }
  if (options.help) {
    std::fputs(desktop::usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("minichores %s\n", minichores_library_version());
    return 0;
  }
  // The asset folder is checked before anything starts: a wrong folder is a bad command line,
  // not a black window.
  const asset_pack::Check pack = asset_pack::check(options.assets, pictureNames());
  asset_pack::CompletedPack completed;
  switch (pack.verdict()) {
    case asset_pack::Check::Verdict::Complete:
      break;
    case asset_pack::Check::Verdict::NotAPack:
      if (options.assetsGiven)
        return fail(asset_pack::refusal(pack, desktop::defaultAssetFolder()), kExitBadUsage);
      std::fprintf(stderr, "minichores: no asset pack at %s; pictures and sounds will be missing\n",
                   options.assets.c_str());
      break;
    case asset_pack::Check::Verdict::Incomplete: {
      for (const std::string& name : pack.missing)
        std::fprintf(stderr, "minichores: warning: %s has no %s; drawing a placeholder\n",
                     options.assets.c_str(), name.c_str());
      if (!completed.make(pack, desktop::defaultAssetFolder(), error))
        return fail(error, kExitFailure);
      options.assets = completed.folder();
      break;
    }
  }

  const std::string folder = dataFolder(options);
  if (folder.empty()) return fail("no data folder: set HOME or give --data DIR", kExitFailure);
  engine::SettingsStore store;
  switch (store.open(folder)) {
    case engine::SettingsStore::OpenResult::Opened:
      break;
    case engine::SettingsStore::OpenResult::Recovered:
      std::fprintf(stderr,
                   "minichores: the settings store was damaged; it was kept as %s and a fresh "
                   "one was started\n",
                   store.movedAsidePath().c_str());
      break;
    case engine::SettingsStore::OpenResult::Failed:
      // Never play on a stand-in store: it would be written over the user's when it comes back.
      return fail("cannot open the settings store in " + folder + ": " + store.lastError(),
                  kExitFailure);
  }

  // Touch screens send touch events only; the mouse is read as the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return fail(std::string("cannot start SDL video: ") + SDL_GetError(), kExitFailure);
  }
  if (std::string why; !hasDisplay(why)) {
    SDL_Quit();
    return fail(why, kExitFailure);
  }
  StoreReporter reporter;
  store.setObserver(&reporter);
  // The frame loop never waits long for the shell's lock: past it a write goes pending.
  store.setBusyTimeout(engine::SettingsStore::kFrameBusyMs);
  int status = desktop::playSession(options, store);
  if (std::vector<std::string> lost = engine::settleAtExit(store); !lost.empty()) {
    std::fprintf(stderr, "minichores: %s\n", engine::pendingLostText(lost).c_str());
    if (status == 0) status = kExitFailure;
  }
  store.setObserver(nullptr);
  store.close();
  SDL_Quit();
  return status;
}
