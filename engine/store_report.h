// What a host says about settings writes the disk could not take, and its last try at the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/settings_store.h"

namespace engine {

// The line when writes start failing (key is the first pending one).
std::string pendingStartedText(std::string_view key, std::string_view error);
// The line when every pending write has landed.
std::string pendingClearedText();
// The line naming writes that are lost because the process ends.
std::string pendingLostText(const std::vector<std::string>& keys);
// One more try, waiting longer for a lock than a frame may; the keys still pending after it.
std::vector<std::string> settleAtExit(SettingsStore& store);

}  // namespace engine
