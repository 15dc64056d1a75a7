#include "game/front/scene_loading.h"

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/motion.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/bridge/private_message.h"
#include "game/effects/animations.h"
#include "game/frame/scene_flow.h"

namespace {

using engine::Vec2;

constexpr const char* kBackgroundPicture = "sl_bg.jpg";
constexpr const char* kBoxPicture = "sl_box_back.png";
constexpr const char* kBarBackPicture = "sl_bar_bg.png";
constexpr const char* kBarPicture = "sl_bar.png";
constexpr int kBackgroundZ = 1, kBoxZ = 4, kPictureZ = 6, kBarBackZ = 4, kBarZ = 4;
constexpr const char* kFrames[2] = {"sl_loading_1.png", "sl_loading_2.png"};
constexpr double kFlickerStep = 0.2;
constexpr Vec2 kBarAt{63, 505.5};  // the bar's bottom-left corner

// The bar's first climb: +5 every 0.2 s from the start, 18 steps, up to 90.
constexpr int kClimbSteps = 18, kClimbBy = 5;
constexpr double kClimbEvery = 0.2;
// Then, seconds after the start: the last steps (values above 100 keep the bar full), the
// interstitial request and the start of the mini-game.
struct Step {
  double at;
  int progress;
};
constexpr Step kFinalSteps[] = {{5.4, 95}, {5.6, 100}, {5.8, 105}, {6.0, 110}};
constexpr double kAdAt = 6.5;
constexpr double kStartAt = 7.5;
constexpr double kMiniGameFade = 0.8;

}  // namespace

std::unique_ptr<engine::Scene> Scene_Loading::createScene() {
  return engine::Scene::with<Scene_Loading>();
}

bool Scene_Loading::init() {
  background = add(engine::Sprite::create(kBackgroundPicture), kBackgroundZ, "background");
  background->setPosition(layout::kCenter);
  add(engine::Sprite::create(kBoxPicture), kBoxZ, "boxBack")->setPosition(layout::kCenter);
  loadingPicture = add(engine::Sprite::create(kFrames[0]), kPictureZ, "loadingPicture");
  loadingPicture->setPosition(layout::kCenter);

  std::vector<engine::ActionPtr> flicker;
  for (int n = 0; n < 4; ++n) {
    const char* frame = kFrames[n % 2];
    flicker.push_back(engine::delay(kFlickerStep));
    flicker.push_back(
        engine::call([this, frame] { Animations::changetexture(loadingPicture, frame); }));
  }
  run(engine::forever(engine::seq(std::move(flicker))));

  add(engine::Sprite::create(kBarBackPicture), kBarBackZ, "barBack")->setPosition(layout::kCenter);
  bar = add(engine::ProgressBar::create(kBarPicture), kBarZ, "bar");
  bar->setAnchor({0, 0});
  bar->setPosition(kBarAt);
  bar->setPercent(0);

  std::vector<engine::ActionPtr> timeline;
  double now = 0;
  auto at = [&](double when, std::function<void()> fn) {
    if (when > now) timeline.push_back(engine::delay(when - now));
    timeline.push_back(engine::call(std::move(fn)));
    now = when;
  };
  for (int n = 1; n <= kClimbSteps; ++n)
    at((n - 1) * kClimbEvery, [this, n] { advance(n * kClimbBy); });
  for (const Step& s : kFinalSteps) at(s.at, [this, p = s.progress] { advance(p); });
  at(kAdAt, [] { privateMessage("showSlot2"); });
  at(kStartAt, [this] { startMiniGame(); });
  run(engine::seq(std::move(timeline)));
  return true;
}

void Scene_Loading::advance(int to) {
  progress = to;
  bar->setPercent(float(progress));
}

void Scene_Loading::startMiniGame() {
  int level = engine::get().settings().getInt("level", 0);
  SceneFactory factory = flow::level(level);
  if (!factory) return;  // no such mini-game: stay here, bar full
  engine::get().director().replaceScene(factory(), kMiniGameFade);
}
