// Builds the placeholder asset pack: every picture of the picture manifest as a labelled PNG or
// JPEG of its listed size, and every particle file of the particle manifest.
//
//   gen_pack --pictures manifest.tsv --particles particles.tsv --out DIR
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "assets/image_file.h"
#include "assets/load_table.h"
#include "assets/manifest.h"
#include "assets/painter.h"
#include "assets/particle_file.h"

namespace fs = std::filesystem;
using placeholder::Image;
using placeholder::ParticleEntry;
using placeholder::PictureEntry;

namespace {

// Upper limit on the threads that paint at once, the main thread included.
constexpr unsigned kMaxWorkers = 8;

struct Options {
  std::string pictures, particles, out;
};

// Reads flags and values in pairs; an unknown flag fails at once and a repeated one keeps its last
// value.
bool parseArgs(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--pictures")
      options.pictures = argv[i + 1];
    else if (flag == "--particles")
      options.particles = argv[i + 1];
    else if (flag == "--out")
      options.out = argv[i + 1];
    else
      return false;
  }
  // The program name plus whole pairs makes an odd count, so this also refuses a last flag without
  // a value. All three paths are required.
  return argc % 2 == 1 && !options.pictures.empty() && !options.particles.empty() &&
         !options.out.empty();
}

// Paints and writes every picture on a few threads; returns the names that failed.
std::vector<std::string> writePictures(const std::vector<PictureEntry>& pictures,
                                       const fs::path& out) {
  // Shared by all the threads: next hands out the work and failed gathers names under failedLock.
  // The pictures themselves are only read.
  std::atomic<std::size_t> next{0};
  std::mutex failedLock;
  std::vector<std::string> failed;
  auto work = [&] {
    // Each fetch of next gives an index no other thread gets; a thread stops once its index is
    // past the end.
    for (std::size_t i = next++; i < pictures.size(); i = next++) {
      const PictureEntry& entry = pictures[i];
      const Image image = placeholder::paintPicture(entry);
      if (!placeholder::writePicture(image, out / entry.name)) {
        const std::lock_guard lock(failedLock);
        failed.push_back(entry.name);
      }
    }
  };
  // The lower bound covers a hardware_concurrency of 0, meaning unknown. On 4 cores this starts 3
  // threads and the calling one makes the fourth; on 16 it stops at 8 in all.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  // The threads hold references to this function's locals, so they have to end before it returns,
  // and failed is complete only after this.
  for (std::thread& thread : threads) thread.join();
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseArgs(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s --pictures FILE --particles FILE --out DIR\n", argv[0]);
    return 2;
  }
  // Stays false after any problem, so both tables and the texture check below get to report before
  // the program stops, with nothing written yet.
  bool ok = true;
  const auto pictures =
      placeholder::loadTable(options.pictures, placeholder::parsePictureManifest, ok);
  const auto particles =
      placeholder::loadTable(options.particles, placeholder::parseParticleManifest, ok);
  const bool textureListed =
      std::any_of(pictures.entries.begin(), pictures.entries.end(),
                  [](const PictureEntry& e) { return e.name == placeholder::kParticleTexture; });
  if (!textureListed) {
    std::fprintf(stderr, "%s: the particle texture %s is not listed\n", options.pictures.c_str(),
                 std::string(placeholder::kParticleTexture).c_str());
    ok = false;
  }
  if (!ok) return 1;

  const fs::path out = options.out;
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot create: %s\n", options.out.c_str(), ec.message().c_str());
    return 1;
  }
  std::vector<std::string> failed = writePictures(pictures.entries, out);
  // Runs on the main thread once the pictures are done, adding to the same list of failures
  // without a lock.
  for (const ParticleEntry& entry : particles.entries) {
    if (!placeholder::writeText(placeholder::particlePlist(entry), out / entry.name))
      failed.push_back(entry.name);
  }
  for (const std::string& name : failed)
    std::fprintf(stderr, "%s: cannot write\n", (out / name).c_str());
  // Exit codes: 0 when every file was written, 1 for a bad table or a failed write, 2 for wrong
  // arguments.
  return failed.empty() ? 0 : 1;
}
