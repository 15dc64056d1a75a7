#include "game/front/scene_selection.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/bridge/private_message.h"
#include "game/effects/motions.h"
#include "game/front/scene_home.h"
#include "game/front/scene_loading.h"

namespace {

using engine::Vec2;

constexpr const char* kBackgroundPicture = "ss_bg.jpg";
constexpr const char* kButtonPrefix = "ss_btn_";  // + 1..5 + ".png"
constexpr const char* kLockPicture = "c_lock.png";
constexpr const char* kSparkleFile = "p_done.plist";
constexpr const char* kPromptSound = "m_select.mp3";
constexpr const char* kClickSound = "m_click.mp3";
constexpr Vec2 kButtonAt[Scene_Selection::kLevels] = {
    {90, 228}, {320, 233}, {580, 338}, {320, 418}, {110, 533}};
constexpr int kBackgroundZ = 1, kButtonZ = 5, kLockZ = 10, kSparkleZ = 50;
constexpr const char* kBuildMessages[] = {"showSlotB", "showSlotBT", "cacheSlot2"};
constexpr double kPromptDelay = 1.0;
constexpr double kPickDelay = 1.0;  // the sparkle plays this long before the loading scene
constexpr double kFade = 1.0;
constexpr double kKeyLatch = 1.0;

}  // namespace

std::unique_ptr<engine::Scene> Scene_Selection::createScene() {
  return engine::Scene::with<Scene_Selection>();
}

bool Scene_Selection::init() {
  engine::Node::TouchHandlers touch;
  touch.began = [this](const engine::Touch& t) { return onTouchBegan(t); };
  touch.swallow = true;
  setTouchHandlers(std::move(touch));
  setKeyReleased([this](int code) { onKey(code); });

  for (const char* message : kBuildMessages) privateMessage(message);
  // The first mini-game is always open, whatever a damaged store says.
  highest = std::max(0, engine::get().settings().getInt("HighestLevel", 0));

  add(engine::Sprite::create(kBackgroundPicture), kBackgroundZ, "background")
      ->setPosition(layout::kCenter);
  for (int i = 0; i < kLevels; ++i) {
    std::string number = std::to_string(i + 1);
    button[i] =
        add(engine::Sprite::create(kButtonPrefix + number + ".png"), kButtonZ, "button" + number);
    button[i]->setPosition(kButtonAt[i]);
  }
  for (int i = 0; i < kLevels; ++i) {
    if (highest >= i) continue;
    lock[i] = add(engine::Sprite::create(kLockPicture), kLockZ, "lock" + std::to_string(i + 1));
    lock[i]->setPosition(kButtonAt[i]);
  }

  run(engine::seq(engine::delay(kPromptDelay), motions::sound(kPromptSound)));
  sparkle = add(engine::ParticleSystem::create(kSparkleFile), kSparkleZ, "sparkle");
  sparkle->stop();
  return true;
}

bool Scene_Selection::onTouchBegan(const engine::Touch& touch) {
  engine::get().audio().stopAllEffects();
  for (int i = 0; i < kLevels; ++i) {
    if (picking || leaving) break;
    if (!button[i]->boundingBox().contains(touch.location)) continue;
    motions::play(kClickSound);
    engine::get().settings().setInt("level", i);
    if (highest < i) continue;  // locked: the click and the stored level only
    pick(i, touch.location);
  }
  return true;
}

void Scene_Selection::pick(int level, engine::Vec2 at) {
  picking = true;
  stopAllActions();
  unscheduleAll();
  sparkle->setPosition(at);
  sparkle->restart();
  run(engine::seq(engine::delay(kPickDelay), engine::call([this, level] {
                    // Back may have won the second: its way home stands and no second scene
                    // change follows, but the pick is still stored.
                    if (!leaving) {
                      leaving = true;
                      engine::get().director().replaceScene(Scene_Loading::createScene(), kFade);
                    }
                    engine::get().settings().setInt("SelectedLevel", level + 1);
                  })));
}

void Scene_Selection::onKey(int code) {
  if (code != engine::kKeyBack || keyBusy || leaving) return;
  keyBusy = true;
  leaving = true;  // also cancels a pick still waiting for its second
  motions::play(kClickSound);
  engine::get().director().replaceScene(Scene_Home::createScene(), kFade);
  run(engine::seq(engine::delay(kKeyLatch), engine::call([this] {
                    keyBusy = false;
                    privateMessage("showSlot1");
                  })));
}

void Scene_Selection::backMenuCallback(engine::Button*) {}

void Scene_Selection::menuCloseCallback(engine::Button*) {}

void Scene_Selection::eventHandler(engine::Button*) {
  motions::play(kClickSound);
}
