// Scripted chains in one shape, so an intro, a closing or a phase change reads as its own list
// of steps. Two kinds of table:
//   - a chain: rows "wait so long, then do this step", run as one sequence on one node;
//   - an entrance: rows "this node waits so long, then slides to its target", each node on its own.
// A game's file holds its rows and its steps; the building is here, once.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/motion.h"

namespace engine {
class Sprite;
}

namespace frame {

// One row of a chain. Rows keep every wait of their list as its own row: two waits merged into
// one, or an empty step dropped between them, can end a frame apart.
template <class Scene>
struct Beat {
  double wait;                      // seconds before the step; 0: the step follows at once
  void (Scene::*step)() = nullptr;  // null: the row is only its wait
};

namespace detail {
// Appends a row's wait (none when 0) and its step (none when empty) to a chain.
void appendBeat(std::vector<engine::ActionPtr>& parts, double wait, std::function<void()> step);
}  // namespace detail

// The rows as one sequence on the node that runs it: wait, step, wait, step ...
template <class Scene, std::size_t N>
engine::ActionPtr beats(Scene* scene, const Beat<Scene> (&rows)[N]) {
  std::vector<engine::ActionPtr> parts;
  for (const Beat<Scene>& row : rows) {
    std::function<void()> step;
    if (row.step) step = [scene, fn = row.step] { (scene->*fn)(); };
    detail::appendBeat(parts, row.wait, std::move(step));
  }
  return engine::seq(std::move(parts));
}

// One row of an entrance: the node waits, moves to its target in 0.4 s, plays "m_btn.mp3",
// bounces by (0, -30) and back in 0.1 s each, then calls `then` if set.
struct Entrance {
  engine::Sprite* node;
  double wait;
  engine::Vec2 target;
  std::function<void()> then = {};
};

// Starts every row's slide at once, in the table's order.
void enter(std::span<const Entrance> rows);

}  // namespace frame
