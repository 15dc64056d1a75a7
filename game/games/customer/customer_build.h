// What the counter's three scenes share in their builds: the counter's background and numbered
// debug names.
#pragma once

#include <cstddef>
#include <string>

#include "game/base/layout.h"
#include "game/frame/placed.h"

namespace customer {

// The snack counter's background; the sub-games lay their panel over the same picture.
inline constexpr frame::Placed kBackground{"ssc_bg.jpg", layout::kCenter, -1};

// "dirt1", "dirt2" for indexes 0 and 1.
inline std::string numbered(const char* name, std::size_t i) {
  return name + std::to_string(i + 1);
}

}  // namespace customer
