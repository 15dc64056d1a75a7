// Builds the drawn asset pack: every picture of the picture manifest drawn from its recipe at
// its listed size, the particle files, and a contact sheet of the whole pack.
//
//   gen_art --pictures manifest.tsv --recipes recipes.tsv --templates DIR --emoji DIR
//           --particles particles.tsv --out DIR [--sheet FILE]
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "assets/art_render.h"
#include "assets/contact_sheet.h"
#include "assets/load_table.h"
#include "assets/manifest.h"
#include "assets/particle_file.h"
#include "assets/recipe.h"

namespace fs = std::filesystem;
using placeholder::PictureEntry;

namespace {

// Values by flag name without the dashes. A flag that was not given reads as an empty string,
// which is how main sees that no sheet is wanted.
struct Options {
  std::map<std::string, std::string, std::less<>> values;
  const std::string& operator[](std::string_view key) const {
    static const std::string none;
    const auto found = values.find(key);
    return found == values.end() ? none : found->second;
  }
};

bool parseArgs(int argc, char** argv, Options& options) {
  static const std::vector<std::string_view> kFlags = {
      "--pictures", "--recipes", "--templates", "--emoji", "--particles", "--out", "--sheet"};
  // Takes arguments in pairs, and a repeated flag keeps its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (std::find(kFlags.begin(), kFlags.end(), flag) == kFlags.end()) return false;
    options.values[std::string(flag.substr(2))] = argv[i + 1];
  }
  // The program name plus whole pairs is an odd count, so an even one means a flag at the end has
  // no value, which the loop above passes over.
  if (argc % 2 == 0) return false;
  for (const char* needed : {"pictures", "recipes", "templates", "emoji", "particles", "out"})
    if (options[needed].empty()) return false;
  return true;
}

// Every manifest picture has one recipe and every recipe draws a manifest picture.
bool matchRecipes(const std::vector<PictureEntry>& pictures, const art::RecipeTable& recipes,
                  const std::string& recipePath, std::vector<const art::Recipe*>& order) {
  // Each match is taken out of the map, so what remains at the end are recipes without a picture.
  // It also means that a name listed twice in the manifest finds no recipe the second time. The
  // pointers lead into recipes, which has to outlive order and stay unchanged.
  std::map<std::string, const art::Recipe*, std::less<>> byName;
  for (const art::Recipe& r : recipes.recipes) byName[r.name] = &r;
  bool ok = true;
  for (const PictureEntry& e : pictures) {
    const auto found = byName.find(e.name);
    if (found == byName.end()) {
      std::fprintf(stderr, "%s: no recipe for %s\n", recipePath.c_str(), e.name.c_str());
      ok = false;
      continue;
    }
    // One push per picture keeps order[i] paired with pictures[i]. A missing recipe breaks that
    // pairing, so order may be used only when the result is true.
    order.push_back(found->second);
    byName.erase(found);
  }
  for (const auto& [name, recipe] : byName) {
    std::fprintf(stderr, "%s:%d: %s is not in the picture manifest\n", recipePath.c_str(),
                 recipe->line, name.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseArgs(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s --pictures FILE --recipes FILE --templates DIR --emoji DIR "
                 "--particles FILE --out DIR [--sheet FILE]\n",
                 argv[0]);
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  // Shared by the three loads, so the problems of every table are printed before the program gives
  // up.
  bool ok = true;
  const auto pictures =
      placeholder::loadTable(options["pictures"], placeholder::parsePictureManifest, ok);
  const auto particles =
      placeholder::loadTable(options["particles"], placeholder::parseParticleManifest, ok);
  const auto recipes = placeholder::loadTable(options["recipes"], art::parseRecipes, ok);
  if (!ok) return 1;
  std::vector<const art::Recipe*> order;
  if (!matchRecipes(pictures.entries, recipes, options["recipes"], order)) return 1;
  art::Library library;
  std::vector<std::string> errors;
  if (!art::loadLibrary(recipes, options["templates"], options["emoji"], library, errors)) {
    for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  const fs::path out = options["out"];
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot create: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  // Fontconfig reads its configuration once here rather than racing on the first threads.
  FcInit();
  const bool sheetWanted = !options["sheet"].empty();
  // Sized before the threads start, so each one fills its own slot without a lock and the sheet
  // keeps the manifest's order whichever picture finishes first.
  std::vector<art::Thumb> thumbs(order.size());
  std::atomic<std::size_t> next{0};
  std::mutex failedLock;
  std::vector<std::string> failed;
  auto work = [&] {
    // The atomic counter gives each index to one thread only, and a thread that draws quick
    // pictures simply takes more of them.
    for (std::size_t i = next++; i < order.size(); i = next++) {
      const PictureEntry& entry = pictures.entries[i];
      placeholder::Image image;
      std::string error;
      const bool drawn =
          art::renderRecipe(*order[i], entry.width, entry.height, library, image, error);
      // A failed picture is noted and the work goes on, so one run reports all the failures. The
      // list is shared between threads, hence the lock.
      if (!drawn || !placeholder::writePicture(image, out / entry.name)) {
        const std::lock_guard lock(failedLock);
        failed.push_back(entry.name + ": " + (drawn ? "cannot write" : error));
        continue;
      }
      if (sheetWanted) thumbs[i] = art::thumbOf(entry.name, image);
    }
  };
  // hardware_concurrency may return 0 when the count is unknown. The main thread works too, so
  // only workers - 1 threads are started.
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();

  // The threads have been joined by now, so failed is used without the lock from here on.
  for (const placeholder::ParticleEntry& entry : particles.entries)
    if (!placeholder::writeText(placeholder::particlePlist(entry), out / entry.name))
      failed.push_back(entry.name + ": cannot write");
  // A failed picture leaves its thumbnail slot empty, so the sheet is drawn only when nothing has
  // failed, particle files included.
  if (failed.empty() && sheetWanted && !art::writeContactSheet(thumbs, options["sheet"]))
    failed.push_back(options["sheet"] + ": cannot write");
  for (const std::string& what : failed) std::fprintf(stderr, "%s/%s\n", out.c_str(), what.c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("drew %zu pictures on %u threads in %.2f s\n", order.size(), workers, seconds);
  return failed.empty() ? 0 : 1;
}
