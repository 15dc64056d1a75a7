#include "game/front/scene_selection.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/bridge/private_message.h"
#include "game/effects/motions.h"
#include "game/frame/placed.h"
#include "game/frame/script.h"
#include "game/front/scene_home.h"
#include "game/front/scene_loading.h"

namespace {

// Button i (0..4, the level number i): its picture and position; a lock over each locked one.
constexpr frame::Placed kButton[Scene_Selection::kLevels] = {{"ss_btn_1.png", {90, 228}, 5},
                                                             {"ss_btn_2.png", {320, 233}, 5},
                                                             {"ss_btn_3.png", {580, 338}, 5},
                                                             {"ss_btn_4.png", {320, 418}, 5},
                                                             {"ss_btn_5.png", {110, 533}, 5}};
constexpr frame::Placed kLock{"c_lock.png", {}, 10};  // at its button's position
constexpr frame::Placed kBackground{"ss_bg.jpg", layout::kCenter, 1};
constexpr frame::Placed kSparkle{"p_done.plist", {}, 50};  // moved to the finger by a pick
constexpr const char* kBuildMessages[] = {"showSlotB", "showSlotBT", "cacheSlot2"};
constexpr double kPickDelay = 1.0;  // the sparkle plays this long before the loading scene

}  // namespace

bool Scene_Selection::init() {
  listen([this](const engine::Touch& t) { return onTouchBegan(t); },
         [this](int code) { onKey(code); });

  for (const char* message : kBuildMessages) privateMessage(message);
  // The first mini-game is always open, whatever a damaged store says.
  highest = std::max(0, engine::get().settings().getInt("HighestLevel", 0));

  frame::place(this, kBackground, "background");
  for (int i = 0; i < kLevels; ++i)
    button[i] = frame::place(this, kButton[i], "button" + std::to_string(i + 1));
  for (int i = 0; i < kLevels; ++i)
    if (highest < i)
      lock[i] =
          frame::place(this, kLock.picture, kButton[i].at, kLock.z, "lock" + std::to_string(i + 1));

  run(frame::beats({{1.0, [] { motions::play("m_select.mp3"); }}}));  // the voice prompt
  sparkle = frame::placeStopped(this, kSparkle, "sparkle");
  return true;
}

bool Scene_Selection::onTouchBegan(const engine::Touch& touch) {
  engine::get().audio().stopAllEffects();
  for (int i = 0; i < kLevels; ++i) {
    if (picking || leaving) break;
    if (!button[i]->boundingBox().contains(touch.location)) continue;
    click();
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
  run(frame::beats({{kPickDelay, [this, level] {
                       // Back may have won the second: its way home stands and no second scene
                       // change follows, but the pick is still stored.
                       if (!leaving) {
                         leaving = true;
                         fadeTo(Scene_Loading::createScene());
                       }
                       engine::get().settings().setInt("SelectedLevel", level + 1);
                     }}}));
}

void Scene_Selection::onKey(int code) {
  if (code != engine::kKeyBack || keyBusy || leaving) return;
  keyBusy = true;
  leaving = true;  // also cancels a pick still waiting for its second
  click();
  fadeTo(Scene_Home::createScene());
  holdKey([this] {
    keyBusy = false;
    privateMessage("showSlot1");
  });
}

void Scene_Selection::backMenuCallback(engine::Button*) {}

void Scene_Selection::menuCloseCallback(engine::Button*) {}

void Scene_Selection::eventHandler(engine::Button*) {
  click();
}
