// A look at a property list's shape before a parser sees it: the parser recurses once per
// level of nesting (and so does freeing its tree), so a deeply nested file would overflow the
// stack. Works on XML and binary lists without building anything.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// True when the list nests arrays and dictionaries at most maxDepth deep (and, for a binary
// list, is well formed enough to tell and reaches at most maxNodes nodes counting repeats).
// Anything else, including a format that is neither XML nor binary, is false.
bool plistShapeWithin(const std::uint8_t* data, std::size_t size, int maxDepth,
                      std::size_t maxNodes);

}  // namespace engine
