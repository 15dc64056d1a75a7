/*
 * Gives plain-layer scenes their common steps: installing touch and key handlers, fading to
 * another scene and timing a key's release.
 */
#include "game/frame/layer_scene.h"

#include <utility>

#include "engine/engine.h"
#include "engine/input.h"
#include "game/frame/script.h"

namespace frame {

void PlainLayer::listen(std::function<bool(const engine::Touch&)> began,
                        std::function<void(int)> onKey) {
  engine::Node::TouchHandlers touch;
  touch.began = std::move(began);
  touch.swallow = true;
  setTouchHandlers(std::move(touch));
  setKeyReleased(std::move(onKey));
}

void PlainLayer::fadeTo(std::unique_ptr<engine::Scene> next) {
  engine::get().director().replaceScene(std::move(next), 1.0);
}

// The release is an action of this layer, so stopping the layer's actions would drop it.
void PlainLayer::holdKey(std::function<void()> release) {
  run(beats({{1.0, std::move(release)}}));
}

}  // namespace frame
