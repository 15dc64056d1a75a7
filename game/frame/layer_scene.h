// The base of a scene that is one plain layer (the front scenes, the daily bonus, the video
// layer). LayerScene<Self> supplies createScene() and className() for a class that names itself
// with `static constexpr std::string_view kClassName`; mini-games use MiniGameScene instead.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/node.h"
#include "game/frame/click.h"

namespace engine {
struct Touch;
}

namespace frame {

// What the steps of these scenes share.
class PlainLayer : public engine::Layer {
 protected:
  // A one-by-one listener that swallows touches and acts on touch began only; and the key
  // handler.
  void listen(std::function<bool(const engine::Touch&)> began, std::function<void(int)> onKey);
  static void click() { frame::click(); }  // as a press does first
  // Replaces the running scene with next through the one-second fade.
  static void fadeTo(std::unique_ptr<engine::Scene> next);
  // The Back key's latch: release runs on this layer one second after the press.
  void holdKey(std::function<void()> release);
};

template <class Self>
class LayerScene : public PlainLayer {
 public:
  // A scene holding one new layer of Self, built by Self::init().
  static std::unique_ptr<engine::Scene> createScene() { return engine::Scene::with<Self>(); }
  std::string_view className() const override { return Self::kClassName; }
};

}  // namespace frame
