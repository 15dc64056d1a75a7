/*
 * Tests reading particle property lists into ParticleConfig and running ParticleSystem objects
 * from them. The first half builds lists in memory as XML, binary or gzip and checks which fields
 * they fill, what is refused and what is clamped. The second half writes small emitter files into
 * a fresh folder that an Engine uses for its assets, then steps systems by sixtieths of a second.
 * Expected positions, sizes and counts follow from the number of frames run, so the frame length,
 * the emitter defaults in writeEmitter and the numbers in the tests must change together.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/particle_config.h"
#include "engine/particles.h"

namespace {

using engine::ParticleConfig;
using Bytes = std::vector<std::uint8_t>;

constexpr double kFrame = 1.0 / 60;

Bytes bytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// A null result means the input was refused; the tests rely on that to tell refusal from a config
// holding defaults.
std::unique_ptr<ParticleConfig> parse(const Bytes& bytes) {
  return engine::parseParticleConfig(bytes.data(), bytes.size());
}
std::unique_ptr<ParticleConfig> parse(std::string_view text) {
  return parse(bytesOf(text));
}

// A property list with the given dictionary body.
std::string plistDict(std::string_view body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n" +
         std::string(body) + "</dict>\n</plist>\n";
}

Bytes gzip(const Bytes& in) {
  z_stream z{};
  // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
  // own zlib wrapper.
  EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  Bytes out(deflateBound(&z, in.size()) + 32);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // The output buffer is sized by deflateBound plus some room, so a single call with Z_FINISH must
  // reach the end of the stream.
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Base64 wrapped at 64 columns, the way editors write it.
std::string base64(const Bytes& in) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    // Three bytes form 24 bits, with missing bytes taken as zero, and are cut into four groups of
    // six. The single byte 'M' (0x4D) gives indices 19 and 16 and then padding: "TQ==".
    const std::uint32_t n = (in[i] << 16) | (i + 1 < in.size() ? in[i + 1] << 8 : 0) |
                            (i + 2 < in.size() ? in[i + 2] : 0);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < in.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? kAlphabet[n & 63] : '=';
    // Each full line is 65 characters with its newline, so the remainder is 64 just when a line
    // fills up: at size 64, then at 129. The padding test above depends on i, not on out, so the
    // newlines do not disturb it.
    if (out.size() % 65 == 64) out += '\n';
  }
  return out;
}

Bytes toBinaryPlist(const std::string& xml) {
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
  EXPECT_NE(root, nullptr);
  char* bin = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(root, &bin, &length);
  // The bytes are copied before bin is released. The plist library allocated both bin and root, so
  // each needs its own release call.
  Bytes out(bin, bin + length);
  free(bin);
  plist_free(root);
  return out;
}

// A fake picture: a PNG signature followed by a repeating pattern.
Bytes picture() {
  // The signature and pattern make 3008 bytes, two more than a multiple of three, so plain base64
  // of it ends in one '='. No real image data is needed because the tests only compare bytes.
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 3000; ++i) png.push_back(static_cast<std::uint8_t>(i * 7 % 251));
  return png;
}

// Every key an editor writes, each with a distinct value, and where the parser must put it.
struct KeyCase {
  // The key must be spelled exactly as in the file, while field reads the member that key should
  // have filled.
  const char* key;
  std::function<float(const ParticleConfig&)> field;
};
// An entry's position sets its test value: everyKeyPlist writes it and expectEveryKey works it out
// again from the same index. Entries can be added or moved freely as long as both walk this one
// table. Note the capital F that FinishParticleSizeVariance alone carries.
const std::vector<KeyCase> kKeyCases = {
    {"duration", [](const ParticleConfig& c) { return c.duration; }},
    {"particleLifespan", [](const ParticleConfig& c) { return c.lifespan; }},
    {"particleLifespanVariance", [](const ParticleConfig& c) { return c.lifespanVariance; }},
    {"speed", [](const ParticleConfig& c) { return c.speed; }},
    {"speedVariance", [](const ParticleConfig& c) { return c.speedVariance; }},
    {"angle", [](const ParticleConfig& c) { return c.angle; }},
    {"angleVariance", [](const ParticleConfig& c) { return c.angleVariance; }},
    {"gravityx", [](const ParticleConfig& c) { return c.gravityX; }},
    {"gravityy", [](const ParticleConfig& c) { return c.gravityY; }},
    {"sourcePositionVariancex", [](const ParticleConfig& c) { return c.sourceVarianceX; }},
    {"sourcePositionVariancey", [](const ParticleConfig& c) { return c.sourceVarianceY; }},
    {"radialAcceleration", [](const ParticleConfig& c) { return c.radialAccel; }},
    {"radialAccelVariance", [](const ParticleConfig& c) { return c.radialAccelVariance; }},
    {"tangentialAcceleration", [](const ParticleConfig& c) { return c.tangentialAccel; }},
    {"tangentialAccelVariance", [](const ParticleConfig& c) { return c.tangentialAccelVariance; }},
    {"maxRadius", [](const ParticleConfig& c) { return c.maxRadius; }},
    {"maxRadiusVariance", [](const ParticleConfig& c) { return c.maxRadiusVariance; }},
    {"minRadius", [](const ParticleConfig& c) { return c.minRadius; }},
    {"minRadiusVariance", [](const ParticleConfig& c) { return c.minRadiusVariance; }},
    {"rotatePerSecond", [](const ParticleConfig& c) { return c.rotatePerSecond; }},
    {"rotatePerSecondVariance", [](const ParticleConfig& c) { return c.rotatePerSecondVariance; }},
    {"startParticleSize", [](const ParticleConfig& c) { return c.startSize; }},
    {"startParticleSizeVariance", [](const ParticleConfig& c) { return c.startSizeVariance; }},
    {"finishParticleSize", [](const ParticleConfig& c) { return c.finishSize; }},
    {"FinishParticleSizeVariance", [](const ParticleConfig& c) { return c.finishSizeVariance; }},
    {"rotationStart", [](const ParticleConfig& c) { return c.rotationStart; }},
    {"rotationStartVariance", [](const ParticleConfig& c) { return c.rotationStartVariance; }},
    {"rotationEnd", [](const ParticleConfig& c) { return c.rotationEnd; }},
    {"rotationEndVariance", [](const ParticleConfig& c) { return c.rotationEndVariance; }},
    {"startColorRed", [](const ParticleConfig& c) { return c.startColor.r; }},
    {"startColorGreen", [](const ParticleConfig& c) { return c.startColor.g; }},
    {"startColorBlue", [](const ParticleConfig& c) { return c.startColor.b; }},
    {"startColorAlpha", [](const ParticleConfig& c) { return c.startColor.a; }},
    {"startColorVarianceRed", [](const ParticleConfig& c) { return c.startColorVariance.r; }},
    {"startColorVarianceGreen", [](const ParticleConfig& c) { return c.startColorVariance.g; }},
    {"startColorVarianceBlue", [](const ParticleConfig& c) { return c.startColorVariance.b; }},
    {"startColorVarianceAlpha", [](const ParticleConfig& c) { return c.startColorVariance.a; }},
    {"finishColorRed", [](const ParticleConfig& c) { return c.finishColor.r; }},
    {"finishColorGreen", [](const ParticleConfig& c) { return c.finishColor.g; }},
    {"finishColorBlue", [](const ParticleConfig& c) { return c.finishColor.b; }},
    {"finishColorAlpha", [](const ParticleConfig& c) { return c.finishColor.a; }},
    {"finishColorVarianceRed", [](const ParticleConfig& c) { return c.finishColorVariance.r; }},
    {"finishColorVarianceGreen", [](const ParticleConfig& c) { return c.finishColorVariance.g; }},
    {"finishColorVarianceBlue", [](const ParticleConfig& c) { return c.finishColorVariance.b; }},
    {"finishColorVarianceAlpha", [](const ParticleConfig& c) { return c.finishColorVariance.a; }},
};

// Every float key, alternately written as <real> and <integer>, plus the integer keys.
std::string everyKeyPlist() {
  // emitterType is written as a real although its field is compared as a whole number, so the
  // parser has to accept either kind. configName has no check in expectEveryKey; it is there to
  // show that such a key does not upset the parse.
  std::string body =
      "<key>maxParticles</key><integer>250</integer>\n"
      "<key>emitterType</key><real>1</real>\n"
      "<key>blendFuncSource</key><integer>770</integer>\n"
      "<key>blendFuncDestination</key><integer>1</integer>\n"
      "<key>textureFileName</key><string>spark.png</string>\n"
      "<key>configName</key><string>ignored</string>\n";
  for (std::size_t i = 0; i < kKeyCases.size(); ++i) {
    const std::string value = std::to_string(i + 1);
    // Entry 0, duration, becomes the real 1.5 and entry 1, particleLifespan, the integer 2.
    // Distinct values expose two keys that land in each other's fields.
    body += std::string("<key>") + kKeyCases[i].key + "</key>" +
            (i % 2 ? "<integer>" + value + "</integer>\n" : "<real>" + value + ".5</real>\n");
  }
  return plistDict(body);
}

void expectEveryKey(const ParticleConfig& c) {
  EXPECT_EQ(c.maxParticles, 250);
  EXPECT_EQ(c.emitterType, 1);
  EXPECT_EQ(c.blendSource, 770);
  EXPECT_EQ(c.blendDestination, 1);
  EXPECT_EQ(c.textureFileName, "spark.png");
  // The list names a texture file but embeds no picture, so the image bytes must stay empty.
  EXPECT_TRUE(c.textureImage.empty());
  for (std::size_t i = 0; i < kKeyCases.size(); ++i) {
    // Repeats the rule of everyKeyPlist: index plus one, and a half more at even positions. These
    // values are exact in a float.
    EXPECT_FLOAT_EQ(kKeyCases[i].field(c), (i + 1) + (i % 2 ? 0.0f : 0.5f)) << kKeyCases[i].key;
  }
}

TEST(ParticleConfigTest, ReadsEveryEditorKeyFromXml) {
  const auto config = parse(everyKeyPlist());
  ASSERT_NE(config, nullptr);
  expectEveryKey(*config);
}

TEST(ParticleConfigTest, ReadsBinaryAndGzippedLists) {
  const Bytes binary = toBinaryPlist(everyKeyPlist());
  // Makes sure the conversion really gave a binary list; otherwise the parse below could pass by
  // reading XML again.
  ASSERT_EQ(std::string(binary.begin(), binary.begin() + 6), "bplist");
  const auto fromBinary = parse(binary);
  ASSERT_NE(fromBinary, nullptr);
  expectEveryKey(*fromBinary);

  // Here gzip wraps the whole XML file, unlike the picture tests, where it wraps just the image
  // inside a list.
  const auto fromGzip = parse(gzip(bytesOf(everyKeyPlist())));
  ASSERT_NE(fromGzip, nullptr);
  expectEveryKey(*fromGzip);
}

TEST(ParticleConfigTest, MissingKeysKeepDefaults) {
  const auto config = parse(plistDict("<key>maxParticles</key><integer>10</integer>\n"));
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->maxParticles, 10);
  EXPECT_EQ(config->duration, -1);
  // A finish size of -1 is the marker for keeping the start size, which
  // SizeColourAndRotationFollowTheLife checks on a running system.
  EXPECT_EQ(config->finishSize, -1);
  EXPECT_EQ(config->emitterType, 0);
  EXPECT_EQ(config->blendSource, 1);
  EXPECT_EQ(config->blendDestination, 771);
  EXPECT_TRUE(config->textureFileName.empty());
}

TEST(ParticleConfigTest, DecodesEmbeddedPictures) {
  const Bytes png = picture();
  struct Case {
    const char* name;
    std::string value;
  };
  const Case cases[] = {
      {"gzip in base64 string", "<string>" + base64(gzip(png)) + "</string>"},
      {"plain base64 string", "<string>" + base64(png) + "</string>"},
      {"gzip in data", "<data>" + base64(gzip(png)) + "</data>"},
  };
  // The picture must come out byte for byte the same whether or not it was compressed, and the
  // line breaks that base64 puts in must be skipped.
  for (const auto& c : cases) {
    const auto config = parse(plistDict("<key>textureImageData</key>" + c.value + "\n"));
    ASSERT_NE(config, nullptr) << c.name;
    EXPECT_EQ(config->textureImage, png) << c.name;
  }
  // An empty picture string counts as having no picture, not as an error that refuses the list.
  const auto empty = parse(plistDict("<key>textureImageData</key><string></string>\n"));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->textureImage.empty());
}

TEST(ParticleConfigTest, RejectsMalformedInput) {
  const std::string xml = everyKeyPlist();
  const Bytes binary = toBinaryPlist(xml);
  const std::string gz = base64(gzip(picture()));
  // A gzip stream that inflates far beyond any picture.
  const Bytes bomb = gzip(Bytes(20u << 20, 0));
  struct Case {
    const char* name;
    Bytes input;
  };
  // Each of these must refuse the whole list. A value of the wrong kind, such as a dict for speed,
  // is not quietly replaced by the default.
  const Case cases[] = {
      {"empty", {}},
      {"not a property list", bytesOf("particles, please")},
      {"array root", bytesOf("<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
                             "<integer>1</integer></array></plist>")},
      {"string root", bytesOf("<plist version=\"1.0\"><string>x</string></plist>")},
      {"truncated xml", bytesOf(xml.substr(0, xml.size() / 2))},
      {"truncated binary", Bytes(binary.begin(), binary.begin() + binary.size() / 2)},
      {"truncated gzip file",
       [&] {
         // Cutting the compressed bytes in half keeps a valid gzip header, so the failure has to
         // be noticed while inflating.
         Bytes g = gzip(bytesOf(xml));
         g.resize(g.size() / 2);
         return g;
       }()},
      {"maxParticles as array", bytesOf(plistDict("<key>maxParticles</key><array/>\n"))},
      {"maxParticles as word",
       bytesOf(plistDict("<key>maxParticles</key><string>many</string>\n"))},
      {"speed as dict", bytesOf(plistDict("<key>speed</key><dict/>\n"))},
      {"colour as bool", bytesOf(plistDict("<key>startColorRed</key><true/>\n"))},
      {"texture name as number",
       bytesOf(plistDict("<key>textureFileName</key><integer>3</integer>\n"))},
      {"picture not base64",
       bytesOf(plistDict("<key>textureImageData</key><string>@@not base64@@</string>\n"))},
      {"picture with truncated gzip",
       bytesOf(plistDict("<key>textureImageData</key><string>" + gz.substr(0, gz.size() / 2) +
                         "</string>\n"))},
      {"picture inflating without end",
       bytesOf(plistDict("<key>textureImageData</key><string>" + base64(bomb) + "</string>\n"))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse(c.input), nullptr) << c.name;
  }
  // A null pointer is refused even when the length claims ten bytes.
  EXPECT_EQ(engine::parseParticleConfig(nullptr, 10), nullptr);
  EXPECT_EQ(engine::loadParticleConfig("/nonexistent/p_done.plist"), nullptr);
}

// Unlike the malformed cases, these lists are accepted and the odd value is brought into range: a
// count of 4000000000 becomes 10000, -5 becomes 0 and 12.75 is cut to 12. A speed that is not
// finite as a float becomes 0. Numbers written as strings are read too, with spaces around them or
// a leading plus.
TEST(ParticleConfigTest, ClampsHostileNumbers) {
  struct Case {
    const char* name;
    std::string body;
    std::function<float(const ParticleConfig&)> field;
    float expected;
  };
  // Counts are turned into floats so that all cases can share one field type. The limits 10000 and
  // 0xFFFF are exact in a float, so plain equality holds.
  const auto maxParticles = [](const ParticleConfig& c) { return float(c.maxParticles); };
  const auto speed = [](const ParticleConfig& c) { return c.speed; };
  const Case cases[] = {
      {"huge count", "<key>maxParticles</key><integer>4000000000</integer>", maxParticles, 10000},
      {"huge real count", "<key>maxParticles</key><real>1e30</real>", maxParticles, 10000},
      {"negative count", "<key>maxParticles</key><integer>-5</integer>", maxParticles, 0},
      {"count as string", "<key>maxParticles</key><string> 42 </string>", maxParticles, 42},
      {"fractional count", "<key>maxParticles</key><real>12.75</real>", maxParticles, 12},
      {"nan", "<key>speed</key><string>nan</string>", speed, 0},
      {"infinite real", "<key>speed</key><real>1e400</real>", speed, 0},
      {"beyond float", "<key>speed</key><real>1e300</real>", speed, 0},
      {"string real", "<key>speed</key><string>+2.5e1</string>", speed, 25},
      {"negative duration means endless", "<key>duration</key><real>-3.5</real>",
       [](const ParticleConfig& c) { return c.duration; }, -1},
      {"unknown emitter is gravity", "<key>emitterType</key><integer>7</integer>",
       [](const ParticleConfig& c) { return float(c.emitterType); }, 0},
      {"huge blend factor", "<key>blendFuncSource</key><integer>99999999</integer>",
       [](const ParticleConfig& c) { return float(c.blendSource); }, 0xFFFF},
  };
  for (const auto& c : cases) {
    const auto config = parse(plistDict(c.body + "\n"));
    ASSERT_NE(config, nullptr) << c.name;
    EXPECT_EQ(c.field(*config), c.expected) << c.name;
  }
}

// --- Particle systems, built through an engine whose asset folder is a fresh temp dir.

class ParticleSystemTest : public testing::Test {
 protected:
  static std::string makeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "particles-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards. An empty string stands for failure.
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }
  // TearDown runs before the members are destroyed, so engine_ is still alive when its asset
  // folder goes away.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void write(const std::string& file, std::string_view text) {
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // system opens it. Writing to an existing name replaces its content.
    std::ofstream(dir_ + "/" + file, std::ios::binary) << text;
  }
  // A gravity emitter: lifespan 1 s, no spread unless the body says otherwise.
  void writeEmitter(const std::string& file, std::string_view extra) {
    // Sixty particles over a life of one second give 60 births a second, one per kFrame step. Many
    // expected counts in the tests rest on this.
    write(file, plistDict("<key>maxParticles</key><integer>60</integer>\n"
                          "<key>particleLifespan</key><real>1</real>\n" +
                          std::string(extra)));
  }
  void frames(engine::ParticleSystem& p, int n, bool simulate = true) {
    // Steps the system directly, without engine_.frame, so a test controls exactly how many
    // updates it gets.
    for (int i = 0; i < n; ++i) p.update(kFrame, simulate);
  }

  // dir_ must be declared before engine_: members are initialised in declaration order, and the
  // engine is given this path.
  std::string dir_ = makeDir();
  engine::Engine engine_{engine::Services{}, dir_};
};

TEST_F(ParticleSystemTest, FiniteDurationStopsOnItsFrame) {
  writeEmitter("p.plist", "<key>duration</key><real>0.3</real>\n");
  engine::ParticleSystem p("p.plist");
  ASSERT_TRUE(p.valid());
  EXPECT_TRUE(p.emitting());
  // 0.3 s is 18 frames: after 17 about 0.283 s have passed and emission goes on, and the 18th ends
  // it. The emission clock must run even with simulation off. Neither 0.3 nor 1/60 is exact in
  // binary, so rounding must not cost a frame.
  frames(p, 17, false);
  EXPECT_TRUE(p.emitting());
  frames(p, 1, false);
  EXPECT_FALSE(p.emitting());

  // restart counts the duration anew.
  p.restart();
  EXPECT_TRUE(p.emitting());
  frames(p, 17, false);
  EXPECT_TRUE(p.emitting());
  frames(p, 1, false);
  EXPECT_FALSE(p.emitting());
}

TEST_F(ParticleSystemTest, EndlessEmitsUntilStopped) {
  writeEmitter("p.plist", "<key>duration</key><real>-1</real>\n");
  engine::ParticleSystem p("p.plist");
  // 6000 frames are 100 seconds, far longer than the one-second particle life.
  frames(p, 6000, false);
  EXPECT_TRUE(p.emitting());
  p.stop();
  EXPECT_FALSE(p.emitting());
  // Further updates must not switch emission back on after stop; it takes restart to do that.
  frames(p, 10, false);
  EXPECT_FALSE(p.emitting());
  p.restart();
  frames(p, 10, false);
  EXPECT_TRUE(p.emitting());
}

TEST_F(ParticleSystemTest, WithoutSimulationThereAreNoParticles) {
  writeEmitter("p.plist", "");
  engine::ParticleSystem p("p.plist");
  frames(p, 30, true);
  EXPECT_FALSE(p.particles().empty());
  // One update with simulation off drops the particles that are already alive, besides creating no
  // new ones.
  frames(p, 1, false);
  EXPECT_TRUE(p.particles().empty());
  frames(p, 100, false);
  EXPECT_TRUE(p.particles().empty());
}

TEST_F(ParticleSystemTest, SimulationIsBoundedAndParticlesDieAfterTheirLife) {
  writeEmitter("p.plist",
               "<key>particleLifespanVariance</key><real>0.5</real>\n"
               "<key>speed</key><real>80</real>\n"
               "<key>angleVariance</key><real>180</real>\n");
  engine::ParticleSystem p("p.plist");
  // Lives range from 0.5 s to 1.5 s, so even the shortest lasts these 30 frames and every birth is
  // still counted.
  frames(p, 30);
  // Emission runs at maxParticles per lifespan: one particle a frame.
  EXPECT_EQ(p.particles().size(), 30u);
  std::size_t most = 0;
  for (int i = 0; i < 600; ++i) {
    p.update(kFrame, true);
    most = std::max(most, p.particles().size());
    // Lives longer than a second could push the count past 60, so maxParticles must hold as a hard
    // cap on every frame.
    ASSERT_LE(p.particles().size(), 60u);
  }
  // The upper bound alone would also pass if emission had stalled, so the count must have climbed
  // well up at some point.
  EXPECT_GE(most, 40u);

  // After stop, the live ones finish their life (at most 1.5 s) and none are born.
  p.stop();
  std::size_t before = p.particles().size();
  // 90 frames make 1.5 s, the longest life; the extra frame leaves room for rounding.
  for (int i = 0; i < 91; ++i) {
    p.update(kFrame, true);
    ASSERT_LE(p.particles().size(), before);
    before = p.particles().size();
  }
  EXPECT_TRUE(p.particles().empty());

  // restart keeps any live particles and emits again.
  p.restart();
  frames(p, 10);
  EXPECT_EQ(p.particles().size(), 10u);
  p.restart();
  // Ten frames are about 0.17 s, too short for any of these to have died, so a lower count would
  // mean that restart cleared them.
  EXPECT_EQ(p.particles().size(), 10u);
}

TEST_F(ParticleSystemTest, HugeOrBrokenStepsStayBounded) {
  writeEmitter("p.plist", "<key>gravityy</key><real>-500</real>\n");
  engine::ParticleSystem p("p.plist");
  // At 60 births a second this step would ask for 60 billion particles, so the work has to be
  // limited by the cap and not by the elapsed time.
  p.update(1e9, true);
  EXPECT_LE(p.particles().size(), 60u);
  // Steps that are NaN, negative or infinite must leave the count within its cap and must not end
  // an emitter whose duration is endless by default.
  p.update(std::nan(""), true);
  p.update(-1, true);
  p.update(INFINITY, true);
  EXPECT_LE(p.particles().size(), 60u);
  EXPECT_TRUE(p.emitting());
}

TEST_F(ParticleSystemTest, GravityModeMovesAlongTheAngle) {
  writeEmitter("p.plist",
               "<key>speed</key><real>120</real>\n"
               "<key>angle</key><real>90</real>\n");
  engine::ParticleSystem p("p.plist");
  frames(p, 30);
  // particles()[0] is the first born: 30 steps at 120 points a second straight up.
  const engine::Particle& first = p.particles().front();
  EXPECT_NEAR(first.pos.x, 0, 1e-3);
  // Each step moves the particle 120 / 60 = 2 points, and 30 steps give 60. This counts a move in
  // the very update of its birth; without it the result would be 58, outside the tolerance.
  EXPECT_NEAR(first.pos.y, 60, 1e-2);

  writeEmitter("g.plist", "<key>gravityy</key><real>-100</real>\n");
  engine::ParticleSystem falling("g.plist");
  frames(falling, 30);
  // Half a second at -100 gives a velocity near -50 and a fall near 12.5 points. The loose bounds
  // hold whether velocity or position is advanced first.
  EXPECT_LT(falling.particles().front().pos.y, -10);
  EXPECT_LT(falling.particles().front().dir.y, -40);
}

TEST_F(ParticleSystemTest, RadialAndTangentialAccelerationPushFromTheEmitter) {
  // A particle born exactly on the emitter has no direction to be pushed in, so births are spread
  // along x.
  const std::string offCentre = "<key>sourcePositionVariancex</key><real>10</real>\n";
  writeEmitter("still.plist", offCentre);
  writeEmitter("radial.plist", offCentre + "<key>radialAcceleration</key><real>200</real>\n");
  writeEmitter("tangent.plist", offCentre + "<key>tangentialAcceleration</key><real>200</real>\n");
  // The still system has no acceleration, so its particle remains where it was born and serves as
  // the reference for the other two.
  engine::ParticleSystem still("still.plist"), radial("radial.plist"), tangent("tangent.plist");
  frames(still, 30);
  frames(radial, 30);
  frames(tangent, 30);
  // The same seed gives the first particle the same birth place in all three.
  const engine::Vec2 born = still.particles().front().pos;
  // Guards the comparisons below: a birth too close to the centre would make its side and
  // direction unclear.
  ASSERT_GT(std::fabs(born.x), 1);
  EXPECT_EQ(born.y, 0);
  const engine::Vec2 pushed = radial.particles().front().pos;
  // An acceleration of 200 over half a second adds about 25 points outward, on the same side as
  // the birth and without leaving the x axis.
  EXPECT_GT(std::fabs(pushed.x), std::fabs(born.x) + 10);
  EXPECT_EQ(pushed.x > 0, born.x > 0);
  EXPECT_NEAR(pushed.y, 0, 1e-4);
  // Tangential acceleration turns counter-clockwise around the emitter.
  const engine::Vec2 turned = tangent.particles().front().pos;
  EXPECT_GT(std::fabs(turned.y), 5);
  // Counter-clockwise means that a particle to the right of the emitter moves up and one to the
  // left moves down, so y takes the sign of the birth x.
  EXPECT_EQ(turned.y > 0, born.x > 0);
}

TEST_F(ParticleSystemTest, RadialModeCirclesTheEmitter) {
  writeEmitter("p.plist",
               "<key>emitterType</key><integer>1</integer>\n"
               "<key>maxRadius</key><real>100</real>\n"
               "<key>minRadius</key><real>0</real>\n"
               "<key>rotatePerSecond</key><real>90</real>\n");
  engine::ParticleSystem p("p.plist");
  frames(p, 30);
  const engine::Particle& first = p.particles().front();
  // Half its life: half way from radius 100 to 0, a quarter of a turn at 90 degrees a second.
  EXPECT_NEAR(first.radius, 50, 0.5);
  // The position is taken around the emitter at the origin, so its distance from there must equal
  // the stored radius.
  EXPECT_NEAR(std::hypot(first.pos.x, first.pos.y), first.radius, 1e-3);
  // The angle is kept in radians while the file gives degrees: half a second at 90 degrees a
  // second is 45 degrees, or pi / 4.
  EXPECT_NEAR(first.angle, 3.14159265f / 4, 1e-3);
}

TEST_F(ParticleSystemTest, SizeColourAndRotationFollowTheLife) {
  writeEmitter("p.plist",
               "<key>startParticleSize</key><real>10</real>\n"
               "<key>finishParticleSize</key><integer>30</integer>\n"
               "<key>rotationEnd</key><real>180</real>\n"
               "<key>startColorRed</key><real>1</real>\n"
               "<key>finishColorBlue</key><real>1</real>\n"
               "<key>startColorAlpha</key><real>1</real>\n");
  writeEmitter("same.plist",
               "<key>startParticleSize</key><real>16</real>\n"
               "<key>finishParticleSize</key><real>-1</real>\n");
  engine::ParticleSystem p("p.plist");
  engine::ParticleSystem same("same.plist");
  frames(p, 30);
  frames(same, 30);
  // After 30 frames the first particle is at half its life, so each value lies midway: size from
  // 10 to 30 gives 20 and rotation from 0 to 180 gives 90. Red and alpha fade from 1 to 0 while
  // blue rises from 0 to 1, and all three meet at 0.5.
  const engine::Particle& half = p.particles().front();
  EXPECT_NEAR(half.size, 20, 0.01);
  EXPECT_NEAR(half.rotation, 90, 0.01);
  EXPECT_NEAR(half.color[0], 0.5, 1e-3);
  EXPECT_NEAR(half.color[2], 0.5, 1e-3);
  EXPECT_NEAR(half.color[3], 0.5, 1e-3);
  // With -1 as its finish size the particle keeps 16. Treating -1 as an ordinary size would give
  // 7.5 at half life.
  EXPECT_FLOAT_EQ(same.particles().front().size, 16);
}

TEST_F(ParticleSystemTest, SameFileSameParticles) {
  writeEmitter("p.plist",
               "<key>speed</key><real>50</real>\n"
               "<key>speedVariance</key><real>40</real>\n"
               "<key>angleVariance</key><real>180</real>\n"
               "<key>sourcePositionVariancex</key><real>20</real>\n");
  engine::ParticleSystem a("p.plist"), b("p.plist");
  EXPECT_EQ(a.config(), b.config());  // parsed once
  frames(a, 45);
  frames(b, 45);
  ASSERT_EQ(a.particles().size(), b.particles().size());
  bool spread = false;
  for (std::size_t i = 0; i < a.particles().size(); ++i) {
    // Positions are compared exactly, since both systems draw the same random sequence and take
    // the same steps.
    EXPECT_EQ(a.particles()[i].pos, b.particles()[i].pos);
    spread = spread || a.particles()[i].pos.x != a.particles()[0].pos.x;
  }
  // Without this the test would also pass if the variances were ignored and the particles all
  // shared one x.
  EXPECT_TRUE(spread);
}

TEST_F(ParticleSystemTest, ConfigIsReadOncePerFile) {
  writeEmitter("p.plist", "");
  engine::ParticleSystem first("p.plist");
  // The second system must get the config already read, as parsing this text would make it
  // invalid. Other tests write different content under the same name, so a stored config must not
  // carry over from one fixture's engine to the next.
  write("p.plist", "now garbage");
  engine::ParticleSystem second("p.plist");
  EXPECT_TRUE(second.valid());
  EXPECT_EQ(first.config(), second.config());
}

TEST_F(ParticleSystemTest, EngineDrivesSystemsOfTheRunningScene) {
  writeEmitter("p.plist", "<key>duration</key><real>0.5</real>\n");
  auto scene = std::make_unique<engine::Scene>();
  // The raw pointers are borrowed: the scene owns both systems and is itself handed to the
  // director below.
  auto* shown = scene->add(engine::ParticleSystem::create("p.plist"));
  auto* removed = scene->add(engine::ParticleSystem::create("p.plist"));
  engine_.director().runWithScene(std::move(scene));
  // Has to be set before the first frame, since the check after that frame already expects
  // particles.
  engine_.setSimulateParticles(true);
  engine_.frame(kFrame);
  EXPECT_FALSE(shown->particles().empty());
  // A system destroyed between frames is no longer driven.
  removed->removeFromParent();
  // Together with the first frame this makes 29, one short of the 30 that fill 0.5 s. The two
  // frames after the check go one past the end to allow for rounding.
  for (int i = 1; i < 29; ++i) engine_.frame(kFrame);
  EXPECT_TRUE(shown->emitting());
  engine_.frame(kFrame);
  engine_.frame(kFrame);
  EXPECT_FALSE(shown->emitting());
  engine_.setSimulateParticles(false);
  // Turning simulation off takes effect with the next frame, which clears the live particles.
  engine_.frame(kFrame);
  EXPECT_TRUE(shown->particles().empty());
}

TEST_F(ParticleSystemTest, MissingOrMalformedFileGivesAnInertSystem) {
  // The text breaks off inside the dictionary, so the file exists but cannot be parsed. Both kinds
  // of failure must lead to the same behaviour.
  write("bad.plist", "<plist><dict><key>maxParticles</key>");
  for (const char* file : {"missing.plist", "bad.plist"}) {
    engine::ParticleSystem p(file);
    EXPECT_FALSE(p.valid()) << file;
    EXPECT_EQ(p.config(), nullptr);
    EXPECT_EQ(p.file(), file);
    EXPECT_TRUE(p.emitting());  // emission is as the game set it
    // Two seconds of updates with simulation on must work without a config, and with nothing to
    // describe a particle none may appear.
    frames(p, 120);
    EXPECT_TRUE(p.particles().empty());
    p.stop();
    EXPECT_FALSE(p.emitting());
    // stop and restart still switch the emission flag, so game code can treat such a system like
    // any other.
    p.restart();
    EXPECT_TRUE(p.emitting());
    frames(p, 120);
    EXPECT_TRUE(p.particles().empty());
  }
}

}  // namespace
