/*
 * Turns row tables into engine actions: beats() flattens its rows into one sequence, while enter()
 * runs a separate slide on each row's node.
 */
#include "game/frame/script.h"

#include <vector>

#include "engine/node.h"
#include "game/effects/motions.h"

namespace frame {

engine::ActionPtr beats(std::span<const Beat> rows) {
  std::vector<engine::ActionPtr> parts;
  for (const Beat& row : rows) {
    // {0.3, step} gives a delay and a call, {0, step} just the call.
    if (row.wait > 0) parts.push_back(engine::delay(row.wait));
    if (row.step) parts.push_back(engine::call(row.step));
  }
  return engine::seq(std::move(parts));
}

engine::ActionPtr beats(std::initializer_list<Beat> rows) {
  return beats(std::span<const Beat>(rows.begin(), rows.size()));
}

void enter(std::span<const Entrance> rows) {
  for (const Entrance& row : rows)
    row.node->run(
        motions::slideInBounce(row.target, motions::Slide().after(row.wait).then(row.then)));
}

}  // namespace frame
