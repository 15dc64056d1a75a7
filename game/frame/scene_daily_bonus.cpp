#include "game/frame/scene_daily_bonus.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/bridge/private_message.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/scene_flow.h"

namespace {

using engine::Vec2;

constexpr const char* kCoinBarPicture = "c_coin_menu.png";
constexpr const char* kCoinPicture = "c_coin.png";
constexpr const char* kCoinBurstFile = "p_coin.plist";
constexpr const char* kCollectPicture = "c_btn_collect.png";
constexpr const char* kCollectPressedPicture = "c_btn_collect_p.png";
constexpr const char* kDimPicture = "e_overlay_black.png";
constexpr const char* kBoardPicture = "sdb_name.png";
constexpr const char* kTickPicture = "sdb_tick.png";
constexpr const char* kClickSound = "m_click.mp3";

// Day d (1..7): its box on the board and its reward.
constexpr Vec2 kDayBox[Scene_DailyBonus::kDays] = {{170, 648}, {320, 648}, {470, 648}, {170, 498},
                                                   {320, 498}, {470, 498}, {320, 368}};
constexpr int kDayReward[Scene_DailyBonus::kDays] = {20, 40, 80, 160, 320, 640, 1280};

constexpr Vec2 kCoinBarAt{320, 1048};
constexpr Vec2 kCoinLabelOffset{30, 0};
constexpr const char* kCoinFont = "f_DalelandsUncialCondensed.otf";
constexpr float kCoinFontSize = 32;
constexpr engine::Color3 kCoinTextColour{0, 0, 0};
constexpr int kCounterZ = 20;
constexpr Vec2 kCollectAt{320, 148};
constexpr float kCollectScale = 0.7f;
constexpr int kCollectMenuZ = 2;
constexpr int kBoardZ = 0;
constexpr float kDimOpacity = 150;
constexpr double kMoveOnDelay = 1.0;
constexpr double kFade = 1.0;

}  // namespace

std::unique_ptr<engine::Scene> Scene_DailyBonus::createScene() {
  return engine::Scene::with<Scene_DailyBonus>();
}

bool Scene_DailyBonus::init() {
  engine::Node::TouchHandlers touch;
  touch.began = [](const engine::Touch&) { return true; };  // the board takes every touch
  touch.swallow = true;
  setTouchHandlers(std::move(touch));
  setKeyReleased([this](int code) { onKey(code); });

  auto& settings = engine::get().settings();
  balance = settings.getInt("coin", 0);

  coinBar = add(engine::Sprite::create(kCoinBarPicture), kCounterZ, "coinBar");
  coinBar->setPosition(kCoinBarAt);
  coinSprite = add(engine::Sprite::create(kCoinPicture), kCounterZ, "coinSprite");
  coinSprite->setVisible(false);
  coinLabel = add(engine::Label::create("", kCoinFont, kCoinFontSize), kCounterZ, "coinLabel");
  coinLabel->setColor(kCoinTextColour);
  coinLabel->setPosition(kCoinBarAt + kCoinLabelOffset);
  coinLabel->setText(std::to_string(settings.getInt("COINS", 0)));

  coinBurst = add(engine::ParticleSystem::create(kCoinBurstFile), kCounterZ, "coinBurst");
  coinBurst->setPosition(layout::kDailyBonusCoins);
  coinBurst->stop();

  auto menu = engine::Menu::create();
  collectButton =
      menu->addButton(engine::Button::create(kCollectPicture, kCollectPressedPicture,
                                             [this](engine::Button* b) { menuCloseCallback(b); }),
                      0, "collectButton");
  collectButton->setPosition(kCollectAt);
  collectButton->setScale(kCollectScale);
  add(std::move(menu), kCollectMenuZ, "collectMenu");

  dimOverlay = add(engine::Sprite::create(kDimPicture), kBoardZ, "dimOverlay");
  dimOverlay->setPosition(layout::kCenter);
  dimOverlay->setOpacity(kDimOpacity);
  board = add(engine::Sprite::create(kBoardPicture), kBoardZ, "board");
  board->setPosition(layout::kCenter);

  for (int d = 0; d < kDays; ++d) {
    dayTick[d] = add(engine::Sprite::create(kTickPicture), d, "dayTick" + std::to_string(d + 1));
    dayTick[d]->setPosition(kDayBox[d]);
    dayTick[d]->setVisible(false);
  }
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
    if (first) motions::play(kClickSound);
    if (!dayLeft) return;
    settings.setInt("DAY", day + 1);
    const int reward = kDayReward[day];
    if (first) {
      coinSprite->setPosition(kDayBox[day]);
      MyClass::coins(coinSprite, coinLabel, coinBurst, reward);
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
  run(engine::seq(engine::delay(kMoveOnDelay), engine::call([this] { leaveFor(flow::age()); })));
}

void Scene_DailyBonus::onKey(int code) {
  if (code != engine::kKeyBack || backPressed || leaving) return;
  backPressed = true;
  engine::get().audio().stopAllEffects();
  motions::play(kClickSound);
  privateMessage("showSlot1");
  // Back wins over a claim's pending move to the age scene; the claim itself stays stored.
  leaveFor(flow::home());
}

void Scene_DailyBonus::leaveFor(SceneFactory next) {
  if (leaving) return;
  leaving = true;
  engine::get().director().replaceScene(next(), kFade);
}
