// A test engine with one empty running scene, for effects that need their nodes to be running.
#pragma once

#include <memory>

#include "engine/engine.h"
#include "engine/node.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class SceneFixture : public EngineFixture {
 protected:
  SceneFixture() { engine().director().runWithScene(std::make_unique<engine::Scene>()); }
  engine::Scene* scene() { return engine().director().runningScene(); }
  // Adds a node to the running scene and returns the pointer to keep.
  template <class T>
  T* add(std::unique_ptr<T> node) {
    return scene()->add(std::move(node));
  }
};

}  // namespace testing_support
