// The hosts' check of an --assets folder: which folders are refused, what the refusal says, and
// the completed pack that stands placeholder pictures in for a few missing ones.
#include "hosts/common/asset_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/settings_temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Verdict = asset_pack::Check::Verdict;

// Seven is an odd count, so no folder can hold exactly half. The order counts too: the refusal
// test expects the first five names in this sequence.
const std::vector<std::string_view> kNames = {"a.png", "b.png", "c.png", "d.jpg",
                                              "e.png", "f.png", "g.png"};

// The stream is a temporary, closed at the end of the statement, so the text is written out before
// anything reads it back. The parent folder must exist already, and a failed open passes silently
// here.
void touch(const fs::path& p, const std::string& text = "x") {
  std::ofstream(p) << text;
}

struct FolderCase {
  const char* name;
  std::vector<std::string> files;  // made in the folder; "-": no folder, "=": a file instead
  Verdict verdict;
  // How many of kNames the folder lacks; files outside that list, such as extra.ogg, do not change
  // it.
  std::size_t missing;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of its raw
// bytes.
void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.name;
}

class AssetFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(AssetFolder, IsJudgedByThePicturesItHolds) {
  settings_test::TempFolder tmp;
  const FolderCase& c = GetParam();
  const std::string folder = tmp.at("pack");
  // A marker counts only as the sole entry. For "-" nothing is made, so check() gets a path that
  // does not exist.
  if (c.files == std::vector<std::string>{"-"}) {
  } else if (c.files == std::vector<std::string>{"="}) {
    touch(folder);
  } else {
    fs::create_directories(folder);
    for (const std::string& f : c.files) touch(fs::path(folder) / f);
  }
  const asset_pack::Check check = asset_pack::check(folder, kNames);
  EXPECT_EQ(check.verdict(), c.verdict);
  EXPECT_EQ(check.missing.size(), c.missing);
  // The number of names asked for, the same even when there is no folder at all.
  EXPECT_EQ(check.named, kNames.size());
}

// Three of seven present leaves 4 missing and is NotAPack; five present leaves out e.png and
// g.png, 2 missing, and is Incomplete.
INSTANTIATE_TEST_SUITE_P(
    Folders, AssetFolder,
    ::testing::Values(
        FolderCase{"NoFolder", {"-"}, Verdict::NotAPack, 7},
        FolderCase{"AFileNotAFolder", {"="}, Verdict::NotAPack, 7},
        FolderCase{"Empty", {}, Verdict::NotAPack, 7},
        FolderCase{"SomeOtherFolder", {"readme.txt", "notes.md"}, Verdict::NotAPack, 7},
        FolderCase{"FewerThanHalf", {"a.png", "b.png", "c.png"}, Verdict::NotAPack, 4},
        FolderCase{
            "MostButNotAll", {"a.png", "b.png", "c.png", "d.jpg", "f.png"}, Verdict::Incomplete, 2},
        FolderCase{"Complete",
                   {"a.png", "b.png", "c.png", "d.jpg", "e.png", "f.png", "g.png", "extra.ogg"},
                   Verdict::Complete,
                   0}));

TEST(AssetPackRefusal, NamesTheFolderTheCountTheFirstNamesAndThePlaceholderPack) {
  settings_test::TempFolder tmp;
  fs::create_directories(tmp.at("empty"));
  const std::string text =
      asset_pack::refusal(asset_pack::check(tmp.at("empty"), kNames), "/build/assets");
  EXPECT_NE(text.find(tmp.at("empty")), std::string::npos) << text;
  EXPECT_NE(text.find("empty"), std::string::npos) << text;
  // Five names are spelled out and the rest only counted: 7 - 5 = 2 more.
  EXPECT_NE(text.find("7 of 7 pictures are missing: a.png, b.png, c.png, d.jpg, e.png and 2 more"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("/build/assets"), std::string::npos) << text;
  EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
}

TEST(CompletedPack, HoldsThePackAndAPlaceholderForEachMissingPictureAndGoesAway) {
  settings_test::TempFolder tmp;
  const fs::path pack = tmp.at("pack"), stand_ins = tmp.at("placeholders");
  fs::create_directories(pack / "fonts");
  fs::create_directories(stand_ins);
  // Placeholders exist for all seven names, so a.png reading "real" below shows that the pack's
  // own picture wins.
  for (std::string_view n : kNames) touch(stand_ins / n, "placeholder");
  for (const char* n : {"a.png", "b.png", "c.png", "d.jpg", "f.png"}) touch(pack / n, "real");
  touch(pack / "music.ogg", "real");

  // Declared outside the block so the path can still be tested once completed has been destroyed.
  std::string folder;
  {
    asset_pack::CompletedPack completed;
    std::string error;
    ASSERT_TRUE(completed.make(asset_pack::check(pack.string(), kNames), stand_ins.string(), error))
        << error;
    folder = completed.folder();
    // A file that cannot be opened reads as an empty string, so an absent picture fails the
    // comparison.
    auto content = [&](const char* name) {
      std::ifstream in(fs::path(folder) / name);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(content("a.png"), "real");
    EXPECT_EQ(content("music.ogg"), "real");
    EXPECT_TRUE(fs::is_directory(fs::path(folder) / "fonts"));
    EXPECT_EQ(content("e.png"), "placeholder");
    EXPECT_EQ(content("g.png"), "placeholder");
    EXPECT_EQ(asset_pack::check(folder, kNames).verdict(), Verdict::Complete);
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(pack / "a.png")) << "the pack itself is left alone";
  EXPECT_TRUE(fs::exists(stand_ins / "e.png"));
}

}  // namespace
