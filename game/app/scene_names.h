// The class name of every scene the game can run: what a host may wait for.
#pragma once

#include <string_view>
#include <vector>

// In the order a child meets them: front scenes, the daily bonus, the mini-games, their
// sub-scenes, the rewarded video.
const std::vector<std::string_view>& sceneNames();
