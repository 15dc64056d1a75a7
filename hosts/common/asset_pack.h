// Whether a folder holds the game's pictures, checked by a host before the game starts, and a
// pack completed with placeholder pictures where a few are missing. The names are the game's
// (game/app/picture_names.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace asset_pack {

struct Check {
  enum class Verdict {
    Complete,    // every picture is there
    Incomplete,  // most are: play, with placeholders for the missing ones
    NotAPack,    // no folder, an empty one, or one without most of the pictures
  };
  std::string folder;
  bool exists = false;               // the folder is there (a folder, not a file)
  bool empty = false;                // it holds nothing at all
  std::size_t named = 0;             // pictures the game names
  std::vector<std::string> missing;  // of those, the ones the folder lacks, in the game's order
  Verdict verdict() const;
};

// Looks at names, not contents: an unreadable picture still shows up when it is drawn.
Check check(const std::string& folder, const std::vector<std::string_view>& pictures);

// The one message that refuses a folder that is no pack: the folder, how many pictures are
// missing, the first few of them, and where the packs built with the project are.
std::string refusal(const Check& check, const std::string& builtPack);

// The labelled-box pack built with the project (every picture a box with its own name): where
// the stand-ins for a pack's missing pictures come from.
std::string labelledBoxPack();

// A folder that reads as the pack with a stand-in in place of each missing picture (its labelled
// box, else builtPack's picture): links to the pack's own files and to the stand-ins, removed
// again with this object.
class CompletedPack {
 public:
  CompletedPack() = default;
  ~CompletedPack();
  CompletedPack(const CompletedPack&) = delete;
  CompletedPack& operator=(const CompletedPack&) = delete;

  // False, with error set, when the folder cannot be made.
  bool make(const Check& check, const std::string& builtPack, std::string& error);
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace asset_pack
