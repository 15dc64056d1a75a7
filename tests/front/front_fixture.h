// Shared set-up of the front-end scene tests: a fresh engine, music on, and helpers to start a
// scene, reach its layer and press what it shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/node.h"
#include "game/base/music_state.h"
#include "tests/support/engine_fixture.h"

namespace front_test {

using testing_support::centreOf;
using testing_support::expectAt;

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
