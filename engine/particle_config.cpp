// Reads particle-editor property lists. Every value is checked: a hostile or broken file yields
// null, never a crash, and no value in a parsed config can make a system exhaust memory.
#include "engine/particle_config.h"

#include <plist/plist.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/numbers.h"
#include "engine/plist_shape.h"
#include "engine/regular_file.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 16u << 20;   // a property list, after inflating
constexpr std::size_t kMaxImageBytes = 16u << 20;  // an embedded picture, after inflating
constexpr int kMaxBlendFactor = 0xFFFF;            // GL blend factors are small enums
// An editor's file is one dictionary of numbers and strings; the parser recurses per level.
constexpr int kMaxNesting = 16;
constexpr std::size_t kMaxNodes = 100000;
constexpr std::array<std::uint8_t, 2> kGzipMagic = {0x1f, 0x8b};

// Float fields by the key an editor writes. Later aliases override earlier ones.
struct FloatKey {
  const char* key;
  float ParticleConfig::*field;
};
// A missing key leaves its field alone, so either spelling of the finish size variance works by
// itself; with both present the capitalised one wins, because it is read last.
constexpr FloatKey kFloatKeys[] = {
    {"duration", &ParticleConfig::duration},
    {"particleLifespan", &ParticleConfig::lifespan},
    {"particleLifespanVariance", &ParticleConfig::lifespanVariance},
    {"angle", &ParticleConfig::angle},
    {"angleVariance", &ParticleConfig::angleVariance},
    {"speed", &ParticleConfig::speed},
    {"speedVariance", &ParticleConfig::speedVariance},
    {"gravityx", &ParticleConfig::gravityX},
    {"gravityy", &ParticleConfig::gravityY},
    {"sourcePositionVariancex", &ParticleConfig::sourceVarianceX},
    {"sourcePositionVariancey", &ParticleConfig::sourceVarianceY},
    {"radialAcceleration", &ParticleConfig::radialAccel},
    {"radialAccelVariance", &ParticleConfig::radialAccelVariance},
    {"tangentialAcceleration", &ParticleConfig::tangentialAccel},
    {"tangentialAccelVariance", &ParticleConfig::tangentialAccelVariance},
    {"maxRadius", &ParticleConfig::maxRadius},
    {"maxRadiusVariance", &ParticleConfig::maxRadiusVariance},
    {"minRadius", &ParticleConfig::minRadius},
    {"minRadiusVariance", &ParticleConfig::minRadiusVariance},
    {"rotatePerSecond", &ParticleConfig::rotatePerSecond},
    {"rotatePerSecondVariance", &ParticleConfig::rotatePerSecondVariance},
    {"startParticleSize", &ParticleConfig::startSize},
    {"startParticleSizeVariance", &ParticleConfig::startSizeVariance},
    {"finishParticleSize", &ParticleConfig::finishSize},
    {"finishParticleSizeVariance", &ParticleConfig::finishSizeVariance},
    {"FinishParticleSizeVariance", &ParticleConfig::finishSizeVariance},
    {"rotationStart", &ParticleConfig::rotationStart},
    {"rotationStartVariance", &ParticleConfig::rotationStartVariance},
    {"rotationEnd", &ParticleConfig::rotationEnd},
    {"rotationEndVariance", &ParticleConfig::rotationEndVariance},
};

// Colours: the key is the prefix followed by Red, Green, Blue or Alpha.
struct ColorKey {
  const char* prefix;
  ParticleColor ParticleConfig::*field;
};
// Joined with the four channel suffixes these give sixteen keys, such as "startColorRed" and
// "finishColorVarianceAlpha".
constexpr ColorKey kColorKeys[] = {
    {"startColor", &ParticleConfig::startColor},
    {"startColorVariance", &ParticleConfig::startColorVariance},
    {"finishColor", &ParticleConfig::finishColor},
    {"finishColorVariance", &ParticleConfig::finishColorVariance},
};
struct ChannelKey {
  const char* suffix;
  float ParticleColor::*channel;
};
constexpr ChannelKey kChannels[] = {
    {"Red", &ParticleColor::r},
    {"Green", &ParticleColor::g},
    {"Blue", &ParticleColor::b},
    {"Alpha", &ParticleColor::a},
};

// Owns a libplist tree.
struct PlistTree {
  // Filled in by the parser through its address; still null when parsing fails, and then there is
  // nothing to free.
  plist_t root = nullptr;
  ~PlistTree() {
    if (root) plist_free(root);
  }
};

bool startsWithGzip(const std::uint8_t* data, std::size_t size) {
  // The size is tested first, so the two bytes are read only when they exist; an empty vector may
  // pass a null pointer here.
  return size >= 2 && data[0] == kGzipMagic[0] && data[1] == kGzipMagic[1];
}

// Inflates a gzip stream; nullopt when it is broken or inflates beyond limit.
std::optional<std::vector<std::uint8_t>> gunzip(const std::uint8_t* data, std::size_t size,
                                                std::size_t limit) {
  z_stream z{};
  // 15 is zlib's largest window, and adding 16 makes it expect a gzip wrapper instead of a zlib
  // one.
  if (inflateInit2(&z, 15 + 16) != Z_OK) return std::nullopt;
  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, 16384> chunk;
  z.next_in = const_cast<Bytef*>(data);
  int rc = Z_OK;
  std::size_t remaining = size;
  while (rc != Z_STREAM_END) {
    if (z.avail_in == 0) {
      if (remaining == 0) break;  // truncated
      // avail_in is narrower than size_t on 64-bit platforms, so long input is fed in slices of at
      // most 1 GiB.
      const auto take = static_cast<uInt>(std::min<std::size_t>(remaining, 1u << 30));
      z.avail_in = take;
      remaining -= take;
    }
    z.next_out = chunk.data();
    z.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    const std::size_t produced = chunk.size() - z.avail_out;
    // Tested before appending, so a small stream that inflates enormously costs at most one 16 KiB
    // chunk beyond the limit.
    if (out.size() + produced > limit) {
      // Serves only as a value other than Z_STREAM_END: leaving by break instead of return lets
      // inflateEnd() free zlib's state, and the check after it then reports failure.
      rc = Z_MEM_ERROR;
      break;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + produced);
  }
  inflateEnd(&z);
  // Only a stream that reached its end counts, since zlib checks the length and checksum there.
  // Truncated input leaves Z_OK and fails. Bytes after the end are ignored.
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

// Standard base64; whitespace is skipped (editors wrap long lines), anything else foreign fails.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int count = 0;
  bool padded = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      // Padding isn't counted, so it may also be missing; the leftover sextets alone decide how
      // many bytes the tail yields.
      padded = true;
      continue;
    }
    int v;
    if (c >= 'A' && c <= 'Z') {
      v = c - 'A';
    } else if (c >= 'a' && c <= 'z') {
      v = c - 'a' + 26;
    } else if (c >= '0' && c <= '9') {
      v = c - '0' + 52;
    } else if (c == '+') {
      v = 62;
    } else if (c == '/') {
      v = 63;
    } else {
      return std::nullopt;
    }
    if (padded) return std::nullopt;  // data after padding
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    // Four sextets make 24 bits, thus three bytes: "TWFu" gives 19, 22, 5 and 46, which join to
    // 0x4D616E and come out as 77, 97 and 110.
    if (++count == 4) {
      out.push_back(static_cast<std::uint8_t>(bits >> 16));
      out.push_back(static_cast<std::uint8_t>(bits >> 8));
      out.push_back(static_cast<std::uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  if (count == 1) return std::nullopt;  // a lone sextet carries no whole byte
  // Two sextets hold 12 bits, one byte and four spare bits: "TQ" gives 19 and 16, joined 1232, and
  // shifting by 4 leaves 77.
  if (count == 2) out.push_back(static_cast<std::uint8_t>(bits >> 4));
  if (count == 3) {
    // Three sextets hold 18 bits, two bytes and two spare bits, which are dropped.
    out.push_back(static_cast<std::uint8_t>(bits >> 10));
    out.push_back(static_cast<std::uint8_t>(bits >> 2));
  }
  return out;
}

// A number written as <real>, <integer> or a <string> holding one; nullopt for other types.
// Values that are not finite floats read as 0.
std::optional<double> numberOf(plist_t node) {
  double v = 0;
  switch (plist_get_node_type(node)) {
    case PLIST_REAL:
      plist_get_real_val(node, &v);
      break;
    case PLIST_UINT: {
      std::uint64_t u = 0;
      plist_get_uint_val(node, &u);
      v = static_cast<double>(static_cast<std::int64_t>(u));  // negatives come two's complement
      break;
    }
    case PLIST_STRING: {
      std::uint64_t length = 0;
      const char* s = plist_get_string_ptr(node, &length);
      if (!s) return std::nullopt;
      std::string_view text(s, static_cast<std::size_t>(length));
      const auto first = text.find_first_not_of(" \t\r\n");
      // A blank string is no number and fails, unlike a missing key.
      if (first == std::string_view::npos) return std::nullopt;
      text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
      // parseNumber() takes no plus sign, though a file may well hold "+5".
      if (text.front() == '+') text.remove_prefix(1);
      const auto [end, ec] = parseNumber(text.data(), text.data() + text.size(), v);
      // A number too large or too small still counts as a number: "1e999" reads as 0, while "12px"
      // fails because text is left after the 12.
      if (ec == std::errc::result_out_of_range) {
        v = 0;
      } else if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
      }
      break;
    }
    default:
      return std::nullopt;
  }
  // Also catches "inf" and "nan", which parse without error. The bound is float's because
  // readFloat() narrows the result, and converting a double beyond that range is undefined; 1e300
  // becomes 0.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) v = 0;
  return v;
}

// Reads an optional numeric key into out; false when the key holds something else.
bool readNumber(plist_t dict, const char* key, double& out) {
  plist_t node = plist_dict_get_item(dict, key);
  // A missing key is a success that leaves out untouched, which is how the config's defaults
  // survive.
  if (!node) return true;
  const auto v = numberOf(node);
  if (!v) return false;
  out = *v;
  return true;
}

bool readFloat(plist_t dict, const char* key, float& out) {
  // Starts from the present value, so a missing key writes the default back unchanged.
  double v = out;
  if (!readNumber(dict, key, v)) return false;
  out = static_cast<float>(v);
  return true;
}

bool readInt(plist_t dict, const char* key, int lo, int hi, int& out) {
  double v = out;
  if (!readNumber(dict, key, v)) return false;
  // Clamped while still a double, because converting one outside int's range is undefined. With
  // the blend factor limits 70000 becomes 65535, and a fraction is cut off, so 2.9 becomes 2.
  out = static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
  return true;
}

// Both the file name and the embedded picture are optional, and a file may have both. A false
// result means a value of the wrong type or a picture that can't be unpacked, and makes fromDict()
// reject the whole config.
bool readTexture(plist_t dict, ParticleConfig& config) {
  if (plist_t name = plist_dict_get_item(dict, "textureFileName")) {
    if (plist_get_node_type(name) != PLIST_STRING) return false;
    std::uint64_t length = 0;
    const char* s = plist_get_string_ptr(name, &length);
    if (s) config.textureFileName.assign(s, static_cast<std::size_t>(length));
  }
  plist_t image = plist_dict_get_item(dict, "textureImageData");
  if (!image) return true;
  std::vector<std::uint8_t> bytes;
  std::uint64_t length = 0;
  if (plist_get_node_type(image) == PLIST_STRING) {
    const char* s = plist_get_string_ptr(image, &length);
    auto decoded = decodeBase64(std::string_view(s ? s : "", s ? length : 0));
    if (!decoded) return false;
    bytes = std::move(*decoded);
  } else if (plist_get_node_type(image) == PLIST_DATA) {
    const char* s = plist_get_data_ptr(image, &length);
    if (s) bytes.assign(s, s + length);
  } else {
    return false;
  }
  // The picture may be gzipped inside its base64 or data element; without the gzip mark the bytes
  // are kept as they are.
  if (startsWithGzip(bytes.data(), bytes.size())) {
    auto inflated = gunzip(bytes.data(), bytes.size(), kMaxImageBytes);
    if (!inflated) return false;
    bytes = std::move(*inflated);
  }
  // Inflated pictures have met this limit in gunzip(); the test is for those embedded
  // uncompressed.
  if (bytes.size() > kMaxImageBytes) return false;
  config.textureImage = std::move(bytes);
  return true;
}

// Once ok turns false, the && skips every later read, and the half-filled config is dropped at the
// end.
std::unique_ptr<ParticleConfig> fromDict(plist_t dict) {
  auto config = std::make_unique<ParticleConfig>();
  bool ok = readInt(dict, "maxParticles", 0, kMaxParticlesLimit, config->maxParticles);
  // Read as a double and compared with exactly 1, because readInt() with a range of 0 to 1 would
  // turn 2 or 1.5 into 1; here both give 0.
  double emitterType = config->emitterType;
  ok = ok && readNumber(dict, "emitterType", emitterType);
  config->emitterType = emitterType == 1 ? 1 : 0;  // anything unknown falls back to gravity
  ok = ok && readInt(dict, "blendFuncSource", 0, kMaxBlendFactor, config->blendSource);
  ok = ok && readInt(dict, "blendFuncDestination", 0, kMaxBlendFactor, config->blendDestination);
  for (const auto& [key, field] : kFloatKeys) ok = ok && readFloat(dict, key, (*config).*field);
  for (const auto& [prefix, color] : kColorKeys) {
    for (const auto& [suffix, channel] : kChannels) {
      const std::string key = std::string(prefix) + suffix;
      ok = ok && readFloat(dict, key.c_str(), ((*config).*color).*channel);
    }
  }
  ok = ok && readTexture(dict, *config);
  if (!ok) return nullptr;
  // Leaves users of the config a single endless value to test: -0.5 and -20 both become -1, while
  // 0 stays 0.
  if (config->duration < 0) config->duration = -1;  // any negative duration means endless
  return config;
}

}  // namespace

// The steps run from cheap to costly, and each guards the next: size limit, inflating, shape
// check, then the parser. Null stands for failure at any of them.
std::unique_ptr<ParticleConfig> parseParticleConfig(const std::uint8_t* data, std::size_t size) {
  // For a gzipped file this bounds the packed size, and gunzip() bounds the inflated one. Together
  // they keep the later cast to 32 bits lossless.
  if (!data || size == 0 || size > kMaxFileBytes) return nullptr;
  std::optional<std::vector<std::uint8_t>> inflated;
  if (startsWithGzip(data, size)) {
    inflated = gunzip(data, size, kMaxFileBytes);
    if (!inflated || inflated->empty()) return nullptr;
    // From here data points into inflated, which is declared outside this block so that it lives
    // until parsing is done.
    data = inflated->data();
    size = inflated->size();
  }
  // The parser and its free recurse once per level: a deep file would overflow the stack.
  if (!plistShapeWithin(data, size, kMaxNesting, kMaxNodes)) return nullptr;
  PlistTree tree;
  plist_from_memory(reinterpret_cast<const char*>(data), static_cast<std::uint32_t>(size),
                    &tree.root);
  if (!tree.root || plist_get_node_type(tree.root) != PLIST_DICT) return nullptr;
  // Strings and picture bytes are copied into the config, so it stays valid when the tree is freed
  // on return.
  return fromDict(tree.root);
}

std::unique_ptr<ParticleConfig> loadParticleConfig(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  // The error text is dropped: callers get the same null for an unreadable file as for a malformed
  // one.
  if (!readRegularFile(path, kMaxFileBytes, bytes, error)) return nullptr;
  return parseParticleConfig(bytes.data(), bytes.size());
}

}  // namespace engine
