#include "game/effects/animations.h"

#include "engine/engine.h"
#include "engine/motion.h"
#include "engine/sprite.h"

namespace {

// Breathing: down to the small scale, up to the large one, each leg this long.
constexpr float kBreathSmall = 0.7f;
constexpr float kBreathLarge = 0.8f;
constexpr double kBreathSeconds = 1.0;

constexpr const char* kSelectedLevel = "SelectedLevel";
constexpr const char* kHighestLevel = "HighestLevel";
// "SelectedLevel" counts the five mini-games from 1; play stores nothing else there.
constexpr int kFirstLevel = 1, kLastLevel = 5;

}  // namespace

void Animations::changetexture(engine::Sprite* sprite, std::string_view picture) {
  if (!sprite) return;
  // The texture cache reads each picture once; the sprite takes the picture's size.
  sprite->setPicture(picture);
}

void Animations::scaleUpDown2(engine::Node* node) {
  if (!node) return;
  node->run(engine::forever(engine::seq(engine::scaleTo(kBreathSeconds, kBreathSmall),
                                        engine::scaleTo(kBreathSeconds, kBreathLarge))));
}

void Animations::unlockScene() {
  engine::SettingsStore& store = engine::get().settings();
  // One transaction, so the raise cannot interleave with another writer of the progress keys.
  store.transaction([&store] {
    int selected = store.getInt(kSelectedLevel, 0);
    if (selected < kFirstLevel || selected > kLastLevel) return;  // left by the shell: no level
    if (store.getInt(kHighestLevel, 0) < selected) store.setInt(kHighestLevel, selected);
  });
}
