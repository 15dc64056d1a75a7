// Numbered sprites: their pictures are a prefix, the number and ".png" ("scc_dirt_" + 3 + ".png"),
// and their debug names the member's name and the number ("dirt3"). Numbers count from 1.
#pragma once

#include <string>

namespace frame {

std::string numbered(const char* prefix, int n);    // "prefix" + n + ".png"
std::string numberedName(const char* name, int n);  // "name" + n

}  // namespace frame
