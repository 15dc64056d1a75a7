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
#include "game/frame/script.h"

namespace {

// The pictures at the centre, in build order: the background, the box, the loading picture on
// its first frame (it flickers between the two), the bar's background; then the bar, by its
// bottom-left corner.
struct Pictures {
  const char* frames[2] = {"sl_loading_1.png", "sl_loading_2.png"};
  frame::Placed background{"sl_bg.jpg", layout::kCenter, 1};
  frame::Placed box{"sl_box_back.png", layout::kCenter, 4};
  frame::Placed picture{frames[0], layout::kCenter, 6};
  frame::Placed barBack{"sl_bar_bg.png", layout::kCenter, 4};
  frame::Placed bar{"sl_bar.png", {63, 505.5}, 4};
};
constexpr Pictures kPictures;

// The schedule, in seconds from the end of the build. First the bar climbs: +5 every 0.2 s from
// the start, 18 steps, up to 90. Then the last steps (values above 100 keep the bar full), the
// interstitial request and the start of the mini-game.
struct Step {
  double at;
  int progress;
};
struct Schedule {
  int climbSteps = 18;
  int climbBy = 5;
  double climbEvery = 0.2;
  Step last[4] = {{5.4, 95}, {5.6, 100}, {5.8, 105}, {6.0, 110}};
  double adAt = 6.5;
  double startAt = 7.5;
  double fade = 0.8;  // the mini-game's fade in, shorter than the other scenes' second
};
constexpr Schedule kSchedule;

}  // namespace

bool Scene_Loading::init() {
  background = frame::place(this, kPictures.background, "background");
  frame::place(this, kPictures.box, "boxBack");
  loadingPicture = frame::place(this, kPictures.picture, "loadingPicture");

  auto show = [this](const char* picture) {
    return [this, picture] { Animations::changetexture(loadingPicture, picture); };
  };
  const auto& [first, second] = kPictures.frames;
  run(engine::forever(frame::beats(
      {{0.2, show(first)}, {0.2, show(second)}, {0.2, show(first)}, {0.2, show(second)}})));

  frame::place(this, kPictures.barBack, "barBack");
  bar = add(engine::ProgressBar::create(kPictures.bar.picture), kPictures.bar.z, "bar");
  bar->setAnchor({0, 0});
  bar->setPosition(kPictures.bar.at);
  bar->setPercent(0);

  // The schedule's times become the waits between its rows.
  std::vector<frame::Beat> timeline;
  double now = 0;
  auto at = [&](double when, std::function<void()> step) {
    timeline.push_back({when > now ? when - now : 0, std::move(step)});
    now = when;
  };
  for (int n = 1; n <= kSchedule.climbSteps; ++n)
    at((n - 1) * kSchedule.climbEvery, [this, n] { advance(n * kSchedule.climbBy); });
  for (const Step& s : kSchedule.last) at(s.at, [this, p = s.progress] { advance(p); });
  at(kSchedule.adAt, [] { privateMessage("showSlot2"); });
  at(kSchedule.startAt, [this] { startMiniGame(); });
  run(frame::beats(timeline));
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
  engine::get().director().replaceScene(factory(), kSchedule.fade);
}
