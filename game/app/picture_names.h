// Every picture the game names, made by the build from the placeholder pack's manifest (which a
// test holds to the game's sources): what a host checks an asset folder for.
#pragma once

#include <string_view>
#include <vector>

const std::vector<std::string_view>& pictureNames();
