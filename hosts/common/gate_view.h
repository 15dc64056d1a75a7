// The grown-ups' gate as a node tree in design points, drawn with the pack's pictures and font
// over the game by whatever renderer a host has (the engine must exist: sprites and labels take
// their sizes from it).
#pragma once

#include <memory>

#include "engine/node.h"

namespace host {

class AdultGate;

// A tree of what the gate shows now; empty (a bare node) when it is closed.
std::unique_ptr<engine::Node> gateTree(AdultGate& gate);

}  // namespace host
