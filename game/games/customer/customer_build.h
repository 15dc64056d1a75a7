// Debug names the counter's three scenes share: name + the 1-based number of index i.
#pragma once

#include <cstddef>
#include <string>

namespace customer {

// "dirt1", "dirt2" for indexes 0 and 1.
inline std::string numbered(const char* name, std::size_t i) {
  return name + std::to_string(i + 1);
}

}  // namespace customer
