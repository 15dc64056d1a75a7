// Scripted chains in one shape, so an intro, a closing or a phase change reads as its own list
// of steps. Two kinds of table:
//   - a chain: rows "wait so long, then do this step", run as one sequence on one node;
//   - an entrance: rows "this node waits so long, then slides to its target", each node on its own.
// A game's file holds its rows and its steps; the building is here, once:
//   auto tool = [this] { showNextTool(); };
//   bar->run(frame::beats({{0.3, tool}, {0.3, tool}, {0.3}}));
#pragma once

#include <functional>
#include <initializer_list>
#include <span>

#include "engine/geometry.h"
#include "engine/motion.h"

namespace engine {
class Node;
}

namespace frame {

// One row of a chain. Rows keep every wait of their list as its own row: two waits merged into
// one, or an empty step dropped between them, can end a frame apart.
struct Beat {
  double wait;                   // seconds before the step; 0: the step follows at once
  std::function<void()> step{};  // empty: the row is only its wait
};

// The rows as one sequence on the node that runs it: wait, step, wait, step ...
engine::ActionPtr beats(std::span<const Beat> rows);
engine::ActionPtr beats(std::initializer_list<Beat> rows);

// One row of an entrance: the node waits, moves to its target in 0.4 s, plays "m_btn.mp3",
// bounces by (0, -30) and back in 0.1 s each, then calls `then` if set.
struct Entrance {
  engine::Node* node;
  double wait;
  engine::Vec2 target;
  std::function<void()> then = {};
};

// Starts every row's slide at once, in the table's order.
void enter(std::span<const Entrance> rows);

}  // namespace frame
