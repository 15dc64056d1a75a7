#include "game/frame/script.h"

#include "engine/sprite.h"
#include "game/effects/motions.h"

namespace frame {

namespace detail {
void appendBeat(std::vector<engine::ActionPtr>& parts, double wait, std::function<void()> step) {
  if (wait > 0) parts.push_back(engine::delay(wait));
  if (step) parts.push_back(engine::call(std::move(step)));
}
}  // namespace detail

void enter(std::span<const Entrance> rows) {
  for (const Entrance& row : rows)
    row.node->run(
        motions::slideInBounce(row.target, motions::Slide().after(row.wait).then(row.then)));
}

}  // namespace frame
