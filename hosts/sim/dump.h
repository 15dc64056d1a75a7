// The dump event: the scene stack, the running scene, a transition under way and the node tree.
#pragma once

#include "engine/director.h"
#include "engine/node.h"
#include "hosts/sim/json_writer.h"

namespace sim {

// Adds the stack, running, transition and nodes fields of a dump event.
void addDumpFields(JsonWriter& w, const engine::Director& director);

// One node and its subtree as a dump object.
void writeNode(JsonWriter& w, const engine::Node& node);

}  // namespace sim
