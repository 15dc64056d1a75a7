#include "game/frame/mini_store.h"

#include <algorithm>
#include <climits>

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/reward_video.h"

namespace frame {

namespace {

using engine::Button;
using engine::Vec2;

constexpr int kPopupZ = 500;  // coin dialog and store pop-up, over everything of the scene
constexpr int kInsideZ = 1;   // menus and the label inside the pop-ups

// Coin dialog (never shown by a scene: the offer sends it away as the store comes in).
constexpr const char* kCoinDialogPicture = "c_coin_bg.png";
constexpr const char* kBuyNormal = "c_coin_buy.png";
constexpr const char* kBuyPressed = "c_coin_buy_p.png";
constexpr const char* kCancelPicture = "c_coin_cancel.png";  // both states
constexpr Vec2 kBuyAt{100, 58};
constexpr Vec2 kCancelAt{260, 58};
constexpr const char* kPriceFont = "f_MarkerFelt.ttf";
constexpr float kPriceSize = 32;
constexpr engine::Color3 kPriceColour{255, 255, 255};
constexpr float kPriceScale = 1.3f;
constexpr Vec2 kPriceAt{220, 188};

// Store pop-up: button 1 the video, 2 unused and hidden, 3 the close button.
constexpr const char* kStorePicture = "c_store_bg.png";
constexpr std::array<Vec2, 3> kStoreButtonAt = {{{320, 548}, {320, 468}, {610, 808}}};
constexpr std::array<const char*, 3> kStoreButtonName = {"storeButton1", "storeButton2",
                                                         "storeButton3"};

// Coin counter of the scenes that build it.
constexpr const char* kCoinPicture = "c_coin.png";
constexpr int kCoinZ = 51;
constexpr const char* kCoinBarPicture = "c_coin_menu.png";
constexpr Vec2 kCoinBarAt{320, 1018};
constexpr int kCoinBarZ = 50;
constexpr const char* kCoinBurstFile = "p_coin.plist";
constexpr int kCoinBurstZ = 50;
constexpr const char* kCoinFont = "f_DalelandsUncialCondensed.otf";
constexpr float kCoinFontSize = 32;
constexpr engine::Color3 kCoinColour{0, 0, 0};
constexpr Vec2 kCoinLabelAt{345, 1016};
constexpr int kCoinLabelZ = 55;

constexpr const char* kBadgePicture = "c_video.png";

constexpr double kCollectInterval = 0.2;
constexpr double kVideoUnlockDelay = 0.3;  // after the video layer has popped itself

constexpr const char* kClick = "m_click.mp3";
constexpr const char* kWrong = "m_wrong.mp3";
constexpr const char* kCoinSound = "m_coin.mp3";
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
  coinDialog = layer_.add(engine::Sprite::create(kCoinDialogPicture), kPopupZ, "coinDialog");
  coinDialog->setPosition(layout::kCenter);
  coinDialog->setVisible(false);
  coinMenu = coinDialog->add(engine::Menu::create(), kInsideZ, "coinMenu");
  coinMenu->setPosition({0, 0});
  buyButton = coinMenu->addButton(
      Button::create(kBuyNormal, kBuyPressed, [this](Button* b) { buyCoin(b); }), 0, "buyButton");
  buyButton->setPosition(kBuyAt);
  cancelButton = coinMenu->addButton(
      Button::create(kCancelPicture, kCancelPicture, [this](Button* b) { buyCoin(b); }), 0,
      "cancelButton");
  cancelButton->setPosition(kCancelAt);
  priceLabel =
      coinDialog->add(engine::Label::create("0", kPriceFont, kPriceSize), kInsideZ, "priceLabel");
  priceLabel->setColor(kPriceColour);
  priceLabel->setScale(kPriceScale);
  priceLabel->setPosition(kPriceAt);

  storePopup = layer_.add(engine::Sprite::create(kStorePicture), kPopupZ, "storePopup");
  storePopup->setPosition(layout::kCenter);
  storePopup->setVisible(false);
  for (std::size_t i = 0; i < storeButton.size(); ++i) {
    std::string n = std::to_string(i + 1);
    engine::Menu* menu = storePopup->add(engine::Menu::create(), kInsideZ);
    menu->setPosition({0, 0});
    storeButton[i] =
        menu->addButton(Button::create("c_btn_store_" + n + ".png", "c_btn_store_" + n + "_p.png",
                                       [this](Button* b) { playMiniStore(b); }),
                        0, kStoreButtonName[i]);
    storeButton[i]->setPosition(kStoreButtonAt[i]);
  }
  storeButton[1]->setVisible(false);
}

void MiniStore::buildCoinCounter() {
  if (!setup_.coinCounter) return;
  coinSprite = layer_.add(engine::Sprite::create(kCoinPicture), kCoinZ, "coinSprite");
  coinSprite->setPosition(layout::kCenter);
  coinSprite->setVisible(false);
  coinBar = layer_.add(engine::Sprite::create(kCoinBarPicture), kCoinBarZ, "coinBar");
  coinBar->setPosition(kCoinBarAt);
  coinBar->setVisible(false);
  coinBurst = layer_.add(engine::ParticleSystem::create(kCoinBurstFile), kCoinBurstZ, "coinBurst");
  coinBurst->setPosition(layout::kCenter);
  coinBurst->stop();
  coinLabel = layer_.add(engine::Label::create(std::to_string(balance_), kCoinFont, kCoinFontSize),
                         kCoinLabelZ, "coinLabel");
  coinLabel->setColor(kCoinColour);
  coinLabel->setPosition(kCoinLabelAt);
  coinLabel->setVisible(false);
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
  priceLabel->setText(kItemPriceText[item - 1]);
  MyClass::miniGameBtn(storePopup, coinDialog);
  return true;
}

void MiniStore::playMiniStore(Button* sender) {
  motions::play(kClick);
  if (sender == storeButton[0]) {
    engine::get().director().pushScene(Reward_Video::createScene());
    storePopup->setVisible(false);
    // Held while the video layer covers the scene: the unlock comes 0.3 s after it has gone.
    layer_.run(
        engine::seq(engine::delay(kVideoUnlockDelay), engine::call([this] { videoUnlock(); })));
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
  motions::play(kClick);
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
  const int price = kItemPrice[item - 1];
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
    motions::play(kWrong);
    MyClass::miniGameBtn(storePopup, coinDialog);
    busy_ = true;
    return;
  }
  markOwned(category, item);
  motions::play(kCoinSound);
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
