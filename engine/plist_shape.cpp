/*
 * Measures nesting with loops and an explicit stack, so the check itself cannot exhaust the call
 * stack on the input it is meant to refuse. The first bytes pick the path: the binary magic leads
 * to a walk of the object table, and text starting with '<' leads to a scan of its tags. The node
 * limit applies to the binary walk only, where many references can lead to one object.
 */
#include "engine/plist_shape.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kBinaryMagic = "bplist00";
constexpr std::size_t kTrailerBytes = 32;

std::uint64_t bigEndian(const std::uint8_t* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// XML: every opening <array> or <dict> that is not empty (<array/>) goes one level down.
bool xmlWithin(std::string_view s, int maxDepth) {
  int depth = 0;
  for (std::size_t at = s.find('<'); at != std::string_view::npos; at = s.find('<', at + 1)) {
    std::string_view rest = s.substr(at + 1);
    if (rest.starts_with("!--")) {
      std::size_t end = s.find("-->", at);
      if (end == std::string_view::npos) return true;  // an open comment holds no elements
      at = end;
      continue;
    }
    bool closing = rest.starts_with('/');
    std::string_view name = rest.substr(closing ? 1 : 0);
    bool nests = name.starts_with("array") || name.starts_with("dict");
    if (!nests) continue;
    std::size_t end = s.find('>', at);
    if (end == std::string_view::npos) return true;
    bool empty = s[end - 1] == '/';
    if (closing) {
      // Depth stops at 0, so stray closing tags cannot earn room for deeper nesting later.
      depth = depth > 0 ? depth - 1 : 0;
    } else if (!empty && ++depth > maxDepth) {
      return false;
    }
  }
  return true;
}

// Binary: walks the object table from the top object without recursion.
bool binaryWithin(const std::uint8_t* data, std::size_t size, int maxDepth, std::size_t maxNodes) {
  if (size < kBinaryMagic.size() + kTrailerBytes) return false;
  const std::uint8_t* trailer = data + size - kTrailerBytes;
  const std::size_t offsetSize = trailer[6], refSize = trailer[7];
  const std::uint64_t objects = bigEndian(trailer + 8, 8);
  const std::uint64_t top = bigEndian(trailer + 16, 8);
  const std::uint64_t table = bigEndian(trailer + 24, 8);
  if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8) return false;
  // Dividing instead of multiplying keeps a huge object count from wrapping; past this line every
  // offset entry below objects lies inside the buffer.
  if (top >= objects || table >= size || objects > (size - table) / offsetSize) return false;
  auto offsetOf = [&](std::uint64_t object) {
    return bigEndian(data + table + object * offsetSize, offsetSize);
  };
  std::vector<std::pair<std::uint64_t, int>> stack{{top, 1}};
  std::size_t visited = 0;
  while (!stack.empty()) {
    auto [object, depth] = stack.back();
    stack.pop_back();
    // An object is counted each time it is reached, so heavily shared children use up the limit. A
    // container that contains itself goes one level deeper per round and fails the depth test if
    // this one does not stop it first.
    if (++visited > maxNodes) return false;
    const std::uint64_t at = offsetOf(object);
    if (at >= table) return false;
    const std::uint8_t marker = data[at];
    const int kind = marker >> 4;
    const bool container = kind == 0xA || kind == 0xC || kind == 0xD;
    if (!container) continue;
    if (depth > maxDepth) return false;
    std::uint64_t count = marker & 0x0F;
    std::uint64_t refs = at + 1;
    // Bytes AF 10 14 read as an array whose count is a 1-byte int: count becomes 20 and refs moves
    // to at + 3.
    if (count == 0x0F) {  // the count follows as an int object
      if (refs >= table || (data[refs] >> 4) != 0x1) return false;
      const std::size_t bytes = std::size_t(1) << (data[refs] & 0x0F);
      if (bytes > 8 || refs + 1 + bytes > table) return false;
      count = bigEndian(data + refs + 1, bytes);
      refs += 1 + bytes;
    }
    // A dictionary stores a key reference and a value reference per entry, hence twice the count.
    const std::uint64_t total = kind == 0xD ? count * 2 : count;
    // Testing count by itself matters because doubling a huge one could wrap to a small total.
    if (count > table || total > (table - refs) / refSize) return false;
    for (std::uint64_t i = 0; i < total; ++i) {
      const std::uint64_t child = bigEndian(data + refs + i * refSize, refSize);
      if (child >= objects || stack.size() >= maxNodes) return false;
      stack.emplace_back(child, depth + 1);
    }
  }
  return true;
}

}  // namespace

bool plistShapeWithin(const std::uint8_t* data, std::size_t size, int maxDepth,
                      std::size_t maxNodes) {
  if (!data || size == 0) return false;
  if (size >= kBinaryMagic.size() && std::memcmp(data, kBinaryMagic.data(), 8) == 0)
    return binaryWithin(data, size, maxDepth, maxNodes);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Skips whitespace and the bytes of a UTF-8 byte order mark before looking for the first tag.
  std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first == std::string_view::npos || text[first] != '<') return false;
  return xmlWithin(text, maxDepth);
}

}  // namespace engine
