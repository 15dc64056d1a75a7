// Files a hostile world puts where the game expects its own: a FIFO or a folder in place of a
// store companion, picture, particle file, font or script must never hang or crash the game; a
// picture header claiming an enormous size is refused before decoding; a particle file nested
// deeper than a parser's stack can take is refused before the parser sees it; and the host's
// picture cache stays within its budget.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/particle_config.h"
#include "engine/picture_header.h"
#include "engine/plist_shape.h"
#include "engine/regular_file.h"
#include "engine/settings_store.h"
#include "engine/texture_cache.h"
#include "hosts/common/picture_store.h"
#include "hosts/common/raster_canvas.h"
#include "tests/game/tiny_png.h"
#include "tests/sim/sim_run.h"
#include "tests/support/settings_temp_folder.h"

namespace {

using settings_test::TempFolder;
using settings_test::writeBytes;
using Bytes = std::vector<std::uint8_t>;

// Opening a FIFO for reading blocks until someone opens it for writing, and nobody does here, so
// code that opens one carelessly hangs the test.
void makeFifo(const std::string& path) {
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

// A PNG whose header claims w x h, with a body of one byte: what the decoder would trust.
std::string claimingPng(std::uint32_t w, std::uint32_t h) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  testing_support::putBig32(ihdr, w);
  testing_support::putBig32(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  testing_support::putChunk(png, "IHDR", ihdr);
  // One byte is no complete compressed stream, so only the header can be read; code that sets
  // aside memory from the claimed size does so before it notices.
  testing_support::putChunk(png, "IDAT", {0});
  testing_support::putChunk(png, "IEND", {});
  return std::string(png.begin(), png.end());
}

Bytes gzip(const std::string& in) {
  z_stream z{};
  // Adding 16 to the window bits asks zlib for a gzip header and trailer instead of its own
  // format.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  // Room for the worst case, so a single deflate call with Z_FINISH writes everything and no loop
  // is needed.
  Bytes out(deflateBound(&z, uLong(in.size())) + 64);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = uInt(in.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Depth counts the arrays only, not the plist element around them: 2 gives two opening and two
// closing array tags.
std::string nestedXml(int depth) {
  std::string s = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
  for (int i = 0; i < depth; ++i) s += "<array>";
  for (int i = 0; i < depth; ++i) s += "</array>";
  return s + "</plist>";
}

// A binary list of depth nested one-element arrays; cyclic: the innermost refers to the first.
Bytes nestedBinary(int depth, bool cyclic) {
  Bytes b = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  // Where each object starts, for the table behind them. Depth 3 gives objects at 8, 13, 18 and
  // 23, and the table at 24.
  std::vector<std::uint64_t> offsets;
  auto put32 = [&b](std::uint32_t v) { testing_support::putBig32(b, v); };
  for (int i = 0; i < depth; ++i) {
    offsets.push_back(b.size());
    // The high half of the byte marks an array and the low half is its number of elements.
    b.push_back(0xA1);  // an array of one
    // With depth 3 the references run 0 to 1 to 2 to 3, where 3 is the false below. In the cyclic
    // form object 2 points back to 0, and following the references never ends.
    put32(i + 1 < depth ? std::uint32_t(i + 1) : cyclic ? 0u : std::uint32_t(depth));
  }
  offsets.push_back(b.size());
  b.push_back(0x08);  // false
  const std::uint64_t table = b.size();
  // Offsets are written in 4 bytes and so are the references above; the two sizes set in the
  // trailer must agree with that.
  for (std::uint64_t o : offsets) put32(std::uint32_t(o));
  Bytes trailer(32, 0);
  trailer[6] = 4;  // offset size
  trailer[7] = 4;  // reference size
  auto put64 = [&trailer](int at, std::uint64_t v) {
    for (int k = 0; k < 8; ++k) trailer[at + k] = std::uint8_t(v >> (56 - 8 * k));
  };
  // The trailer ends in three big-endian 64-bit numbers: how many objects there are (the arrays
  // and the false), which one is the root, and where the table starts.
  put64(8, offsets.size());
  put64(16, 0);
  put64(24, table);
  b.insert(b.end(), trailer.begin(), trailer.end());
  return b;
}

// --- The helper itself ------------------------------------------------------------------------

TEST(RegularFile, OpensOnlyRegularFilesAndNeverBlocks) {
  TempFolder folder;
  writeBytes(folder.at("file"), "content");
  makeFifo(folder.at("fifo"));
  struct Case {
    const char* name;
    bool opens;
    const char* says;
  };
  // For the file that opens, the expected text is empty and find matches at once, so there only
  // the return value decides. The "." case is the temporary folder itself.
  for (const Case& c : {Case{"file", true, ""}, Case{"fifo", false, "not a regular file"},
                        Case{"missing", false, "cannot open"}, Case{".", false, "a folder"}}) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::vector<unsigned char> bytes;
    EXPECT_EQ(engine::readRegularFile(folder.at(c.name), 1024, bytes, error), c.opens);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  std::vector<unsigned char> bytes;
  // The file has 7 bytes against a limit of 3. It is refused whole, and the first 3 bytes are not
  // handed out.
  EXPECT_FALSE(engine::readRegularFile(folder.at("file"), 3, bytes, error)) << "over the limit";
  EXPECT_TRUE(bytes.empty());
}

// --- The store's companions ---------------------------------------------------------------------

TEST(HostileFiles, FifoInPlaceOfAStoreFileFailsTheOpenAtOnce) {
  // Each name gets a folder of its own, so every companion has to be checked by itself. SQLite
  // opens the journal and WAL files on its own account, so the check must come before it gets the
  // path.
  for (const char* name :
       {"settings.db", "settings.db-journal", "settings.db-wal", "settings.db-shm"}) {
    SCOPED_TRACE(name);
    TempFolder folder;
    makeFifo(folder.at(name));
    engine::SettingsStore store;
    EXPECT_EQ(store.open(folder.path()), engine::SettingsStore::OpenResult::Failed);
    EXPECT_NE(store.lastError().find("not a regular file"), std::string::npos) << store.lastError();
  }
}

// --- Pictures -----------------------------------------------------------------------------------

TEST(HostileFiles, PictureSizesAreReadFromTheHeaderAndCapped) {
  TempFolder folder;
  // 4096 is the widest side accepted, and wide.png is one over it, so the two pin the limit from
  // both sides.
  testing_support::writeTinyPng(folder.at("ok.png"), 4096, 2);
  writeBytes(folder.at("huge.png"), claimingPng(65535, 65535));
  writeBytes(folder.at("wide.png"), claimingPng(4097, 1));
  makeFifo(folder.at("fifo.png"));
  engine::TextureCache cache(folder.path());
  EXPECT_EQ(cache.sizeOf("ok.png").width, 4096);
  for (const char* name : {"huge.png", "wide.png", "fifo.png", "missing.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(cache.sizeOf(name).width, 0);  // an empty sprite, as for a missing picture
  }
}

class HostPictures : public ::testing::Test {
 protected:
  HostPictures() {
    // Sized before the canvas is made: it gets a raw pointer into this buffer, which a later
    // resize could move.
    pixels.resize(64 * 64);
    canvas = host::makeRasterCanvas({pixels.data(), 64, 64, 64});
  }
  std::vector<std::uint32_t> pixels;
  std::unique_ptr<host::Canvas> canvas;
};

TEST_F(HostPictures, HostileHeadersAndFifosGiveNoPictureQuickly) {
  TempFolder folder;
  writeBytes(folder.at("huge.png"), claimingPng(65535, 65535));
  makeFifo(folder.at("fifo.png"));
  host::PictureStore store(*canvas);
  store.setRoot(folder.path());
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(store.picture("huge.png"), nullptr);
  EXPECT_EQ(store.picture("fifo.png"), nullptr);
  // At four bytes a pixel this header claims about 17 GB. The same bytes go in from memory too,
  // since that way in has no file check before it.
  const std::string huge = claimingPng(65535, 65535);
  EXPECT_EQ(store.fromMemory("embedded", Bytes(huge.begin(), huge.end())), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2))
      << "the header's size was trusted";
  // A refused picture must not be charged to the cache either.
  EXPECT_EQ(store.bytes(), 0u);
}

TEST_F(HostPictures, DecodedPicturesStayWithinTheBudgetButNeverLoseOneDrawnThisFrame) {
  TempFolder folder;
  constexpr int kSide = 32, kPictures = 10;
  // 32 x 32 x 4 is 4096 bytes a picture, so the budget of three is 12288.
  constexpr std::size_t kOne = kSide * kSide * 4;
  for (int i = 0; i < kPictures; ++i)
    testing_support::writeTinyPng(folder.at(std::to_string(i) + ".png"), kSide, kSide);
  host::PictureStore store(*canvas, 3 * kOne);
  store.setRoot(folder.path());
  for (int i = 0; i < kPictures; ++i) {
    ASSERT_NE(store.picture(std::to_string(i) + ".png"), nullptr);
    // The cache is trimmed at the end of a frame, which is why the budget is checked only after
    // this call.
    store.endFrame();
    EXPECT_LE(store.bytes(), 3 * kOne);
  }
  // One frame drawing five: all five stay for that frame, the oldest go after the next.
  for (int i = 0; i < 5; ++i) ASSERT_NE(store.picture(std::to_string(i) + ".png"), nullptr);
  store.endFrame();
  // Five pictures take 20480 bytes, well over the budget, but all were drawn in the frame just
  // ended. Dropping one could take away a picture the frame still needs.
  EXPECT_EQ(store.bytes(), 5 * kOne);
  // Only this picture belongs to the new frame, so the five from the frame before may go until the
  // total fits again.
  ASSERT_NE(store.picture("9.png"), nullptr);
  store.endFrame();
  EXPECT_LE(store.bytes(), 3 * kOne);
}

// --- Particle files -----------------------------------------------------------------------------

TEST(HostileFiles, DeeplyNestedParticleFilesAreRefusedBeforeParsing) {
  // A parser that calls itself once per level runs out of stack on the deep cases, and on the
  // cycle however small the file is. The gzip case makes sure the depth is checked on the unpacked
  // text.
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const std::string deep = nestedXml(200000);
  const Case cases[] = {
      {"xml 200000 deep", Bytes(deep.begin(), deep.end())},
      {"gzip of xml 200000 deep", gzip(deep)},
      {"binary 100000 deep", nestedBinary(100000, false)},
      {"binary cycle", nestedBinary(3, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::parseParticleConfig(c.bytes.data(), c.bytes.size()), nullptr);
  }
  // The text is about 3 MB, 15 bytes for each of the 200000 levels, and shrinks to under 8000. A
  // limit on file size alone would let it in.
  EXPECT_LT(gzip(deep).size(), 8000u) << "the attack is a small file";
}

TEST(HostileFiles, PlistShapeAllowsWhatEditorsWriteAndRefusesDeeper) {
  const std::string ok = nestedXml(16), tooDeep = nestedXml(17);
  // Self-closing tags and tags inside a comment would upset a plain count of opening and closing
  // tags; both texts are shallow and must be accepted.
  const std::string empties = "<plist><dict><key>a</key><array/><dict/></dict></plist>";
  const std::string comment = "<plist><!-- <array><array> --><dict></dict></plist>";
  auto within = [](const std::string& s) {
    return engine::plistShapeWithin(reinterpret_cast<const std::uint8_t*>(s.data()), s.size(), 16,
                                    100000);
  };
  EXPECT_TRUE(within(ok));
  EXPECT_FALSE(within(tooDeep));
  EXPECT_TRUE(within(empties));
  EXPECT_TRUE(within(comment));
  EXPECT_FALSE(within("{\"json\": []}")) << "neither XML nor binary";
  // Both formats share the limit of 16 arrays: the false inside the innermost one does not count
  // as a level.
  Bytes bin = nestedBinary(16, false), deeper = nestedBinary(17, false);
  EXPECT_TRUE(engine::plistShapeWithin(bin.data(), bin.size(), 16, 100000));
  EXPECT_FALSE(engine::plistShapeWithin(deeper.data(), deeper.size(), 16, 100000));
}

TEST(HostileFiles, FifoInPlaceOfAParticleFileGivesNothing) {
  TempFolder folder;
  makeFifo(folder.at("p.plist"));
  EXPECT_EQ(engine::loadParticleConfig(folder.at("p.plist")), nullptr);
}

// --- Scripts ------------------------------------------------------------------------------------

TEST(HostileFiles, AFolderOrAFifoAsScriptOrExpectationIsABadCommandLine) {
  TempFolder folder;
  makeFifo(folder.at("script.sim"));
  makeFifo(folder.at("run.expect"));
  // A valid script, so in the third case only the expectation file can be the cause of the error.
  writeBytes(folder.at("quit.sim"), "quit\n");
  const std::string sim = std::string(MINICHORES_SIM_BINARY) + " ";
  for (const std::string& args :
       {folder.path(), folder.at("script.sim"),
        "--expect " + folder.at("run.expect") + " " + folder.at("quit.sim")}) {
    SCOPED_TRACE(args);
    // The line goes through a shell unquoted, so the temporary folder's path must hold no spaces
    // or other characters the shell acts on.
    std::string command = sim + args + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // The exact code matters: a shell reports a program killed by a signal as 128 plus the
    // signal's number, so a crash cannot pass for a refused command line.
    EXPECT_EQ(WEXITSTATUS(status), 2);
  }
}

}  // namespace
