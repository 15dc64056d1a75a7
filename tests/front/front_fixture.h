// Shared set-up of the front-end scene tests: a fresh engine, music on, and helpers to start a
// scene, reach its layer and press what it shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "game/base/music_state.h"
#include "tests/support/engine_fixture.h"

namespace front_test {

using testing_support::centreOf;
using testing_support::expectAt;

// One piece of a built scene as the rules give it: its debug name, picture (a button's normal
// one; empty for menus, labels and particles), position in its parent, z-order and whether it
// shows at start.
struct Piece {
  const char* name;
  const char* picture;
  engine::Vec2 at;
  int z;
  bool shown;
};

// The first node under root (depth first) with the debug name, or null.
inline const engine::Node* findNamed(const engine::Node* root, const std::string& name) {
  for (const auto& child : root->children()) {
    if (child->name() == name) return child.get();
    if (const engine::Node* n = findNamed(child.get(), name)) return n;
  }
  return nullptr;
}

// Checks each row against the node of that name under root.
inline void expectPieces(const engine::Node* root, const std::vector<Piece>& rows) {
  for (const Piece& row : rows) {
    SCOPED_TRACE(row.name);
    const engine::Node* n = findNamed(root, row.name);
    ASSERT_NE(n, nullptr);
    std::string picture;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(n)) picture = sprite->picture();
    if (auto* button = dynamic_cast<const engine::Button*>(n)) picture = button->normalPicture();
    EXPECT_EQ(picture, row.picture);
    EXPECT_EQ(n->position(), row.at);
    EXPECT_EQ(n->z(), row.z);
    EXPECT_EQ(n->visible(), row.shown);
  }
}

// True when sibling a draws before (under) sibling b.
inline bool drawnUnder(const engine::Node* root, const std::string& a, const std::string& b) {
  std::vector<engine::Node*> order = root->sortedChildren();
  auto at = [&](const std::string& name) {
    return std::find_if(order.begin(), order.end(),
                        [&](const engine::Node* n) { return n->name() == name; });
  };
  return at(a) < at(b) && at(b) != order.end();
}

class FrontFixture : public testing_support::EngineFixture {
 protected:
  // Every process starts with music on; tests that toggle it must not leak into others.
  FrontFixture() { setMusicState(1); }
  ~FrontFixture() override { setMusicState(1); }

  // Builds the scene of L (after any store writes the test made) and runs it as the first scene.
  template <class L>
  L* start() {
    engine().director().runWithScene(L::createScene());
    return layerOf<L>();
  }
  // The layer of class L in the scene on top, or null.
  template <class L>
  L* layerOf() {
    engine::Scene* top = engine().director().topScene();
    if (!top) return nullptr;
    for (const auto& child : top->children())
      if (auto* l = dynamic_cast<L*>(child.get())) return l;
    return nullptr;
  }
  // Centre of a node's box in design points: where a finger presses it.
  void tapOn(const engine::Node* n) { tap(centreOf(n)); }

  // Scene requests ("replace Scene_Age") since the log was last cleared.
  std::vector<std::string> sceneRequests() const { return calls("scene"); }
  int count(const std::string& kind, const std::string& detail) const {
    auto all = calls(kind);
    return int(std::count(all.begin(), all.end(), detail));
  }
  int intAt(const char* key, int def = -12345) { return store().getInt(key, def); }
};

}  // namespace front_test
