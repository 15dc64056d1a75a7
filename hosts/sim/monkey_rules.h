// What the game itself may write under each stored key, whatever it read: checked on every "set"
// event of the trace by monkey runs and by the hostile-value tests.
#pragma once

#include <string>
#include <string_view>

namespace sim {

// Empty when a trace line keeps the rules (lines other than "set" events always do), else what
// is wrong with the write, the line included.
std::string checkGameWrite(std::string_view traceLine);

}  // namespace sim
