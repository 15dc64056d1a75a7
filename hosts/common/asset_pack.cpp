/*
 * Compares a folder with a list of picture names, words the refusal of an unfit one, and builds a
 * temporary folder of symlinks in which the gaps are filled. check gathers the facts, verdict
 * judges them, and refusal and make both work from the same Check. The temporary folder goes when
 * its CompletedPack does, so that object must outlive every use of the folder.
 */
#include "hosts/common/asset_pack.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace asset_pack {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNamesShown = 5;  // missing names a refusal lists

}  // namespace

// Exactly half missing still counts as a pack: with 10 names, 5 missing gives 10 <= 10 and
// Incomplete, 6 missing gives NotAPack.
Check::Verdict Check::verdict() const {
  if (!exists || empty) return Verdict::NotAPack;
  if (missing.empty()) return Verdict::Complete;
  // A folder with fewer than half of the pictures is some other folder, not a pack with gaps.
  return missing.size() * 2 <= named ? Verdict::Incomplete : Verdict::NotAPack;
}

Check check(const std::string& folder, const std::vector<std::string_view>& pictures) {
  Check c;
  c.folder = folder;
  c.named = pictures.size();
  // The error_code overloads report a failure as false instead of throwing, so a picture that
  // cannot be examined counts as missing.
  std::error_code ec;
  c.exists = fs::is_directory(folder, ec);
  c.empty = c.exists && fs::is_empty(folder, ec);
  for (std::string_view name : pictures) {
    if (!c.exists || c.empty || !fs::is_regular_file(fs::path(folder) / name, ec))
      c.missing.emplace_back(name);
  }
  return c;
}

std::string refusal(const Check& c, const std::string& builtPack) {
  std::string why = !c.exists ? "there is no folder there"
                    : c.empty ? "the folder is empty"
                              : "it lacks most of the pictures the game names";
  std::string text = "--assets " + c.folder + " is no asset pack (" + why +
                     "): " + std::to_string(c.missing.size()) + " of " + std::to_string(c.named) +
                     " pictures are missing";
  for (std::size_t i = 0; i < c.missing.size() && i < kNamesShown; ++i)
    text += (i == 0 ? ": " : ", ") + c.missing[i];
  // Eight missing names give the first five and "and 3 more".
  if (c.missing.size() > kNamesShown)
    text += " and " + std::to_string(c.missing.size() - kNamesShown) + " more";
  text += ". The pack built with the project is " + builtPack + " (used without --assets)";
  if (const std::string boxes = labelledBoxPack(); !boxes.empty())
    text += "; its placeholder pack of labelled boxes is " + boxes;
  text += ".";
  return text;
}

CompletedPack::~CompletedPack() {
  if (folder_.empty()) return;
  std::error_code ec;
  fs::remove_all(folder_, ec);  // links only: neither pack is touched
}

std::string labelledBoxPack() {
#ifdef MINICHORES_LABEL_PACK
  return MINICHORES_LABEL_PACK;
#else
  return {};
#endif
}

bool CompletedPack::make(const Check& c, const std::string& builtPack, std::string& error) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "minichores-pack-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    error = "cannot make a folder for the completed pack";
    return false;
  }
  // Set before any link is made, so the destructor also removes a folder that a failure left half
  // filled.
  folder_ = pattern;
  // A relative link target would be resolved from the temporary folder, hence the absolute paths.
  const fs::path pack = fs::absolute(c.folder, ec);
  for (const fs::directory_entry& entry : fs::directory_iterator(pack, ec)) {
    fs::create_symlink(entry.path(), fs::path(folder_) / entry.path().filename(), ec);
    if (ec) break;
  }
  const fs::path built = fs::absolute(builtPack, ec);
  const fs::path boxes =
      labelledBoxPack().empty() ? fs::path() : fs::absolute(labelledBoxPack(), ec);
  for (const std::string& name : c.missing) {
    if (ec) break;
    const bool boxed = !boxes.empty() && fs::is_regular_file(boxes / name, ec);
    // Sets ec anew, so a box that was not found above does not end the loop; a failed link does.
    fs::create_symlink((boxed ? boxes : built) / name, fs::path(folder_) / name, ec);
  }
  if (ec) {
    error = "cannot make the completed pack in " + folder_ + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace asset_pack
