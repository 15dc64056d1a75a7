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
#include "game/frame/placed.h"
#include "game/frame/scene_flow.h"

namespace {

// The pictures at the centre, in build order: the background, the box, the loading picture on
// its first frame, the bar's background; then the bar, by its bottom-left corner.
constexpr const char* kFrames[2] = {"sl_loading_1.png", "sl_loading_2.png"};
constexpr frame::Placed kBackground{"sl_bg.jpg", layout::kCenter, 1};
constexpr frame::Placed kBox{"sl_box_back.png", layout::kCenter, 4};
constexpr frame::Placed kPicture{kFrames[0], layout::kCenter, 6};
constexpr frame::Placed kBarBack{"sl_bar_bg.png", layout::kCenter, 4};
constexpr frame::Placed kBar{"sl_bar.png", {63, 505.5}, 4};

// The schedule, in seconds from the end of the build. First the bar climbs: +5 every 0.2 s
// from the start, 18 steps, up to 90.
constexpr struct {
  int steps = 18;
  int by = 5;
  double every = 0.2;
} kClimb;
// Then the last steps (values above 100 keep the bar full), the interstitial request and the
// start of the mini-game, which fades in for 0.8 s.
struct Step {
  double at;
  int progress;
};
constexpr Step kFinalSteps[] = {{5.4, 95}, {5.6, 100}, {5.8, 105}, {6.0, 110}};
constexpr double kAdAt = 6.5;
constexpr double kStartAt = 7.5;

}  // namespace

bool Scene_Loading::init() {
  background = frame::place(this, kBackground, "background");
  frame::place(this, kBox, "boxBack");
  loadingPicture = frame::place(this, kPicture, "loadingPicture");

  std::vector<engine::ActionPtr> flicker;
  for (int n = 0; n < 4; ++n) {
    const char* picture = kFrames[n % 2];
    flicker.push_back(engine::delay(0.2));
    flicker.push_back(
        engine::call([this, picture] { Animations::changetexture(loadingPicture, picture); }));
  }
  run(engine::forever(engine::seq(std::move(flicker))));

  frame::place(this, kBarBack, "barBack");
  bar = add(engine::ProgressBar::create(kBar.picture), kBar.z, "bar");
  bar->setAnchor({0, 0});
  bar->setPosition(kBar.at);
  bar->setPercent(0);

  std::vector<engine::ActionPtr> timeline;
  double now = 0;
  auto at = [&](double when, std::function<void()> fn) {
    if (when > now) timeline.push_back(engine::delay(when - now));
    timeline.push_back(engine::call(std::move(fn)));
    now = when;
  };
  for (int n = 1; n <= kClimb.steps; ++n)
    at((n - 1) * kClimb.every, [this, n] { advance(n * kClimb.by); });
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
  engine::get().director().replaceScene(factory(), 0.8);
}
