// The mini coin store of the dressing-up steps: item ownership from the settings store, the
// store pop-up with its video button, the coin dialog, and the 0.2 s credit of pending coins.
// Items are named by category (1-based key row of the scene) and item number 1..6 in that row;
// items 1 and 2 are free, items 3..6 use entries 1..4 of the row ("dress1" is item 3).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {
class Button;
class Label;
class Layer;
class Menu;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace frame {

inline constexpr int kItemsPerRow = 6;
inline constexpr int kFirstLockedItem = 3;
// Item 1..6 of a row: its price in coins and the price label's text (items 1 and 2 are free).
struct ItemRow {
  int price;
  std::string_view priceText;
};
inline constexpr ItemRow kItems[kItemsPerRow] = {{0, ""},    {0, ""},    {50, "50"},
                                                 {60, "60"}, {80, "80"}, {100, "100"}};
// Stored value of an item opened by the video button.
inline constexpr int kVideoUnlockValue = 50;
// A stored value above this means owned; 0 (the default) means locked.
inline constexpr int kOwnedAbove = 9;

// Key families, one prefix per row of six keys ("dress" gives "dress1".."dress6").
inline constexpr std::string_view kWardrobeRows[] = {"dress", "neckless", "purse",
                                                     "shoes", "ear",      "hairs"};
inline constexpr std::string_view kBouquetRows[] = {"heart", "flowers"};
inline constexpr std::string_view kCardRows[] = {"cards"};

// What differs between the four store scenes.
struct StoreSetup {
  std::span<const std::string_view> rows;  // key rows read at build; category c is rows[c - 1]
  bool coinCounter = false;                // coin sprite, bar, burst and label are built
  std::array<engine::Vec2, kItemsPerRow> coinStart{};  // where a bought item's coin sets off
};

class MiniStore {
 public:
  // busy is the scene's flag: set while the store is open, cleared when it closes.
  MiniStore(engine::Layer& layer, bool& busy, const StoreSetup& setup);

  // --- Build, in the scene's build order.
  void buildPopups();       // coin dialog and store pop-up, hidden
  void buildCoinCounter();  // coin sprite, bar, burst and label, hidden (when the setup asks)
  void start();             // reads "coin" and the keys, schedules coinCollect every 0.2 s
  // A video badge over locked item (3..6) of category, hidden, flipped; kept for show/hide.
  engine::Sprite* addBadge(int category, int item, engine::Vec2 at, float scale, int z = 20);

  // --- Items.
  static std::string key(std::string_view rowPrefix, int entry);  // "dress" 1 -> "dress1"
  // The key of item 3..6 of category; empty for the free items or outside the rows.
  std::string itemKey(int category, int item) const;
  int value(int category, int item) const;   // stored value as last read; 0 for free items
  bool owned(int category, int item) const;  // free, or stored value above 9
  // Shows the badges of the category's items that are not owned, hides its owned ones.
  void showBadges(int category);
  void hideBadges();  // all categories
  // Offers a locked item: price label, store pop-up in, coin dialog out. False (nothing done)
  // for a free or owned item.
  bool offer(int category, int item);

  // --- Handlers.
  void playMiniStore(engine::Button* sender);
  void buyCoin(engine::Button* sender);
  void coinCollect();  // credits "COINS" into "coin" as one store transaction

  int balance() const { return balance_; }
  int shownBalance() const { return shownBalance_; }
  int offeredCategory() const { return offeredCategory_; }
  int offeredItem() const { return offeredItem_; }  // 0 when nothing has been offered
  int categories() const { return int(itemState.size()); }

  // --- Nodes (debug names are these names; badges are "videoBadge<c>_<item>").
  engine::Sprite* coinDialog = nullptr;
  engine::Menu* coinMenu = nullptr;
  engine::Button* buyButton = nullptr;
  engine::Button* cancelButton = nullptr;
  engine::Label* priceLabel = nullptr;
  engine::Sprite* storePopup = nullptr;
  std::array<engine::Button*, 3> storeButton{};  // 1 video, 2 unused (hidden), 3 close
  engine::Sprite* coinSprite = nullptr;
  engine::Sprite* coinBar = nullptr;
  engine::ParticleSystem* coinBurst = nullptr;
  engine::Label* coinLabel = nullptr;
  // Stored values of every key of the scene's rows, re-read after every write.
  std::vector<std::array<int, kItemsPerRow>> itemState;

 private:
  bool validItem(int category, int item) const;
  engine::Sprite* badge(int category, int item) const;
  void readItem(int category, int item);
  void videoUnlock();
  void buy();
  void markOwned(int category, int item);

  engine::Layer& layer_;
  bool& busy_;
  StoreSetup setup_;
  int balance_ = 0;
  int shownBalance_ = 0;
  int offeredCategory_ = 0;
  int offeredItem_ = 0;
  std::vector<std::array<engine::Sprite*, kItemsPerRow>> badges_;
};

}  // namespace frame
