// Both packs: their manifests are well formed, list every picture the game names, give
// sizes that keep the layouts playable, and the built pack holds exactly what they describe.
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "assets/manifest.h"
#include "assets/particle_file.h"
#include "tests/assets/source_scan.h"

namespace {

namespace fs = std::filesystem;
using placeholder::Look;
using placeholder::ParticleEntry;
using placeholder::ParticleStyle;
using placeholder::PictureEntry;

// The build must define both macros as string literals. The second pack's folder is formed by
// appending "-labels" to kPackDir, so that path must not end in a slash.
const std::string kSourceDir = MINICHORES_SOURCE_DIR;
const std::string kPackDir = MINICHORES_TEST_ASSETS;

// The return type follows the parser passed in, so one loader serves both manifest kinds. The read
// is checked with EXPECT_TRUE because gtest's fatal ASSERT macros only work in functions returning
// void. After a failed read the parser still runs, on whatever text holds.
template <typename Parse>
auto loadManifest(const std::string& path, Parse parse) {
  std::string text;
  EXPECT_TRUE(placeholder::readTextFile(path, text)) << path;
  return parse(text);
}

// The file is read and parsed on the first call, and the same object is returned from then on.
// Pointers into its entries therefore stay valid for the whole run. A failed read is recorded
// against whichever test happens to call this first; later callers just see the manifest that came
// out of it.
const placeholder::Manifest<PictureEntry>& pictures() {
  static const auto manifest =
      loadManifest(kSourceDir + "/assets/manifest.tsv", placeholder::parsePictureManifest);
  return manifest;
}

// Cached in the same way as pictures(). These rows describe the "-labels" pack; the particles of
// the pack at kPackDir come from another table, loaded in the last test.
const placeholder::Manifest<ParticleEntry>& particles() {
  static const auto manifest =
      loadManifest(kSourceDir + "/assets/particles.tsv", placeholder::parseParticleManifest);
  return manifest;
}

// Searches in manifest order for an exact, case-sensitive name and returns null when it isn't
// listed, so callers must check before dereferencing. The pointer refers to the cached manifest
// and must not be freed.
const PictureEntry* findPicture(const std::string& name) {
  for (const PictureEntry& e : pictures().entries)
    if (e.name == name) return &e;
  return nullptr;
}

// Indents each line by two spaces for use in gtest messages. An empty list gives an empty string,
// so the call is harmless when there is nothing to report.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "  " + line + "\n";
  return out;
}

// ---- Manifest format -------------------------------------------------------------------------

TEST(PlaceholderManifest, PictureAndParticleManifestsParseCleanly) {
  // Non-fatal checks are used so that one run shows the parse errors of both manifests.
  EXPECT_TRUE(pictures().errors.empty()) << joinLines(pictures().errors);
  EXPECT_TRUE(particles().errors.empty()) << joinLines(particles().errors);
  // An empty file has no bad rows, so the error checks alone would accept it. Without entries, the
  // pack tests that loop over these lists would pass without looking at a single file.
  EXPECT_FALSE(pictures().entries.empty());
  EXPECT_FALSE(particles().entries.empty());
}

TEST(PlaceholderManifest, ParticleTextureIsAListedDot) {
  const PictureEntry* dot = findPicture(std::string(placeholder::kParticleTexture));
  // This has to be fatal because the pointer is dereferenced on the next line.
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->look, Look::kDot);
}

// One manifest row that the parser must refuse. Fields are separated by tabs in the order name,
// width, height, colour and an optional look.
struct BadRow {
  const char* why;
  const char* text;
};

// gtest finds PrintTo by argument-dependent lookup, so it must stay in the same namespace as
// BadRow. Without it the parameter would be printed as raw bytes, which here are pointer values
// that can differ between runs.
void PrintTo(const BadRow& row, std::ostream* os) {
  *os << row.why;
}

class PictureManifestRejects : public testing::TestWithParam<BadRow> {};

// Puts a comment and one good row ahead of the bad one, then checks that the parser reports only
// the bad row and still keeps the good one.
TEST_P(PictureManifestRejects, TheRowWithItsLineNumber) {
  const std::string text = std::string("# comment\nok.png\t10\t10\t#102030\n") + GetParam().text;
  const auto manifest = placeholder::parsePictureManifest(text);
  // Exactly one error is wanted, so a row with a single fault may not be reported twice. The check
  // is fatal because errors[0] is read next.
  ASSERT_EQ(manifest.errors.size(), 1u) << GetParam().why << "\n" << joinLines(manifest.errors);
  // Giving rfind a start position of 0 lets it match only at the front of the message, so the
  // result is 0 just when the text begins with "3: ".
  EXPECT_EQ(manifest.errors[0].rfind("3: ", 0), 0u) << manifest.errors[0];
  // The one entry left is ok.png: a bad row is dropped without discarding the rows before it.
  EXPECT_EQ(manifest.entries.size(), 1u);
}

// Rows are meant to break one rule at a time, so keep the other fields valid when adding one. The
// height 4097 is one past the 4096 accepted in the next test. "0000000" has seven characters, as
// "#000000" does, so a check of length alone would miss the absent #. The row with too many fields
// carries a valid look, which leaves the count as its only fault.
INSTANTIATE_TEST_SUITE_P(BadRows, PictureManifestRejects,
                         testing::Values(BadRow{"too few fields", "a.png\t10\t10\n"},
                                         BadRow{"too many fields",
                                                "a.png\t10\t10\t#000000\tsolid\textra\n"},
                                         BadRow{"zero width", "a.png\t0\t10\t#000000\n"},
                                         BadRow{"huge height", "a.png\t10\t4097\t#000000\n"},
                                         BadRow{"width with junk", "a.png\t10px\t10\t#000000\n"},
                                         BadRow{"negative width", "a.png\t-5\t10\t#000000\n"},
                                         BadRow{"short colour", "a.png\t10\t10\t#00000\n"},
                                         BadRow{"colour not hex", "a.png\t10\t10\t#00gg00\n"},
                                         BadRow{"colour without #", "a.png\t10\t10\t0000000\n"},
                                         BadRow{"unknown look", "a.png\t10\t10\t#000000\tshiny\n"},
                                         BadRow{"not a picture", "a.gif\t10\t10\t#000000\n"},
                                         BadRow{"folder in name", "sub/a.png\t10\t10\t#000000\n"},
                                         BadRow{"hidden file", ".a.png\t10\t10\t#000000\n"},
                                         BadRow{"duplicate", "ok.png\t20\t20\t#000000\n"}));

// The text mixes a leading blank line, a comment, CRLF and LF endings, and a last row with no
// newline at all. The first row has four fields, showing that the look may be left out.
TEST(PlaceholderManifest, AcceptsBlankLinesCommentsCarriageReturnsAndLooks) {
  // In the a.png row the carriage return follows the colour directly, so it has to be stripped
  // before the colour is parsed. The colour also mixes upper and lower case digits: #A0b0C0 must
  // give red 0xa0 and blue 0xc0.
  const auto manifest = placeholder::parsePictureManifest(
      "\n# pictures\r\na.png\t1\t4096\t#A0b0C0\r\nb.jpg\t640\t1096\t#000000\tsolid\n"
      "c.png\t5\t5\t#ffffff\tframe\nd.png\t5\t5\t#ffffff\tstrip\ne.png\t5\t5\t#ffffff\tdot");
  // Both checks are fatal because the lines after them index entries 0 to 4.
  ASSERT_TRUE(manifest.errors.empty()) << joinLines(manifest.errors);
  ASSERT_EQ(manifest.entries.size(), 5u);
  EXPECT_EQ(manifest.entries[0].height, 4096);
  EXPECT_EQ(manifest.entries[0].colour.r, 0xa0);
  EXPECT_EQ(manifest.entries[0].colour.b, 0xc0);
  EXPECT_EQ(manifest.entries[1].look, Look::kSolid);
  EXPECT_EQ(manifest.entries[2].look, Look::kFrame);
  EXPECT_EQ(manifest.entries[3].look, Look::kStrip);
  EXPECT_EQ(manifest.entries[4].look, Look::kDot);
}

// Of the six rows only the first is good. The others fail, in order, for a name that is not a
// .plist, an unknown style, a colour that is not in # form, a repeated name and a missing third
// field. One entry plus five errors accounts for all six, so no row is dropped without a message.
TEST(PlaceholderManifest, ParticleRowsNeedAPlistNameAKnownStyleAndAColour) {
  const auto manifest = placeholder::parseParticleManifest(
      "good.plist\tsparkle\t#ffffff\n"
      "bad.png\tsparkle\t#ffffff\n"
      "bad.plist\tfizz\t#ffffff\n"
      "bad2.plist\tburst\tred\n"
      "good.plist\tburst\t#000000\n"
      "short.plist\ttouch\n");
  EXPECT_EQ(manifest.entries.size(), 1u);
  EXPECT_EQ(manifest.errors.size(), 5u) << joinLines(manifest.errors);
}

// ---- Names the game uses ---------------------------------------------------------------------

struct ScanCase {
  const char* why;
  // The C++ text handed to the scanner itself, not the path of a file.
  const char* source;
  std::vector<std::string> expected;  // names, or patterns marked with a leading '~'
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.why;
}

class SourceScan : public testing::TestWithParam<ScanCase> {};

// Folds each use into one string, with '~' marking a pattern, so a single vector comparison covers
// kind, name, order and repeats. A name found twice, or found out of order, fails the case.
TEST_P(SourceScan, FindsNamesAndPatterns) {
  std::vector<std::string> found;
  for (const source_scan::PictureUse& use : source_scan::pictureUses(GetParam().source))
    found.push_back((use.pattern ? "~" : "") + use.name);
  EXPECT_EQ(found, GetParam().expected) << GetParam().why;
}

// A number joined in by std::to_string or a {} hole is expected as [0-9]+, and the dot is then
// escaped because the result is a regular expression; a name known in full stays plain, as with
// "c_" + "lock.png". When the text before the extension starts with a variable, nothing is
// reported. The quote in '"' must not open a string, nor the one in 10'000 a character literal, or
// the scanner would lose its place and miss or invent names.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceScan,
    testing::Values(
        ScanCase{"plain literals",
                 R"(a("sh_bg.jpg"); b = "c_arrow.png";)",
                 {"sh_bg.jpg", "c_arrow.png"}},
        ScanCase{"comments are skipped", "// \"x.png\"\n/* \"y.png\" */ z(\"w.png\");", {"w.png"}},
        ScanCase{"prefix, number, extension",
                 R"(s = "sa_" + std::to_string(k) + ".png";)",
                 {"~sa_[0-9]+\\.png"}},
        ScanCase{"two numbers",
                 R"(n = "ssc_btn_" + std::to_string(c) + "_" + std::to_string(i) + ".png";)",
                 {"~ssc_btn_[0-9]+_[0-9]+\\.png"}},
        ScanCase{
            "format hole", R"(f = std::format("ss_btn_{}.png", i + 1);)", {"~ss_btn_[0-9]+\\.png"}},
        ScanCase{"joined literals", R"(n = std::string("c_") + "lock.png";)", {"c_lock.png"}},
        ScanCase{"unknown start is skipped", R"(n = prefix + ".png"; m = kName + "_p.png";)", {}},
        ScanCase{"sounds and keys are not pictures",
                 R"(play("m_click.mp3"); key("dress" + std::to_string(j));)",
                 {}},
        ScanCase{"escaped quotes and character literals",
                 R"(c = '"'; s = "say \"hi\""; t = "e_overlay.png"; n = 10'000;)",
                 {"e_overlay.png"}},
        ScanCase{"table of names",
                 "const char* k[] = {\"a_1.png\", \"a_2.png\"};",
                 {"a_1.png", "a_2.png"}}));

// Every .cpp and .h under the game's folder.
std::vector<fs::path> gameSources() {
  std::vector<fs::path> files;
  const fs::path root = fs::path(kSourceDir) / "game";
  // recursive_directory_iterator throws when its folder does not exist, so that case returns an
  // empty list before the loop.
  if (!fs::exists(root)) return files;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const std::string ext = item.path().extension().string();
    if (item.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(item.path());
  }
  // The order of directory iteration is unspecified. Sorting keeps the list of missing pictures in
  // the same order from run to run and from one machine to another.
  std::sort(files.begin(), files.end());
  return files;
}

// Runs the scanner over each game source and checks what it finds against the picture manifest.
// Misses are gathered and reported together at the end, so one run shows the full list instead of
// stopping at the first.
TEST(PlaceholderManifest, ListsEveryPictureTheGameNames) {
  std::vector<std::string> names;
  for (const PictureEntry& e : pictures().entries) names.push_back(e.name);
  std::vector<std::string> missing;
  for (const fs::path& file : gameSources()) {
    std::string text;
    // An unreadable source ends the test at once, since skipping it could hide names that are not
    // listed.
    ASSERT_TRUE(placeholder::readTextFile(file.string(), text)) << file;
    for (const source_scan::PictureUse& use : source_scan::pictureUses(text)) {
      if (!source_scan::anyMatches(use, names)) {
        missing.push_back(fs::relative(file, kSourceDir).string() + ":" + std::to_string(use.line) +
                          ": " + (use.pattern ? "pattern " : "") + use.name);
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << "pictures named in the game but not in assets/manifest.tsv:\n"
                               << joinLines(missing);
}

// ---- Sizes that keep the layouts playable ----------------------------------------------------

struct Placed {
  // Must match a manifest name exactly, because boxOf takes the size from there.
  const char* picture;
  float x, y;          // centre, in the parent's points (origin bottom left)
  // The default lets a row give just a picture and a position. Where a picture grows and shrinks,
  // the largest value belongs here, as that is when it is most likely to touch a neighbour.
  float scale = 1.0f;  // the largest scale the picture is shown at there
};

// Edges in the same points as Placed. The y axis runs upward, so top is the larger value.
struct Box {
  float left, bottom, right, top;
};

// Spreads the scaled manifest size evenly around the centre, counting one pixel as one point. A
// 200 x 100 picture at (320, 548) and scale 1 gives left 220, right 420, bottom 498 and top 598.
Box boxOf(const Placed& p) {
  const PictureEntry* e = findPicture(p.picture);
  if (!e) {
    // The function returns a value, so it cannot use a fatal check. It records the failure and
    // returns a box of no size at the centre, which lets the caller go on to the remaining
    // pictures; the test has failed already.
    ADD_FAILURE() << p.picture << " is not listed";
    return {p.x, p.y, p.x, p.y};
  }
  // scale is a float, so the division keeps halves: a width of 25 gives 12.5 on either side.
  const float w = e->width * p.scale / 2, h = e->height * p.scale / 2;
  return {p.x - w, p.y - h, p.x + w, p.y + h};
}

struct PanelCase {
  const char* panel;
  // Measured from the panel's bottom left corner, not the screen's.
  std::vector<Placed> children;  // positions in the panel's own coordinates
};

void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << c.panel;
}

class PanelHoldsItsChildren : public testing::TestWithParam<PanelCase> {};

// Checks the children against the panel only, not against one another, so two of them may share a
// spot. The panel is taken at its listed size, without a scale.
TEST_P(PanelHoldsItsChildren, InsideItsOwnBounds) {
  const PictureEntry* panel = findPicture(GetParam().panel);
  ASSERT_NE(panel, nullptr) << GetParam().panel;
  for (const Placed& child : GetParam().children) {
    const Box b = boxOf(child);
    // Touching an edge is allowed. For c_coin_buy.png at (100, 58) the left and bottom limits mean
    // it can be at most 200 wide and 116 high, whatever the size of c_coin_bg.png.
    EXPECT_TRUE(b.left >= 0 && b.bottom >= 0 && b.right <= panel->width && b.top <= panel->height)
        << child.picture << " at (" << child.x << ", " << child.y << ") leaves " << GetParam().panel
        << " (" << panel->width << " x " << panel->height << ")";
  }
}

// A size changed in the manifest can break a panel from either side, by shrinking the panel or by
// enlarging a child. In the store panel, a child centred at x 610 needs a panel at least 610 plus
// half that child's width. c_btn_store_3.png sits in two panels, so its size must suit both. The
// pairs at (320, 548) lie on top of each other on purpose of the check: only their fit inside the
// panel counts.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelHoldsItsChildren,
    testing::Values(
        PanelCase{"c_complete.png",
                  {{"c_home.png", 220, 583},
                   {"c_rate_us.png", 100, 430},
                   {"c_play_again.png", 460, 583},
                   {"c_next.png", 320, 430},
                   {"c_more_games.png", 547, 430}}},
        PanelCase{"c_coin_bg.png", {{"c_coin_buy.png", 100, 58}, {"c_coin_cancel.png", 260, 58}}},
        PanelCase{"c_store_bg.png",
                  {{"c_btn_store_1.png", 320, 548},
                   {"c_btn_store_2.png", 320, 468},
                   {"c_btn_store_3.png", 610, 808}}},
        PanelCase{"src_popUpbg.png",
                  {{"src_sticker_1.png", 320, 616},
                   {"src_item_1.png", 170, 468},
                   {"src_item_2.png", 320, 468},
                   {"src_item_3.png", 470, 468},
                   {"c_btn_store_3.png", 520, 978}}},
        PanelCase{"ssc_popUpbg.png", {{"scc_batery.png", 320, 548}, {"ssc_dogh.png", 320, 548}}},
        PanelCase{"sscs_popUpbg.png", {{"scc_light.png", 320, 748}}},
        PanelCase{"sh_chr.png",
                  {{"sh_eyes_close.png", 320, 548}, {"sh_eyes_open.png", 320, 548}}}));

struct SlotGroup {
  const char* where;
  // Positions in one group share a coordinate system, with the screen's bottom left corner as
  // origin, since the second test on this suite compares them with the screen.
  std::vector<Placed> slots;  // touch targets shown side by side
};

void PrintTo(const SlotGroup& g, std::ostream* os) {
  *os << g.where;
}

class SlotsDoNotOverlap : public testing::TestWithParam<SlotGroup> {};

// Compares slots by index rather than by name, so the same picture may stand in a group twice, as
// the tyres and the toast slices do.
TEST_P(SlotsDoNotOverlap, PairByPair) {
  const std::vector<Placed>& slots = GetParam().slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Starting at i + 1 visits each pair once and never pairs a slot with itself: five slots give
    // ten comparisons.
    for (std::size_t j = i + 1; j < slots.size(); ++j) {
      const Box a = boxOf(slots[i]), b = boxOf(slots[j]);
      // Two boxes overlap only if their ranges cross on both axes. The comparisons are strict, so
      // edges that merely meet are accepted. scc_pump_1.png at y 968 and scc_shovel.png at y 848
      // share an x, so their half heights may add up to 120 and no more.
      const bool overlap =
          a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
      EXPECT_FALSE(overlap) << GetParam().where << ": " << slots[i].picture << " and "
                            << slots[j].picture;
    }
  }
}

// Spacing and scale together limit the sizes. The rate and sound buttons are 120 points apart and
// drawn at up to 1.1, so (h1 + h2) * 1.1 / 2 must not exceed 120: their heights may total about
// 218. In the flower choice row, centres 90 apart at scale 0.7 allow equal widths of up to 128.
// When a position or scale changes in the game, the matching row here has to change too, because
// these numbers are not read from the sources.
INSTANTIATE_TEST_SUITE_P(Layouts, SlotsDoNotOverlap,
                         testing::Values(SlotGroup{"home menu (breathing to 1.1)",
                                                   {{"sh_btn_play.png", 170, 623, 1.1f},
                                                    {"sh_btn_rate.png", 105, 408, 1.1f},
                                                    {"sh_btn_sound.png", 105, 288, 1.1f},
                                                    {"sh_more_games.png", 105, 168, 1.1f}}},
                                         SlotGroup{"exit confirmation",
                                                   {{"e_btn_yes.png", 260, 613},
                                                    {"e_btn_no.png", 375, 613},
                                                    {"sh_moreGames1.png", 117, 555, 0.8f},
                                                    {"sh_moreGames2.png", 517, 555, 0.8f},
                                                    {"sh_moreGames3.png", 117, 410, 0.8f},
                                                    {"sh_moreGames4.png", 517, 410, 0.8f}}},
                                         SlotGroup{"level-complete board",
                                                   {{"c_home.png", 220, 583},
                                                    {"c_rate_us.png", 100, 430},
                                                    {"c_play_again.png", 460, 583},
                                                    {"c_next.png", 320, 430},
                                                    {"c_more_games.png", 547, 430}}},
                                         SlotGroup{"age choices",
                                                   {{"sa_1.png", 170, 748},
                                                    {"sa_2.png", 340, 748},
                                                    {"sa_3.png", 470, 748},
                                                    {"sa_4.png", 170, 598},
                                                    {"sa_5.png", 320, 598},
                                                    {"sa_6.png", 470, 598},
                                                    {"sa_7.png", 170, 448},
                                                    {"sa_8.png", 320, 448},
                                                    {"sa_9.png", 470, 448},
                                                    {"sa_10.png", 320, 328}}},
                                         SlotGroup{"selection buttons",
                                                   {{"ss_btn_1.png", 90, 228},
                                                    {"ss_btn_2.png", 320, 233},
                                                    {"ss_btn_3.png", 580, 338},
                                                    {"ss_btn_4.png", 320, 418},
                                                    {"ss_btn_5.png", 110, 533}}},
                                         SlotGroup{"car tools (picked up where they lie hidden)",
                                                   {{"scc_pump_1.png", 85, 968},
                                                    {"scc_shovel.png", 85, 848},
                                                    {"scc_tool_3.png", 80, 728},
                                                    {"scc_tool_4.png", 80, 608},
                                                    {"scc_brush.png", 80, 488}}},
                                         SlotGroup{"car decoration row",
                                                   {{"ssc_btn_1_1.png", 80, 988},
                                                    {"ssc_btn_1_2.png", 75, 888},
                                                    {"ssc_btn_1_3.png", 80, 788},
                                                    {"ssc_btn_1_4.png", 80, 688},
                                                    {"ssc_btn_1_5.png", 80, 588},
                                                    {"ssc_btn_1_6.png", 80, 483}}},
                                         SlotGroup{"car tyres and ice creams",
                                                   {{"scc_tyre_punctured.png", 540, 238},
                                                    {"scc_tyre_punctured.png", 270, 218},
                                                    {"scc_icecream_1.png", 500, 118},
                                                    {"scc_icecream_2.png", 320, 78}}},
                                         SlotGroup{"room tools",
                                                   {{"src_bakset.png", 85, 968},
                                                    {"src_duster.png", 85, 868},
                                                    {"src_duster1.png", 85, 768, 0.7f},
                                                    {"src_needle.png", 85, 668},
                                                    {"src_vacume_btn.png", 85, 568},
                                                    {"src_mobile.png", 85, 468, 0.8f}}},
                                         SlotGroup{"room rubbish",
                                                   {{"src_trash_1.png", 140, 378, 0.6f},
                                                    {"src_trash_2.png", 340, 378, 0.6f},
                                                    {"src_trash_3.png", 130, 168, 0.6f},
                                                    {"src_trash_4.png", 280, 168, 0.6f}}},
                                         SlotGroup{"room music player",
                                                   {{"src_item_1.png", 170, 468},
                                                    {"src_item_2.png", 320, 468},
                                                    {"src_item_3.png", 470, 468}}},
                                         SlotGroup{"counter tools",
                                                   {{"ssc_duster.png", 85, 968},
                                                    {"ssc_duster1.png", 85, 868, 0.4f},
                                                    {"scc_pizza.png", 92, 768},
                                                    {"ssc_salad_btn.png", 85, 668},
                                                    {"ssc_bread.png", 85, 568, 0.8f}}},
                                         SlotGroup{"pizza toppings",
                                                   {{"ssc_item_1.png", 170, 798},
                                                    {"ssc_item_2.png", 320, 798},
                                                    {"ssc_item_3.png", 470, 798}}},
                                         SlotGroup{"jam toast",
                                                   {{"slp_slice.png", 290, 648},
                                                    {"slp_slice.png", 440, 648},
                                                    {"slp_jam_bottle_1.png", 245, 373},
                                                    {"slp_jam_bottle_2.png", 395, 373}}},
                                         SlotGroup{"skateboard tools and tabs",
                                                   {{"ssb_duster.png", 85, 868},
                                                    {"ssb_brush.png", 85, 728},
                                                    {"ssb_screw_driver_1.png", 85, 588},
                                                    {"ssb_btn_1.png", 90, 448},
                                                    {"ssb_btn_2.png", 90, 308}}},
                                         SlotGroup{"skateboard decoration row",
                                                   {{"ssb_btn_1_1.png", 90, 878},
                                                    {"ssb_btn_1_2.png", 90, 758},
                                                    {"ssb_btn_1_3.png", 90, 633},
                                                    {"ssb_btn_1_4.png", 90, 516},
                                                    {"ssb_btn_1_5.png", 90, 390},
                                                    {"ssb_btn_1_6.png", 90, 273}}},
                                         SlotGroup{"flower tools and categories",
                                                   {{"ssf_tool_1.png", 85, 868},
                                                    {"ssf_tool_2.png", 85, 728},
                                                    {"ssf_tool_3.png", 85, 588},
                                                    {"ssf_btn_1.png", 90, 448},
                                                    {"ssf_btn_2.png", 90, 308}}},
                                         SlotGroup{"flower decoration row",
                                                   {{"ssf_btn_1_1.png", 90, 903},
                                                    {"ssf_btn_1_2.png", 90, 783},
                                                    {"ssf_btn_1_3.png", 90, 658},
                                                    {"ssf_btn_1_4.png", 90, 541},
                                                    {"ssf_btn_1_5.png", 90, 415},
                                                    {"ssf_btn_1_6.png", 90, 298}}},
                                         SlotGroup{"flower choice row",
                                                   {{"ssfp_btn_1_1.png", 80, 323, 0.7f},
                                                    {"ssfp_btn_1_2.png", 170, 323, 0.7f},
                                                    {"ssfp_btn_1_3.png", 260, 323, 0.7f},
                                                    {"ssfp_btn_1_4.png", 350, 323, 0.7f},
                                                    {"ssfp_btn_1_5.png", 440, 323, 0.7f},
                                                    {"ssfp_btn_1_6.png", 530, 323, 0.7f}}},
                                         SlotGroup{"germs",
                                                   {{"ssf_germs_1.png", 420, 348},
                                                    {"ssf_germs_2.png", 440, 748},
                                                    {"ssf_germs_3.png", 170, 628}}}));

// Belongs to the same suite, so it runs on the groups listed above; gtest joins tests and
// parameters at start-up, which makes their order in the file unimportant.
TEST_P(SlotsDoNotOverlap, AndEachLiesWhollyOnScreen) {
  for (const Placed& slot : GetParam().slots) {
    const Box b = boxOf(slot);
    // The screen is taken as 640 x 1096 points and its edges are included. A slot centred at x 85
    // can be at most 170 wide on screen; src_mobile.png is shown there at 0.8, so its listed width
    // may reach 212. On the right, sh_moreGames2.png at x 517 has 123 points to spare, which at
    // 0.8 allows a width of 307.
    EXPECT_TRUE(b.left >= 0 && b.bottom >= 0 && b.right <= 640 && b.top <= 1096)
        << GetParam().where << ": " << slot.picture << " at (" << slot.x << ", " << slot.y
        << ") reaches past the screen edge";
  }
}

// ---- The built pack --------------------------------------------------------------------------

bool startsWith(const std::string& path, const std::vector<unsigned char>& magic) {
  // Binary mode matters because the PNG signature contains \r\n, which a text-mode read could
  // alter on some platforms. A file that cannot be opened counts as not matching.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<unsigned char> head(magic.size());
  // A file shorter than the signature makes fread return fewer bytes than asked for, which gives
  // false before the contents are compared.
  const bool ok = std::fread(head.data(), 1, head.size(), f) == head.size() && head == magic;
  std::fclose(f);
  return ok;
}

// Walks the picture manifest once for each pack, so both folders must hold the same names at the
// same sizes. It does not look for extra files that the manifest leaves out.
TEST(PlaceholderPack, BothPacksHoldEveryListedPictureAtItsListedSizeAndFormat) {
  // The eight-byte PNG signature, and below it the JPEG start-of-image marker followed by the 0xff
  // that opens the next marker.
  const std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const std::vector<unsigned char> jpeg = {0xff, 0xd8, 0xff};
  for (const std::string& pack : {kPackDir, kPackDir + "-labels"}) {
    for (const PictureEntry& e : pictures().entries) {
      const std::string path = pack + "/" + e.name;
      int w = 0, h = 0, channels = 0;
      // stbi_info reads the size and channel count from the header without decoding the pixels.
      // The check is fatal, so the first missing picture ends the test for both packs.
      ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &channels))
          << path << " is missing or unreadable";
      EXPECT_EQ(w, e.width) << e.name;
      EXPECT_EQ(h, e.height) << e.name;
      const bool isJpeg = e.name.ends_with(".jpg");
      // stb_image recognises a format by its contents and ignores the extension, so a PNG saved
      // under a .jpg name would pass the size checks. Comparing the first bytes catches that.
      EXPECT_TRUE(startsWith(path, isJpeg ? jpeg : png))
          << e.name << " is not in the format its name says";
      // A .jpg must be in colour, since a greyscale one reports a single channel. Other pictures
      // must carry an alpha channel, even if they are fully opaque.
      EXPECT_EQ(channels, isJpeg ? 3 : 4) << e.name;
    }
  }
}

// plist_t is a plain void pointer, hence unique_ptr<void> with its own deleter. plist_free
// releases the whole tree, so nodes obtained from the root must not be freed separately or used
// after it. unique_ptr skips the deleter when it holds null.
struct PlistFree {
  void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Returns null both when the file cannot be read and when it does not parse, so the caller needs
// only one check.
PlistPtr readPlist(const std::string& path) {
  std::string text;
  if (!placeholder::readTextFile(path, text)) return nullptr;
  // Starting from null lets a failed parse show up as an empty PlistPtr, as the parser's own
  // result is not examined.
  plist_t root = nullptr;
  plist_from_memory(text.data(), static_cast<uint32_t>(text.size()), &root);
  return PlistPtr(root);
}

// Accepts a number stored either as a real or as an integer, so 1 and 1.0 read the same. A missing
// key or another node type, such as a string, gives false and leaves out unchanged. The node still
// belongs to dict.
bool numberAt(plist_t dict, const char* key, double& out) {
  plist_t node = plist_dict_get_item(dict, key);
  if (!node) return false;
  if (plist_get_node_type(node) == PLIST_REAL) {
    plist_get_real_val(node, &out);
    return true;
  }
  if (plist_get_node_type(node) == PLIST_UINT) {
    // The integer is read as unsigned, so a negative number can only come through the real branch
    // above. That matters for the duration of -1 expected from touch effects.
    uint64_t v = 0;
    plist_get_uint_val(node, &v);
    out = static_cast<double>(v);
    return true;
  }
  return false;
}

// Checks the particle files of both packs, each against its own table: first that the expected
// keys hold numbers, then that the values suit the style given in the manifest.
TEST(PlaceholderPack, ParticleFilesAreParticleEditorPropertyLists) {
  // The array size is written out, so it must change with the list. Too many names would not
  // compile, while too few would leave null pointers at the end to be used as keys.
  static const std::array<const char*, 30> kNumbers = {"maxParticles",
                                                       "duration",
                                                       "particleLifespan",
                                                       "particleLifespanVariance",
                                                       "emitterType",
                                                       "speed",
                                                       "speedVariance",
                                                       "angle",
                                                       "angleVariance",
                                                       "gravityx",
                                                       "gravityy",
                                                       "sourcePositionVariancex",
                                                       "sourcePositionVariancey",
                                                       "radialAcceleration",
                                                       "tangentialAcceleration",
                                                       "startParticleSize",
                                                       "startParticleSizeVariance",
                                                       "finishParticleSize",
                                                       "startColorRed",
                                                       "startColorGreen",
                                                       "startColorBlue",
                                                       "startColorAlpha",
                                                       "finishColorRed",
                                                       "finishColorGreen",
                                                       "finishColorBlue",
                                                       "finishColorAlpha",
                                                       "startColorVarianceRed",
                                                       "finishColorVarianceAlpha",
                                                       "blendFuncSource",
                                                       "blendFuncDestination"};
  // Static because the packs array below keeps a pointer to its entries rather than a copy.
  static const auto drawn =
      loadManifest(kSourceDir + "/assets/art/particles.tsv", placeholder::parseParticleManifest);
  EXPECT_TRUE(drawn.errors.empty()) << joinLines(drawn.errors);
  // Pairs each table with the folder built from it. Swapping the folders would look for one pack's
  // files in the other and judge them by the wrong styles.
  const std::pair<const std::vector<ParticleEntry>*, std::string> packs[] = {
      {&particles().entries, kPackDir + "-labels"}, {&drawn.entries, kPackDir}};
  for (const auto& [entries, pack] : packs)
    for (const ParticleEntry& e : *entries) {
      // Adds the pack and file name to any failure in this round of the loop, since most of the
      // messages below name only a key or a value.
      SCOPED_TRACE(pack + "/" + e.name);
      // Owns the tree until the end of this round, so the texture node and its string are valid
      // for the checks below.
      const PlistPtr root = readPlist(pack + "/" + e.name);
      ASSERT_TRUE(root) << "not a property list";
      // Looking up keys only makes sense on a dictionary, so any other root type ends the test
      // here.
      ASSERT_EQ(plist_get_node_type(root.get()), PLIST_DICT);
      for (const char* key : kNumbers) {
        double value = 0;
        // Non-fatal, so one run lists all the keys a file lacks.
        EXPECT_TRUE(numberAt(root.get(), key, value)) << key;
      }
      double max = 0, duration = 0, lifespan = 0, source = 0, destination = 0;
      // These five are read again with fatal checks because their values are judged below. After a
      // failed read the variable would still be 0, and the comparisons would add misleading
      // failures.
      ASSERT_TRUE(numberAt(root.get(), "maxParticles", max));
      ASSERT_TRUE(numberAt(root.get(), "duration", duration));
      ASSERT_TRUE(numberAt(root.get(), "particleLifespan", lifespan));
      ASSERT_TRUE(numberAt(root.get(), "blendFuncSource", source));
      ASSERT_TRUE(numberAt(root.get(), "blendFuncDestination", destination));
      EXPECT_GT(max, 0);
      EXPECT_GT(lifespan, 0);
      // The blend pair is the same for all styles, so a file with any other pair fails whatever
      // its manifest row says.
      EXPECT_EQ(source, 770);
      EXPECT_EQ(destination, 1);
      // A touch effect must have a duration of exactly -1. Other styles have to end by themselves
      // within two seconds: 2.0 passes, while 0, -1 and 2.5 fail.
      if (e.style == ParticleStyle::kTouch) {
        EXPECT_EQ(duration, -1) << "a trail under the finger emits until it is stopped";
      } else {
        EXPECT_GT(duration, 0);
        EXPECT_LE(duration, 2.0);
      }
      plist_t texture = plist_dict_get_item(root.get(), "textureFileName");
      // The type is checked before the string is read, and a missing key ends the test here as
      // well.
      ASSERT_TRUE(texture && plist_get_node_type(texture) == PLIST_STRING);
      uint64_t length = 0;
      const char* name = plist_get_string_ptr(texture, &length);
      // Copies the text using the length the library reports, so the later lookup does not depend
      // on the node.
      const std::string textureName(name, length);
      // The texture must be in the picture manifest. The picture test above requires listed
      // pictures in both packs, so together they ensure that a particle file finds its texture in
      // its own folder.
      EXPECT_NE(findPicture(textureName), nullptr) << textureName << " is not a listed picture";
    }
}

}  // namespace
