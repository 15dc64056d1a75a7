// The drawn pack: its recipe table covers the picture manifest and parses, every picture it drew
// carries a picture (not empty, not one flat colour), every sound the game plays decodes as the
// effect or tune it is meant to be, and the credits name every outside source the pack uses.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "assets/manifest.h"
#include "assets/recipe.h"
#include "assets/template_fill.h"

#ifdef MINICHORES_HAVE_DESKTOP
#include <SDL.h>
#include <SDL_mixer.h>
#endif

namespace {

namespace fs = std::filesystem;

const std::string kSourceDir = MINICHORES_SOURCE_DIR;
const std::string kPackDir = MINICHORES_TEST_ASSETS;
// Built from kSourceDir, so it must stay below it: globals of one file are initialised in the
// order they are written.
const std::string kArtDir = kSourceDir + "/assets/art";

// A file that cannot be read fails the running test without stopping it; the caller goes on with
// whatever text it got.
std::string readText(const std::string& path) {
  std::string text;
  EXPECT_TRUE(placeholder::readTextFile(path, text)) << path;
  return text;
}

// Parsed on first use and kept for the whole run, so a read failure is reported only in the test
// that asks first.
const std::vector<placeholder::PictureEntry>& manifestPictures() {
  static const auto manifest =
      placeholder::parsePictureManifest(readText(kSourceDir + "/assets/manifest.tsv"));
  return manifest.entries;
}

// Parse errors stay in the table and are not checked here; the test that parses the recipes
// cleanly reports them.
const art::RecipeTable& recipes() {
  static const art::RecipeTable table = art::parseRecipes(readText(kArtDir + "/recipes.tsv"));
  return table;
}

// The first two columns of a row in sounds.tsv: the sound's file name and how it is made, which
// the tests below know as "sox", "say" or "tune".
struct SoundRow {
  std::string name, kind;
};

const std::vector<SoundRow>& soundRows() {
  static const std::vector<SoundRow> rows = [] {
    std::vector<SoundRow> out;
    placeholder::detail::forEachRow(readText(kArtDir + "/sounds.tsv"),
                                    [&](int, const std::vector<std::string_view>& f) {
                                      // Copied into strings because the text being walked is a
                                      // temporary that ends with this call. A row without a second
                                      // column throws from at().
                                      out.push_back({std::string(f[0]), std::string(f.at(1))});
                                    });
    return out;
  }();
  return rows;
}

// ---- Templates and recipes -------------------------------------------------------------------

TEST(TemplateFill, NamesAndArithmeticFillInAndFaultsAreReported) {
  // Values are text: "{fill}" pastes one in as it stands, while "{=...}" reads them as numbers.
  const art::Params params = {{"W", "200"}, {"H", "100"}, {"fill", "#ff0000"}};
  std::string error;
  // 200 - 2 * 10 is 180, so multiplication binds tighter than minus, and results are written with
  // two decimals.
  EXPECT_EQ(art::fillTemplate("<r w=\"{=W-2*10}\" c=\"{fill}\"/>", params, error),
            "<r w=\"180.00\" c=\"#ff0000\"/>");
  EXPECT_EQ(art::fillTemplate("{=min(W,H)/2} {=max(W,H)} {=-(H-50)}", params, error),
            "50.00 200.00 -50.00");
  EXPECT_TRUE(error.empty()) << error;
  // In order: an unknown name, a division by zero, a missing operand, arithmetic on a colour, an
  // open brace and an open parenthesis.
  for (const char* bad : {"{nope}", "{=W/0}", "{=W+}", "{=fill*2}", "{=W", "{=(W}"}) {
    // Cleared each time, so that an error left by the template before cannot pass for this one's.
    error.clear();
    EXPECT_EQ(art::fillTemplate(bad, params, error), "") << bad;
    EXPECT_FALSE(error.empty()) << bad << " was taken";
  }
}

TEST(Recipes, ParseCleanlyAndCoverThePictureManifestExactly) {
  std::string all;
  // Gathers all the errors into one message, so a single run shows every bad row.
  for (const std::string& e : recipes().errors) all += "  " + e + "\n";
  EXPECT_TRUE(recipes().errors.empty()) << all;
  // Sets keep their names sorted, which set_difference requires of both its inputs.
  std::set<std::string> drawn, listed;
  for (const art::Recipe& r : recipes().recipes) {
    drawn.insert(r.name);
    EXPECT_FALSE(r.layers.empty()) << r.name << " is made of nothing";
  }
  for (const auto& e : manifestPictures()) listed.insert(e.name);
  std::vector<std::string> missing, extra;
  // Both directions are taken: with a and b listed but b and c drawn, a is missing and c is extra.
  std::set_difference(listed.begin(), listed.end(), drawn.begin(), drawn.end(),
                      std::back_inserter(missing));
  std::set_difference(drawn.begin(), drawn.end(), listed.begin(), listed.end(),
                      std::back_inserter(extra));
  EXPECT_TRUE(missing.empty()) << "no recipe for " << missing.size() << ", first "
                               << (missing.empty() ? "" : missing.front());
  EXPECT_TRUE(extra.empty()) << "recipe for an unlisted picture: "
                             << (extra.empty() ? "" : extra.front());
}

TEST(Recipes, RejectBadRowsWithTheirLineNumbers) {
  struct Case {
    const char* why;
    const char* text;
    int line = 1;
  };
  const Case cases[] = {
      {"no layers", "a.png\n"},
      {"unknown layer", "a.png\tpaint x\n"},
      {"text without quotes", "a.png\ttext Hello\n"},
      {"quoted emoji", "a.png\temoji \"1f600\"\n"},
      {"bad box", "a.png\temoji 1f600 box=0,0,1\n"},
      {"crop out of range", "a.png\temoji 1f600 crop=1.5\n"},
      {"option of another kind", "a.png\ttext \"Hi\" hue=20\n"},
      {"like an unknown row", "a.png\tlike b.png pressed\n"},
      {"like not first", "a.png\tsvg plate fill=#ffffff | like b.png\n"},
      {"duplicate", "a.png\tsvg plate\na.png\tsvg plate\n", 2},
      {"open quote", "a.png\ttext \"Hello\n"},
  };
  for (const Case& c : cases) {
    const art::RecipeTable table = art::parseRecipes(c.text);
    ASSERT_FALSE(table.errors.empty()) << c.why;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // error begins with the line number, as in "2: ".
    EXPECT_EQ(table.errors.front().rfind(std::to_string(c.line) + ": ", 0), 0u)
        << c.why << ": " << table.errors.front();
  }
  // A sound table to set against the bad rows: the note and the blank line yield no recipe, and
  // the "like" row takes over the layers of b.png and adds "pressed".
  const art::RecipeTable table = art::parseRecipes(
      "# note\n\nb.png\tsvg plate fill=#336699 | text \"Hi\\nthere\" edge=#000000"
      "\nb_p.png\tlike b.png pressed\n");
  // The streamed text is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  ASSERT_TRUE(table.errors.empty()) << table.errors.front();
  ASSERT_EQ(table.recipes.size(), 2u);
  EXPECT_TRUE(table.recipes[1].pressed);
  ASSERT_EQ(table.recipes[1].layers.size(), 2u);
  // The recipe holds a backslash and an n, which the parser turns into a real line break.
  EXPECT_EQ(table.recipes[1].layers[1].source, "Hi\nthere");
  EXPECT_EQ(table.recipes[1].layers[0].params.at("fill"), "#336699");
}

// Checks emoji both ways: each code used has its file, and each SVG kept is used. Templates are
// checked only for being there.
TEST(Recipes, EveryDrawingAndEmojiTheyUseIsInTheRepository) {
  for (const std::string& name : art::templatesUsed(recipes()))
    EXPECT_TRUE(fs::exists(kArtDir + "/templates/" + name + ".svg")) << name;
  const std::vector<std::string> used = art::emojiUsed(recipes());
  for (const std::string& code : used)
    EXPECT_TRUE(fs::exists(kArtDir + "/emoji/" + code + ".svg")) << code;
  // The repository keeps only the emoji the pack uses (refresh-emoji.sh drops the rest).
  for (const auto& item : fs::directory_iterator(kArtDir + "/emoji")) {
    if (item.path().extension() != ".svg") continue;
    // The stem is the file name without its extension, so 1f600.svg is looked up as the code
    // 1f600.
    EXPECT_TRUE(std::count(used.begin(), used.end(), item.path().stem().string()))
        << item.path().filename() << " is kept but no recipe uses it";
  }
}

// ---- Pictures ----------------------------------------------------------------------------------

TEST(DrawnPack, EveryPictureIsDrawnAtItsSizeAndIsNeitherEmptyNorOneFlatColour) {
  for (const auto& e : manifestPictures()) {
    const std::string path = kPackDir + "/" + e.name;
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds; `channels` receives the file's own count and is
    // not used.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                     stbi_image_free);
    // Fatal, since the loop below reads the pixels: the first unreadable picture ends the test and
    // later ones are not looked at.
    ASSERT_TRUE(pixels) << path << " is missing or unreadable";
    EXPECT_EQ(w, e.width) << e.name;
    EXPECT_EQ(h, e.height) << e.name;
    std::set<std::uint32_t> colours;
    std::size_t seen = 0;
    // Stops at three different colours, which is already more than the check needs, so most of a
    // rich picture is not read.
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h && colours.size() < 3; ++i) {
      const stbi_uc* p = pixels.get() + i * 4;
      // Clear pixels do not count, or one flat shape on a clear ground would pass as two colours.
      if (p[3] == 0) continue;
      ++seen;
      // Alpha is part of the key, so one colour at two strengths, as on a smoothed edge, counts as
      // two.
      colours.insert(std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
    }
    EXPECT_GT(seen, 0u) << e.name << " is wholly clear";
    EXPECT_GE(colours.size(), 2u) << e.name << " is one flat colour";
  }
}

TEST(DrawnPack, ComesWithItsContactSheet) {
  int w = 0, h = 0, channels = 0;
  // Reads the size from the file's header without decoding the picture.
  ASSERT_TRUE(stbi_info((kPackDir + "/contact-sheet.png").c_str(), &w, &h, &channels));
  EXPECT_GT(w, 1000);
  EXPECT_GT(h, 1000);
}

// ---- Sounds ------------------------------------------------------------------------------------

TEST(DrawnPack, HasASoundForEveryNameTheGamePlays) {
  // Gathers the names from the game's own sources, so a sound newly named there fails here until
  // it has a row and a file.
  std::set<std::string> made;
  for (const SoundRow& row : soundRows()) made.insert(row.name);
  // Matches only a complete quoted name; one put together from pieces at run time has to be added
  // by hand below.
  const std::regex whole("\"(m_[A-Za-z0-9_]+\\.mp3)\"");
  std::set<std::string> named;
  for (const auto& item : fs::recursive_directory_iterator(kSourceDir + "/game")) {
    if (!item.is_regular_file()) continue;
    const std::string text = readText(item.path().string());
    // Group 1 is the name without its quotes.
    for (std::sregex_iterator m(text.begin(), text.end(), whole), end; m != end; ++m)
      named.insert((*m)[1]);
  }
  // The cheers are named at run time from a number (one to ten).
  for (int k = 1; k <= 10; ++k) named.insert("m_random_" + std::to_string(k) + ".mp3");
  // Guards against a search that finds nothing: the ten cheers alone cannot reach 30.
  EXPECT_GE(named.size(), 30u) << "the game's sound names were not found";
  for (const std::string& name : named) {
    EXPECT_TRUE(made.count(name)) << name << " is played by the game but not made";
    EXPECT_TRUE(fs::exists(kPackDir + "/" + name)) << name << " is not in the pack";
  }
}

#ifdef MINICHORES_HAVE_DESKTOP

// Opens SDL's mixer on the dummy driver, so the tests decode sounds on a machine without a sound
// card.
class Mixer : public testing::Test {
 protected:
  static constexpr int kRate = 44100;
  void SetUp() override {
    // Set before SDL_Init, which picks the audio driver; the 1 replaces a value already in the
    // environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // Loaded chunks are converted to this format, 16-bit stereo at kRate, and measure relies on
    // it.
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

struct Decoded {
  double seconds = 0;
  double peak = 0;      // largest sample, 1 = full scale
  double tailPeak = 0;  // largest sample of the last tenth of a second
  // Samples sitting at either 16-bit limit, the sign of a clipped sound.
  std::size_t fullScale = 0;
};

Decoded measure(const Mix_Chunk& chunk, int rate) {
  Decoded d;
  const auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
  const std::size_t count = chunk.alen / sizeof(Sint16);
  // Samples of both channels lie in turn, hence the division by 2: 176400 bytes are 88200 samples,
  // one second at 44100.
  d.seconds = static_cast<double>(count) / 2 / rate;
  // A tenth of a second is 4410 * 2 = 8820 samples. The min keeps the subtraction from wrapping
  // below zero; for a shorter sound the tail is all of it.
  const std::size_t tail = count - std::min<std::size_t>(count, rate / 10 * 2);
  for (std::size_t i = 0; i < count; ++i) {
    // Dividing by 32768 makes the lowest sample, -32768, exactly 1.
    const double v = std::abs(static_cast<int>(samples[i])) / 32768.0;
    d.peak = std::max(d.peak, v);
    if (i >= tail) d.tailPeak = std::max(d.tailPeak, v);
    if (samples[i] == 32767 || samples[i] == -32768) ++d.fullScale;
  }
  return d;
}

TEST_F(Mixer, EveryEffectAndVoiceDecodesWithItsLengthAndPeaksNearMinusThreeDecibels) {
  // Length ranges by kind: effects are short, a spoken word or cheer a second or two.
  const std::map<std::string, std::pair<double, double>> lengths = {
      {"sox", {0.03, 2.5}}, {"say", {0.25, 3.0}}, {"tune", {6.0, 12.0}}};
  for (const SoundRow& row : soundRows()) {
    SCOPED_TRACE(row.name);
    Mix_Chunk* chunk = Mix_LoadWAV((kPackDir + "/" + row.name).c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const Decoded d = measure(*chunk, kRate);
    // The measures are plain numbers, so the chunk can go before the checks.
    Mix_FreeChunk(chunk);
    // A kind without a range throws here, so a new kind in sounds.tsv needs an entry above.
    const auto [shortest, longest] = lengths.at(row.kind);
    EXPECT_GE(d.seconds, shortest);
    EXPECT_LE(d.seconds, longest);
    // Minus three decibels is about 0.71 of full scale; the bounds 0.5 and 0.85 leave room on both
    // sides of it.
    EXPECT_GT(d.peak, 0.5) << "quieter than -6 dBFS";
    EXPECT_LT(d.peak, 0.85) << "louder than about -1.5 dBFS";
    EXPECT_EQ(d.fullScale, 0u) << "clips";
  }
}

TEST_F(Mixer, TheTunesDecodeAsMusicAndAsEffectsAndEndOnARestSoTheyLoopWithoutAGap) {
  int tunes = 0;
  for (const SoundRow& row : soundRows()) {
    if (row.kind != "tune") continue;
    ++tunes;
    SCOPED_TRACE(row.name);
    const std::string path = kPackDir + "/" + row.name;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    // The -1 asks for endless looping; starting is all that is tested, and the music is halted at
    // once.
    EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    // Loaded a second time as a chunk, because only a chunk gives access to the decoded samples.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const Decoded d = measure(*chunk, kRate);
    Mix_FreeChunk(chunk);
    // Measured against the tune's own peak: at 0.7 the last tenth of a second must stay below
    // 0.035.
    EXPECT_LT(d.tailPeak, 0.05 * d.peak) << "the tune does not end on a rest";
  }
  // The exact count keeps the test from passing on an empty loop, and must change when a tune is
  // added or dropped.
  EXPECT_EQ(tunes, 4);
}

#endif  // MINICHORES_HAVE_DESKTOP

// ---- Credits -----------------------------------------------------------------------------------

TEST(DrawnPack, CreditsNameEveryOutsideSourceItUses) {
  const std::string repo = readText(kSourceDir + "/CREDITS");
  const std::string pack = readText(kPackDir + "/CREDITS");
  // With both copies equal, the mentions below need to be looked for in one of them only.
  EXPECT_EQ(repo, pack) << "the pack carries a stale copy of CREDITS";
  bool emoji = !art::emojiUsed(recipes()).empty(), speech = false, synth = false;
  // The kind tells which tool made a sound: "say" asks for a speech credit, while "sox" and "tune"
  // share the other.
  for (const SoundRow& row : soundRows()) {
    speech = speech || row.kind == "say";
    synth = synth || row.kind == "sox" || row.kind == "tune";
  }
  struct Source {
    bool used;
    std::vector<std::string> mentions;  // what CREDITS must say about it
  };
  const Source sources[] = {
      {emoji, {"Twemoji", "CC BY 4.0", "@twemoji/svg", "Changes:"}},
      {speech, {"eSpeak NG"}},
      {synth, {"SoX"}},
      {fs::exists(kPackDir + "/f_MarkerFelt.ttf"),
       {"Comic Neue", "f_MarkerFelt.ttf", "SIL Open Font License"}},
      {fs::exists(kPackDir + "/f_DalelandsUncialCondensed.otf"),
       {"Leckerli One", "f_DalelandsUncialCondensed.otf"}},
  };
  for (const Source& source : sources) {
    // A source the pack does not use needs no mention, so dropping a font file drops its demand as
    // well.
    if (!source.used) continue;
    for (const std::string& mention : source.mentions)
      EXPECT_NE(repo.find(mention), std::string::npos) << "CREDITS does not say " << mention;
  }
  for (const char* licence :
       {"licenses/Twemoji-CC-BY-4.0.txt", "licenses/ComicNeue.txt", "licenses/LeckerliOne.txt"}) {
    // A missing file counts as 0 bytes and fails the check; asking file_size for it directly would
    // throw instead.
    EXPECT_GT(fs::exists(kPackDir + "/" + licence) ? fs::file_size(kPackDir + "/" + licence) : 0,
              1000u)
        << licence;
  }
}

}  // namespace
