#include "game/frame/mini_store.h"

#include <algorithm>
#include <climits>

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/click.h"
#include "game/frame/coin_counter.h"
#include "game/frame/placed.h"
#include "game/frame/placed_button.h"
#include "game/frame/reward_video.h"
#include "game/frame/script.h"

namespace frame {

namespace {

using engine::Button;
using engine::Vec2;

// The two pop-ups, over everything of the scene and hidden; inside them their menus and the
// price label stand at z 1, in the pop-up's own coordinates. Store button n: 1 the video, 2
// unused and hidden, 3 the close button, each in its own menu.
struct Popups {
  frame::Placed coinDialog{"c_coin_bg.png", layout::kCenter, 500};
  frame::PlacedButton buy{"c_coin_buy.png", "c_coin_buy_p.png", {100, 58}};
  frame::PlacedButton cancel{"c_coin_cancel.png", "c_coin_cancel.png", {260, 58}};
  Vec2 priceAt{220, 188};
  frame::Placed storePopup{"c_store_bg.png", layout::kCenter, 500};
  frame::PlacedButton storeButton[3] = {{"c_btn_store_1.png", "c_btn_store_1_p.png", {320, 548}},
                                        {"c_btn_store_2.png", "c_btn_store_2_p.png", {320, 468}},
                                        {"c_btn_store_3.png", "c_btn_store_3_p.png", {610, 808}}};
  int insideZ = 1;
};
constexpr Popups kPopups;

// The coin counter of the scenes that build it; no step shows its bar or label.
constexpr CoinCounter::Rows kCounter{.bar = {{320, 1018}, 50},
                                     .coin = {layout::kCenter, 51},
                                     .label = {{345, 1016}, 55},
                                     .burst = {layout::kCenter, 50},
                                     .barShown = false};

constexpr const char* kBadgePicture = "c_video.png";

constexpr double kCollectInterval = 0.2;
constexpr double kVideoUnlockDelay = 0.3;  // after the video layer has popped itself

constexpr std::string_view kBalanceKey = "coin";
constexpr std::string_view kPendingKey = "COINS";

engine::SettingsStore& settings() {
  return engine::get().settings();
}

}  // namespace

MiniStore::MiniStore(engine::Layer& layer, bool& busy, const StoreSetup& setup)
    : layer_(layer), busy_(busy), setup_(setup) {
  itemState.assign(setup_.rows.size(), {});
  badges_.assign(setup_.rows.size(), {});
}

void MiniStore::buildPopups() {
  auto onBuyCoin = [this](Button* b) { buyCoin(b); };
  coinDialog = placeHidden(&layer_, kPopups.coinDialog, "coinDialog");
  coinMenu = coinDialog->add(engine::Menu::create(), kPopups.insideZ, "coinMenu");
  buyButton = placeButton(coinMenu, kPopups.buy, onBuyCoin, "buyButton");
  cancelButton = placeButton(coinMenu, kPopups.cancel, onBuyCoin, "cancelButton");
  priceLabel = coinDialog->add(engine::Label::create("0", "f_MarkerFelt.ttf", 32), kPopups.insideZ,
                               "priceLabel");
  priceLabel->setColor({255, 255, 255});
  priceLabel->setScale(1.3f);
  priceLabel->setPosition(kPopups.priceAt);

  storePopup = placeHidden(&layer_, kPopups.storePopup, "storePopup");
  for (std::size_t i = 0; i < storeButton.size(); ++i)
    storeButton[i] = placeButtonMenu(
        storePopup, kPopups.storeButton[i], kPopups.insideZ,
        [this](Button* b) { playMiniStore(b); }, "storeButton" + std::to_string(i + 1));
  storeButton[1]->setVisible(false);
}

void MiniStore::buildCoinCounter() {
  if (!setup_.coinCounter) return;
  CoinCounter c = CoinCounter::build(&layer_, kCounter, std::to_string(balance_));
  coinSprite = c.coin;
  coinBar = c.bar;
  coinBurst = c.burst;
  coinLabel = c.label;
}

void MiniStore::start() {
  engine::SettingsStore& s = settings();
  balance_ = s.getInt(kBalanceKey, 0);
  shownBalance_ = balance_;
  layer_.schedule([this] { coinCollect(); }, kCollectInterval);
  for (std::size_t r = 0; r < itemState.size(); ++r)
    for (int e = 0; e < kItemsPerRow; ++e)
      itemState[r][e] = s.getInt(key(setup_.rows[r], e + 1), 0);
}

engine::Sprite* MiniStore::addBadge(int category, int item, Vec2 at, float scale, int z) {
  if (!validItem(category, item) || item < kFirstLockedItem) return nullptr;
  std::string name = "videoBadge" + std::to_string(category) + "_" + std::to_string(item);
  engine::Sprite* b = layer_.add(engine::Sprite::create(kBadgePicture), z, name);
  b->setPosition(at);
  b->setScale(scale);
  b->setFlipX(true);
  b->setVisible(false);
  badges_[category - 1][item - 1] = b;
  return b;
}

std::string MiniStore::key(std::string_view rowPrefix, int entry) {
  return std::string(rowPrefix) + std::to_string(entry);
}

bool MiniStore::validItem(int category, int item) const {
  return category >= 1 && category <= categories() && item >= 1 && item <= kItemsPerRow;
}

std::string MiniStore::itemKey(int category, int item) const {
  if (!validItem(category, item) || item < kFirstLockedItem) return {};
  return key(setup_.rows[category - 1], item - kFirstLockedItem + 1);
}

int MiniStore::value(int category, int item) const {
  if (!validItem(category, item) || item < kFirstLockedItem) return 0;
  return itemState[category - 1][item - kFirstLockedItem];
}

bool MiniStore::owned(int category, int item) const {
  if (!validItem(category, item)) return false;
  return item < kFirstLockedItem || value(category, item) > kOwnedAbove;
}

engine::Sprite* MiniStore::badge(int category, int item) const {
  if (!validItem(category, item)) return nullptr;
  return badges_[category - 1][item - 1];
}

void MiniStore::showBadges(int category) {
  for (int item = kFirstLockedItem; item <= kItemsPerRow; ++item)
    if (engine::Sprite* b = badge(category, item)) b->setVisible(!owned(category, item));
}

void MiniStore::hideBadges() {
  for (auto& row : badges_)
    for (engine::Sprite* b : row)
      if (b) b->setVisible(false);
}

void MiniStore::readItem(int category, int item) {
  itemState[category - 1][item - kFirstLockedItem] = settings().getInt(itemKey(category, item), 0);
}

bool MiniStore::offer(int category, int item) {
  // Anything not owned is offered: a stray value of 1..9 (never written by the game) would
  // otherwise leave the scene busy with nothing to clear it.
  if (!validItem(category, item) || owned(category, item)) return false;
  offeredCategory_ = category;
  offeredItem_ = item;
  priceLabel->setText(kItems[item - 1].priceText);
  MyClass::miniGameBtn(storePopup, coinDialog);
  return true;
}

void MiniStore::playMiniStore(Button* sender) {
  click();
  if (sender == storeButton[0]) {
    engine::get().director().pushScene(Reward_Video::createScene());
    storePopup->setVisible(false);
    // Held while the video layer covers the scene: the unlock comes 0.3 s after it has gone.
    layer_.run(beats({{kVideoUnlockDelay, [this] { videoUnlock(); }}}));
  } else if (sender == storeButton[2]) {
    storePopup->setVisible(false);
    busy_ = false;
  }
}

void MiniStore::videoUnlock() {
  const int category = offeredCategory_, item = offeredItem_;
  if (validItem(category, item) && item >= kFirstLockedItem) {
    engine::SettingsStore& s = settings();
    // Values only in the transaction: it may run again later, when the scene is gone.
    s.transaction([&s, itemKeyText = itemKey(category, item)] {
      // The balance is re-read here, so coins credited meanwhile are never written over.
      s.setInt(kBalanceKey, s.getInt(kBalanceKey, 0));
      s.setInt(itemKeyText, kVideoUnlockValue);
    });
    balance_ = s.getInt(kBalanceKey, 0);
    readItem(category, item);
    markOwned(category, item);
  }
  busy_ = false;
}

void MiniStore::buyCoin(Button* sender) {
  engine::get().audio().stopAllEffects();
  click();
  if (sender == buyButton) {
    busy_ = false;
    buy();
  } else if (sender == cancelButton) {
    coinDialog->setVisible(false);
    busy_ = false;
  }
}

void MiniStore::buy() {
  const int category = offeredCategory_, item = offeredItem_;
  if (!validItem(category, item) || item < kFirstLockedItem) return;
  if (owned(category, item)) {  // never charged twice for one item
    coinDialog->setVisible(false);
    return;
  }
  const int price = kItems[item - 1].price;
  engine::SettingsStore& s = settings();
  // The check and the debit see the same stored balance: coins never go below zero. When the
  // disk cannot take it now it runs again later, scene or not: values inside, and the scene is
  // only touched on the first run.
  s.transaction([this, &s, item, price, itemKeyText = itemKey(category, item)] {
    int stored = s.getInt(kBalanceKey, 0);
    if (stored < price) return;
    int after = stored - price;
    if (!s.replaying() && coinSprite && coinLabel) {
      coinSprite->setPosition(setup_.coinStart[item - 1]);
      MyClass::coins(coinSprite, coinLabel, after);
    }
    s.setInt(kBalanceKey, after);
    s.setInt(itemKeyText, price);
  });
  balance_ = s.getInt(kBalanceKey, 0);
  readItem(category, item);
  if (!owned(category, item)) {
    motions::play("m_wrong.mp3");
    MyClass::miniGameBtn(storePopup, coinDialog);
    busy_ = true;
    return;
  }
  markOwned(category, item);
  motions::play("m_coin.mp3");
}

void MiniStore::markOwned(int category, int item) {
  coinDialog->setVisible(false);
  if (engine::Sprite* b = badge(category, item)) b->setVisible(false);
}

void MiniStore::coinCollect() {
  engine::SettingsStore& s = settings();
  // Cached reads while nothing is to be credited: no write lock taken against the shell five
  // times a second. A negative balance left by the shell is credited too, which clamps it.
  if (s.getInt(kPendingKey, 0) != 0 || s.getInt(kBalanceKey, 0) < 0) {
    // One transaction: a credit the shell writes between the read and the reset is never lost.
    s.transaction([&s] {
      long long pending = s.getInt(kPendingKey, 0);
      long long stored = s.getInt(kBalanceKey, 0);
      long long sum = std::clamp(stored + pending, 0LL, static_cast<long long>(INT_MAX));
      s.setInt(kBalanceKey, static_cast<int>(sum));
      s.setInt(kPendingKey, 0);
    });
  }
  balance_ = s.getInt(kBalanceKey, 0);
  if (balance_ == shownBalance_) return;
  shownBalance_ = balance_;
  if (coinLabel) coinLabel->setText(std::to_string(balance_));
}

}  // namespace frame
