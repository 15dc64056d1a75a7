// What the counter's three scenes share in their builds: the counter's background.
#pragma once

#include "game/base/layout.h"
#include "game/frame/placed.h"

namespace customer {

// The snack counter's background; the sub-games lay their panel over the same picture.
inline constexpr frame::Placed kBackground{"ssc_bg.jpg", layout::kCenter, -1};

}  // namespace customer
