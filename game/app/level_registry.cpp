#include "game/app/level_registry.h"

#include <array>

namespace {
// Filled in as the mini-games exist: level 0 car cleanup, 1 room, 2 customer, 3 skateboard,
// 4 flower bouquet.
constexpr std::array<SceneFactory, 5> kLevels = {nullptr, nullptr, nullptr, nullptr, nullptr};
}  // namespace

SceneFactory miniGameFactory(int level) {
  if (level < 0 || level >= int(kLevels.size())) return nullptr;
  return kLevels[level];
}
