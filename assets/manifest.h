// The two placeholder-pack manifests: picture rows and particle rows, read from tab-separated
// text. Shared by the pack generator and its tests so both agree on one format.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace placeholder {

// How a placeholder picture is painted.
enum class Look { kSolid, kFrame, kStrip, kDot };

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct PictureEntry {
  std::string name;  // file name inside the pack, ending in .png or .jpg
  int width = 0;
  int height = 0;
  Rgb colour;
  Look look = Look::kSolid;
};

// Which motion a particle file describes.
enum class ParticleStyle { kSparkle, kBurst, kFinal, kTouch, kSpray };

struct ParticleEntry {
  std::string name;  // file name inside the pack, ending in .plist
  ParticleStyle style = ParticleStyle::kSparkle;
  Rgb colour;
};

template <typename Entry>
struct Manifest {
  std::vector<Entry> entries;
  std::vector<std::string> errors;  // "LINE: what is wrong"; empty when the whole file is good
};

// Largest side a placeholder may have; far above any screen, small enough to stay cheap.
inline constexpr int kMaxSide = 4096;

namespace detail {

// The pieces of text between separators (one piece when there is none).
inline std::vector<std::string_view> splitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at - start));
    if (at == std::string_view::npos) break;
    start = at + separator.size();
  }
  return pieces;
}

inline std::vector<std::string_view> splitTabs(std::string_view line) {
  return splitAt(line, "\t");
}

inline bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A file name the pack can hold: letters, digits and _ . - only, no folders, no hidden files.
inline bool plainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

inline bool parseSide(std::string_view text, int& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= kMaxSide;
}

inline bool parseColour(std::string_view text, Rgb& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  std::array<std::uint8_t, 3> parts{};
  for (std::size_t i = 0; i < 3; ++i) {
    const char* first = text.data() + 1 + 2 * i;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(first, first + 2, value, 16);
    if (ec != std::errc() || end != first + 2) return false;
    parts[i] = static_cast<std::uint8_t>(value);
  }
  out = {parts[0], parts[1], parts[2]};
  return true;
}

inline bool parseLook(std::string_view text, Look& out) {
  if (text == "solid")
    out = Look::kSolid;
  else if (text == "frame")
    out = Look::kFrame;
  else if (text == "strip")
    out = Look::kStrip;
  else if (text == "dot")
    out = Look::kDot;
  else
    return false;
  return true;
}

inline bool parseStyle(std::string_view text, ParticleStyle& out) {
  if (text == "sparkle")
    out = ParticleStyle::kSparkle;
  else if (text == "burst")
    out = ParticleStyle::kBurst;
  else if (text == "final")
    out = ParticleStyle::kFinal;
  else if (text == "touch")
    out = ParticleStyle::kTouch;
  else if (text == "spray")
    out = ParticleStyle::kSpray;
  else
    return false;
  return true;
}

// Calls row(lineNumber, fields) for every line that is neither blank nor a # comment.
template <typename Row>
void forEachRow(std::string_view text, Row&& row) {
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() != '#') row(lineNumber, splitTabs(line));
    if (end == text.size()) break;
    start = end + 1;
  }
}

inline std::string where(int line, std::string_view what) {
  return std::to_string(line) + ": " + std::string(what);
}

}  // namespace detail

// Parses picture rows: name, width, height, colour and an optional look (solid by default).
inline Manifest<PictureEntry> parsePictureManifest(std::string_view text) {
  Manifest<PictureEntry> result;
  std::set<std::string, std::less<>> names;
  detail::forEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
    auto fail = [&](std::string_view what) { result.errors.push_back(detail::where(line, what)); };
    if (f.size() != 4 && f.size() != 5) return fail("expected 4 or 5 tab-separated fields");
    PictureEntry e;
    e.name = std::string(f[0]);
    if (!detail::plainFileName(e.name)) return fail("bad file name '" + e.name + "'");
    if (!detail::endsWith(e.name, ".png") && !detail::endsWith(e.name, ".jpg"))
      return fail("picture name must end in .png or .jpg: '" + e.name + "'");
    if (!detail::parseSide(f[1], e.width) || !detail::parseSide(f[2], e.height))
      return fail("width and height must be whole numbers from 1 to 4096");
    if (!detail::parseColour(f[3], e.colour)) return fail("colour must be #rrggbb");
    if (f.size() == 5 && !detail::parseLook(f[4], e.look))
      return fail("look must be solid, frame, strip or dot");
    if (!names.insert(e.name).second) return fail("duplicate name '" + e.name + "'");
    result.entries.push_back(std::move(e));
  });
  return result;
}

// Parses particle rows: name, style, colour.
inline Manifest<ParticleEntry> parseParticleManifest(std::string_view text) {
  Manifest<ParticleEntry> result;
  std::set<std::string, std::less<>> names;
  detail::forEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
    auto fail = [&](std::string_view what) { result.errors.push_back(detail::where(line, what)); };
    if (f.size() != 3) return fail("expected 3 tab-separated fields");
    ParticleEntry e;
    e.name = std::string(f[0]);
    if (!detail::plainFileName(e.name) || !detail::endsWith(e.name, ".plist"))
      return fail("particle name must be a plain file name ending in .plist: '" + e.name + "'");
    if (!detail::parseStyle(f[1], e.style))
      return fail("style must be sparkle, burst, final, touch or spray");
    if (!detail::parseColour(f[2], e.colour)) return fail("colour must be #rrggbb");
    if (!names.insert(e.name).second) return fail("duplicate name '" + e.name + "'");
    result.entries.push_back(std::move(e));
  });
  return result;
}

// A file name without its extension: the text drawn on a placeholder.
inline std::string_view stemOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

// Whole file as text; false when it cannot be read.
inline bool readTextFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

}  // namespace placeholder
