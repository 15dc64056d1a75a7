#include "game/frame/scene_daily_bonus.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "game/base/layout.h"
#include "game/bridge/private_message.h"
#include "game/effects/my_class.h"
#include "game/frame/placed.h"
#include "game/frame/placed_button.h"
#include "game/frame/script.h"

namespace {

using engine::Vec2;

// Day d (1..7): its reward and its box on the board, where its tick sits and its coin sets off.
struct Day {
  int reward;
  Vec2 box;
};
constexpr Day kDay[Scene_DailyBonus::kDays] = {
    {20, {170, 648}},  {40, {320, 648}},  {80, {470, 648}},  {160, {170, 498}},
    {320, {320, 498}}, {640, {470, 498}}, {1280, {320, 368}}};

// The board, in build order: the counter, the collect button, the dim overlay, the board, the
// ticks (each at its day's box, z d - 1, hidden).
constexpr frame::CoinCounter::Rows kCounter{.bar = {{320, 1048}, 20},
                                            .coin = {{}, 20},  // set on the day's box by a claim
                                            .label = {{350, 1048}, 20},
                                            .burst = {layout::kDailyBonusCoins, 20},
                                            .barShown = true};
constexpr struct {
  frame::PlacedButton button{"c_btn_collect.png", "c_btn_collect_p.png", {320, 148}};
  float scale = 0.7f;
  int menuZ = 2;
} kCollect;
constexpr frame::Placed kDim{"e_overlay_black.png", layout::kCenter, 0};  // opacity 150
constexpr frame::Placed kBoard{"sdb_name.png", layout::kCenter, 0};
constexpr const char* kTick = "sdb_tick.png";

constexpr double kMoveOnDelay = 1.0;  // after a claim, before the age scene

}  // namespace

bool Scene_DailyBonus::init() {
  listen([](const engine::Touch&) { return true; },  // the board takes every touch
         [this](int code) { onKey(code); });

  auto& settings = engine::get().settings();
  balance = settings.getInt("coin", 0);
  coinCounter =
      frame::CoinCounter::build(this, kCounter, std::to_string(settings.getInt("COINS", 0)));

  collectButton = frame::placeButtonMenu(
      this, kCollect.button, kCollect.menuZ, [this](engine::Button* b) { menuCloseCallback(b); },
      "collectButton", "collectMenu");
  collectButton->setScale(kCollect.scale);

  dimOverlay = frame::place(this, kDim, "dimOverlay");
  dimOverlay->setOpacity(150);
  board = frame::place(this, kBoard, "board");

  for (int d = 0; d < kDays; ++d)
    dayTick[d] =
        frame::placeHidden(this, {kTick, kDay[d].box, d}, "dayTick" + std::to_string(d + 1));
  // Play only ever stores 0..7 here. A negative count is taken as nothing claimed yet, a count
  // above seven as all seven claimed, so no table is read out of range.
  day = std::clamp(settings.getInt("DAY", 0), 0, kDays);
  for (int d = 0; d < day; ++d) dayTick[d]->setVisible(true);
  return true;
}

void Scene_DailyBonus::menuCloseCallback(engine::Button* sender) {
  if (sender != collectButton || claimed || leaving) return;
  claimed = true;
  auto& settings = engine::get().settings();
  const bool dayLeft = day < kDays;  // after all seven days the visit credits nothing
  // One transaction, so a write of the shell in between is neither lost nor half-seen. When the
  // disk cannot take it now it runs again later, scene or not: values inside, and the scene is
  // only touched on the first run.
  settings.transaction([this, &settings, dayLeft, day = day] {
    const bool first = !settings.replaying();
    settings.setInt("DBCOUNT", 0);
    int arrivals = settings.getInt("ARRVAL", 0);
    settings.setInt("ARRVAL", arrivals < INT_MAX ? arrivals + 1 : arrivals);
    if (first) click();
    if (!dayLeft) return;
    settings.setInt("DAY", day + 1);
    const int reward = kDay[day].reward;
    if (first) {
      coinCounter.coin->setPosition(kDay[day].box);
      MyClass::coins(coinCounter.coin, coinCounter.label, coinCounter.burst, reward);
    }
    // The balance as stored now, not as read at build: nothing written since is lost. A
    // negative balance left by the shell counts as none, as the coin credit takes it.
    int stored = std::max(0, settings.getInt("coin", 0));
    settings.setInt("coin", stored <= INT_MAX - reward ? stored + reward : INT_MAX);
  });
  if (dayLeft) {
    balance = settings.getInt("coin", 0);
    dayTick[day]->setVisible(true);
  }
  run(frame::beats({{kMoveOnDelay, [this] { leaveFor(flow::age()); }}}));
}

void Scene_DailyBonus::onKey(int code) {
  if (code != engine::kKeyBack || backPressed || leaving) return;
  backPressed = true;
  engine::get().audio().stopAllEffects();
  click();
  privateMessage("showSlot1");
  // Back wins over a claim's pending move to the age scene; the claim itself stays stored.
  leaveFor(flow::home());
}

void Scene_DailyBonus::leaveFor(SceneFactory next) {
  if (leaving) return;
  leaving = true;
  fadeTo(next());
}
