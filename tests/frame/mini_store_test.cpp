// The mini coin store: keys and ownership, the store pop-up with its close and video paths,
// the coin dialog, and the 0.2 s coin credit (also against a concurrent writer of "COINS").
#include <gtest/gtest.h>

#include <ostream>

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/frame/reward_video.h"
#include "tests/frame/frame_scenes.h"

namespace frame_test {
namespace {

using frame::MiniStore;
using Strings = std::vector<std::string>;

// Exercises the store that a scene hands out through miniStore(). offer() takes a category and an
// item number, sets the price and drops in the store pop-up; playMiniStore() then handles the
// pop-up's buttons and buyCoin() those of the coin dialog. Closing, cancelling, buying or
// finishing a video clears the scene's busy flag. Two keys carry the money: "coin" is the balance,
// and "COINS" holds coins waiting to be moved into it by a credit that runs every 0.2 s. Each
// locked item has a key of its own, and a stored value of 10 or more means owned.
class MiniStoreTest : public FrameFixture {
 protected:
  // Starts S with the store's nodes settled and the log cleared.
  template <class S>
  S* startStore() {
    // The scene reads its keys while it is built, so a test must write its stored values before
    // calling this.
    S* g = start<S>();
    frames(1);
    clearLog();
    return g;
  }
  // The scene's offer step: click, busy, then the store (as the scene Parts do it).
  static bool offer(frame::MiniGame* g, int category, int item) {
    // Set before the store is asked, so the scene is busy whatever the answer. The test for
    // refused items calls MiniStore::offer() directly instead.
    g->busy = true;
    return g->miniStore()->offer(category, item);
  }
};

// --- Build ---------------------------------------------------------------------------------

TEST_F(MiniStoreTest, PopUpsAreBuiltHiddenOverTheScene) {
  CarScene* g = startStore<CarScene>();
  MiniStore* s = g->miniStore();
  ASSERT_NE(s, nullptr);
  struct Panel {
    engine::Sprite* node;
    const char* name;
    const char* picture;
  };
  // Both panels share one place and one depth, and the swap in offer() decides which of them is
  // seen.
  for (const Panel& p : {Panel{s->coinDialog, "coinDialog", "c_coin_bg.png"},
                         Panel{s->storePopup, "storePopup", "c_store_bg.png"}}) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.node->name(), p.name);
    EXPECT_EQ(p.node->picture(), p.picture);
    EXPECT_EQ(p.node->position(), (Vec2{320, 548}));
    EXPECT_EQ(p.node->z(), 500);
    EXPECT_FALSE(p.node->visible());
    EXPECT_EQ(p.node->parent(), g);
  }
  EXPECT_EQ(s->buyButton->position(), (Vec2{100, 58}));
  EXPECT_EQ(s->buyButton->normalPicture(), "c_coin_buy.png");
  EXPECT_EQ(s->cancelButton->position(), (Vec2{260, 58}));
  EXPECT_EQ(s->cancelButton->pressedPicture(), "c_coin_cancel.png");
  EXPECT_EQ(s->buyButton->parent(), s->cancelButton->parent());  // one menu
  EXPECT_EQ(s->buyButton->parent()->parent(), s->coinDialog);
  // The price reads "0" until an offer sets it.
  EXPECT_EQ(s->priceLabel->text(), "0");
  EXPECT_EQ(s->priceLabel->font(), "f_MarkerFelt.ttf");
  EXPECT_EQ(s->priceLabel->position(), (Vec2{220, 188}));
  EXPECT_FLOAT_EQ(s->priceLabel->scaleX(), 1.3f);

  const Vec2 at[3] = {{320, 548}, {320, 468}, {610, 808}};
  // The names count from 1 and the array from 0: storeButton[0] is "storeButton1".
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    engine::Button* b = s->storeButton[i];
    EXPECT_EQ(b->name(), "storeButton" + std::to_string(i + 1));
    EXPECT_EQ(b->normalPicture(), "c_btn_store_" + std::to_string(i + 1) + ".png");
    EXPECT_EQ(b->position(), at[i]);
    EXPECT_EQ(b->parent()->children().size(), 1u);  // each in a menu of its own
    EXPECT_EQ(b->parent()->parent(), s->storePopup);
    EXPECT_EQ(b->visible(), i != 1);  // button 2 is never shown
  }
  // A scene may leave the counter out. The store then has null pointers here and must still credit
  // coins, as the car test further down checks.
  EXPECT_EQ(s->coinSprite, nullptr);  // the car builds no coin counter
  EXPECT_EQ(s->coinLabel, nullptr);
}

TEST_F(MiniStoreTest, CoinCounterShowsTheBalanceReadAtBuild) {
  store().setInt("coin", 35);
  FlowerScene* g = startStore<FlowerScene>();
  MiniStore* s = g->miniStore();
  EXPECT_EQ(s->balance(), 35);
  EXPECT_EQ(s->shownBalance(), 35);
  ASSERT_NE(s->coinLabel, nullptr);
  EXPECT_EQ(s->coinLabel->text(), "35");
  EXPECT_EQ(s->coinLabel->position(), (Vec2{345, 1016}));
  // The depths stack the counter: bar at 50, coin at 51, number at 55, so the text is drawn over
  // both.
  EXPECT_EQ(s->coinLabel->z(), 55);
  EXPECT_FALSE(s->coinLabel->visible());
  EXPECT_EQ(s->coinSprite->picture(), "c_coin.png");
  EXPECT_EQ(s->coinSprite->z(), 51);
  EXPECT_FALSE(s->coinSprite->visible());
  EXPECT_EQ(s->coinLabel->font(), "f_DalelandsUncialCondensed.otf");
  EXPECT_EQ(s->coinLabel->pointSize(), 32);
  EXPECT_EQ(s->coinLabel->color(), (engine::Color3{0, 0, 0}));
  EXPECT_EQ(s->coinBar->picture(), "c_coin_menu.png");
  EXPECT_EQ(s->coinBar->position(), (Vec2{320, 1018}));
  EXPECT_EQ(s->coinBar->z(), 50);
  EXPECT_FALSE(s->coinBar->visible());
  EXPECT_EQ(s->coinBurst->position(), (Vec2{320, 548}));
  EXPECT_EQ(s->coinBurst->z(), 50);
  EXPECT_FALSE(s->coinBurst->emitting());
}

TEST_F(MiniStoreTest, ScenesWithoutAStoreHaveNone) {
  FormAScene* g = startStore<FormAScene>();
  EXPECT_EQ(g->miniStore(), nullptr);
}

// --- Keys and ownership --------------------------------------------------------------------

TEST_F(MiniStoreTest, TappedItemNumberNamesItsOwnKey) {
  struct Case {
    int scene;  // 0 car (wardrobe), 1 flower (bouquet), 2 pop (cards)
    int category, item;
    // Empty where no key exists: the free items 1 and 2, numbers outside 3 to 6, and categories
    // the scene does not have.
    const char* key;
  };
  // The key number is the item number less 2, so car 1/3 gives "dress1" and 1/6 gives "dress4".
  // The flower scene has two categories, so 3/3 gives nothing.
  const Case cases[] = {
      {0, 1, 3, "dress1"}, {0, 1, 6, "dress4"}, {0, 2, 3, "neckless1"}, {0, 6, 6, "hairs4"},
      {0, 1, 1, ""},       {0, 1, 2, ""},       {0, 7, 3, ""},          {0, 1, 7, ""},
      {0, 0, 3, ""},       {1, 1, 3, "heart1"}, {1, 2, 6, "flowers4"},  {1, 3, 3, ""},
      {2, 1, 4, "cards2"}, {2, 1, 6, "cards4"}, {2, 2, 4, ""},
  };
  CarScene* car = startStore<CarScene>();
  const MiniStore* stores[3] = {car->miniStore(), nullptr, nullptr};
  // These locals keep the two scenes alive while stores[] points into their layers. The scenes are
  // built but never run.
  auto flower = FlowerScene::createScene();
  auto pop = PopScene::createScene();
  // The game layer is the scene's first child.
  stores[1] = static_cast<FlowerScene*>(flower->children().front().get())->miniStore();
  stores[2] = static_cast<PopScene*>(pop->children().front().get())->miniStore();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scene) + ": " + std::to_string(c.category) + "/" +
                 std::to_string(c.item));
    EXPECT_EQ(stores[c.scene]->itemKey(c.category, c.item), c.key);
  }
}

TEST_F(MiniStoreTest, AllKeysOfTheScenesRowsAreReadAtBuild) {
  store().setInt("dress1", 50);
  store().setInt("hairs6", 80);  // read, though no item uses it
  CarScene* g = startStore<CarScene>();
  const MiniStore* s = g->miniStore();
  ASSERT_EQ(s->categories(), 6);
  // itemState counts from 0: [0][0] is the first key of category 1 and [5][5] the sixth key of
  // category 6.
  EXPECT_EQ(s->itemState[0][0], 50);
  EXPECT_EQ(s->itemState[5][5], 80);
  // value() takes the numbers as tapped, so category 1, item 3 is the same entry as
  // itemState[0][0].
  EXPECT_EQ(s->value(1, 3), 50);
}

TEST_F(MiniStoreTest, OwnershipByStoredValue) {
  struct Case {
    int stored;
    bool owned;
  };
  // The line runs between 9 and 10. The four prices and the 50 written by a video all lie above
  // it, and a negative value counts as locked.
  const Case cases[] = {{0, false}, {1, false}, {9, false},  {10, true}, {50, true},
                        {60, true}, {80, true}, {100, true}, {-5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The last scene has to go so that the next one is built afresh and reads the value stored for
    // this case.
    engine().director().clear();
    store().setInt("heart2", c.stored);  // item 4 of the hearts
    FlowerScene* g = start<FlowerScene>();
    EXPECT_EQ(g->miniStore()->owned(1, 4), c.owned);
    EXPECT_TRUE(g->miniStore()->owned(1, 1));  // items 1 and 2 are always free
    EXPECT_TRUE(g->miniStore()->owned(1, 2));
    EXPECT_FALSE(g->miniStore()->owned(1, 3));
  }
}

TEST_F(MiniStoreTest, OwnedInOneWardrobeSceneIsOwnedInTheOther) {
  CarScene* car = startStore<CarScene>();
  offer(car, 2, 5);
  // Button 0 is the video path. Calling the handler directly saves waiting for the pop-up to
  // settle.
  car->miniStore()->playMiniStore(car->miniStore()->storeButton[0]);
  // Long enough for the video layer's 0.5 s and the 0.3 s wait before the unlock.
  seconds(1);
  // Item 5 costs 80, yet a video stores 50 whatever the price. Either value is above the ownership
  // line.
  EXPECT_EQ(store().getInt("neckless3", 0), 50);
  // Another scene on the same keys reads the unlock at build.
  auto again = CarScene::createScene();
  EXPECT_TRUE(static_cast<CarScene*>(again->children().front().get())->miniStore()->owned(2, 5));
}

// --- Badges --------------------------------------------------------------------------------

TEST_F(MiniStoreTest, BadgesShowOnlyOverItemsNotOwned) {
  store().setInt("flowers2", 50);  // card 4 opened by a video earlier
  FlowerScene* g = startStore<FlowerScene>();
  MiniStore* s = g->miniStore();
  // One row and three columns more than needed, so that category and item numbers can index it
  // directly.
  engine::Sprite* b[3][7] = {};
  for (int c = 1; c <= 2; ++c)
    for (int j = 3; j <= 6; ++j) b[c][j] = s->addBadge(c, j, {90, float(100 * j)}, 0.7f);
  EXPECT_EQ(s->addBadge(1, 2, {0, 0}, 1), nullptr);  // free items have no badge
  EXPECT_EQ(b[2][4]->name(), "videoBadge2_4");
  EXPECT_EQ(b[2][4]->picture(), "c_video.png");
  EXPECT_TRUE(b[2][4]->flipX());
  EXPECT_FLOAT_EQ(b[2][4]->scaleX(), 0.7f);
  EXPECT_EQ(b[2][4]->z(), 20);
  // A badge starts hidden even over a locked item. showBadges() decides what is seen.
  EXPECT_FALSE(b[2][4]->visible());

  s->showBadges(2);
  for (int j = 3; j <= 6; ++j) {
    SCOPED_TRACE(j);
    // Card 4 holds 50 in "flowers2" and so counts as owned, which leaves the badges on 3, 5 and 6.
    EXPECT_EQ(b[2][j]->visible(), j != 4);
    EXPECT_FALSE(b[1][j]->visible());  // the other category is left alone
  }
  s->hideBadges();
  for (int c = 1; c <= 2; ++c)
    for (int j = 3; j <= 6; ++j) EXPECT_FALSE(b[c][j]->visible());
}

// --- Offer ---------------------------------------------------------------------------------

TEST_F(MiniStoreTest, OfferShowsTheTappedItemsPrice) {
  struct Case {
    int item;
    const char* price;
  };
  const Case cases[] = {{3, "50"}, {4, "60"}, {5, "80"}, {6, "100"}};
  PopScene* g = startStore<PopScene>();
  MiniStore* s = g->miniStore();
  // Each offer is made while the last one is still open, so a new offer must replace both the
  // price and the remembered item.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_TRUE(offer(g, 1, c.item));
    EXPECT_EQ(s->priceLabel->text(), c.price);
    EXPECT_EQ(s->offeredCategory(), 1);
    EXPECT_EQ(s->offeredItem(), c.item);
  }
}

TEST_F(MiniStoreTest, OfferDropsTheStoreInAndSendsTheCoinDialogAway) {
  FlowerScene* g = startStore<FlowerScene>();
  MiniStore* s = g->miniStore();
  EXPECT_TRUE(offer(g, 2, 6));  // card 6
  EXPECT_EQ(s->priceLabel->text(), "100");
  EXPECT_TRUE(s->storePopup->visible());
  // Lets the swap finish, so the positions below are the resting ones.
  seconds(1.1);
  EXPECT_TRUE(s->storePopup->visible());
  EXPECT_EQ(s->storePopup->position(), (Vec2{320, 548}));
  EXPECT_FALSE(s->coinDialog->visible());
  // An open offer keeps the scene busy until one of the buttons ends it.
  EXPECT_TRUE(g->busy);
}

TEST_F(MiniStoreTest, FreeAndOwnedItemsAreNeverOffered) {
  store().setInt("heart1", 60);
  FlowerScene* g = startStore<FlowerScene>();
  MiniStore* s = g->miniStore();
  for (int item : {1, 2}) EXPECT_FALSE(s->offer(1, item));
  EXPECT_FALSE(s->offer(1, 3));  // bought earlier
  EXPECT_FALSE(s->offer(9, 3));  // no such category
  EXPECT_FALSE(s->storePopup->visible());
  // 0 means that nothing is offered. A refused offer must leave this and the price label
  // untouched.
  EXPECT_EQ(s->offeredItem(), 0);
  EXPECT_EQ(s->priceLabel->text(), "0");
}

TEST_F(MiniStoreTest, AStrayLowValueIsOfferedRatherThanLeavingTheSceneBusy) {
  store().setInt("cards1", 5);  // only the shell could write this
  PopScene* g = startStore<PopScene>();
  // 5 is below the ownership line of 10, so the item counts as locked although its key is not 0.
  EXPECT_FALSE(g->miniStore()->owned(1, 3));
  EXPECT_TRUE(offer(g, 1, 3));
  // Button 2 is the close button, which must release the busy flag here as after any other offer.
  g->miniStore()->playMiniStore(g->miniStore()->storeButton[2]);
  EXPECT_FALSE(g->busy);
}

// --- Store pop-up --------------------------------------------------------------------------

TEST_F(MiniStoreTest, CloseLeavesTheItemLockedAndClearsBusy) {
  FlowerScene* g = startStore<FlowerScene>();
  MiniStore* s = g->miniStore();
  engine::Sprite* badge = s->addBadge(1, 5, {90, 390}, 0.7f);
  s->showBadges(1);
  offer(g, 1, 5);
  // The pop-up has to come to rest before press() can hit the close button at its final place.
  seconds(1.1);
  clearLog();
  press(s->storeButton[2]);
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3"}));
  EXPECT_FALSE(s->storePopup->visible());
  EXPECT_FALSE(g->busy);
  EXPECT_FALSE(s->owned(1, 5));
  // With -1 as the default, this proves that the key was never written, not even with 0.
  EXPECT_EQ(store().getInt("heart3", -1), -1);
  EXPECT_TRUE(badge->visible());
  // No video scene was pushed.
  EXPECT_EQ(stackSize(), 1u);
}

TEST_F(MiniStoreTest, UnusedStoreButtonOnlyClicks) {
  FlowerScene* g = startStore<FlowerScene>();
  offer(g, 1, 5);
  // The button is invisible and a touch cannot reach it, so its handler is called directly.
  g->miniStore()->playMiniStore(g->miniStore()->storeButton[1]);
  EXPECT_EQ(calls("sound").back(), "m_click.mp3");
  EXPECT_TRUE(g->busy);
  EXPECT_TRUE(g->miniStore()->storePopup->visible());
}

struct VideoCase {
  const char* name;
  int scene;  // 1 flower (bouquet keys), 2 pop (card keys)
  int category, item;
  const char* key;
};
void PrintTo(const VideoCase& c, std::ostream* os) {
  *os << c.name;
}

class VideoUnlock : public MiniStoreTest, public ::testing::WithParamInterface<VideoCase> {};

// Follows one unlock from the tap to the stored key. The store hides its pop-up and pushes the
// video scene, and the write waits until the game runs again, so busy has to stay set all the way
// through.
TEST_P(VideoUnlock, UnlocksTheTappedItemAfterTheVideoLayerHasGone) {
  const VideoCase& c = GetParam();
  // A balance of 70 would not pay for card 6 at 100, and it must come out unchanged whatever the
  // price.
  store().setInt("coin", 70);
  frame::MiniGame* g = c.scene == 1 ? static_cast<frame::MiniGame*>(startStore<FlowerScene>())
                                    : startStore<PopScene>();
  MiniStore* s = g->miniStore();
  engine::Sprite* badge = s->addBadge(c.category, c.item, {90, 500}, 0.5f);
  s->showBadges(c.category);
  // The badge must be seen first, or finding it hidden at the end would prove nothing.
  ASSERT_TRUE(badge->visible());
  offer(g, c.category, c.item);
  seconds(1.1);
  clearLog();

  press(s->storeButton[0]);
  EXPECT_EQ(calls("sound").front(), "m_click.mp3");
  EXPECT_EQ(calls("scene"), (Strings{"push Reward_Video"}));
  EXPECT_EQ(runningName(), "Reward_Video");
  EXPECT_FALSE(s->storePopup->visible());
  EXPECT_TRUE(g->busy);

  seconds(0.5);  // the video layer pops itself
  EXPECT_EQ(layer<frame::MiniGame>(), g);
  EXPECT_EQ(store().getInt(c.key, 0), 0);  // not yet: 0.3 s after the game runs again
  EXPECT_TRUE(g->busy);
  // The wait of 0.3 s counts from the moment the game is back on top, because its clock stands
  // still under a pushed scene.
  seconds(0.35);
  // The same 50 for every case, although card 6 costs 100.
  EXPECT_EQ(store().getInt(c.key, 0), 50);
  EXPECT_TRUE(s->owned(c.category, c.item));
  EXPECT_FALSE(badge->visible());
  EXPECT_FALSE(s->coinDialog->visible());
  EXPECT_FALSE(g->busy);
  EXPECT_EQ(store().getInt("coin", 0), 70);  // the balance is unchanged
  EXPECT_EQ(s->balance(), 70);
  // The video layer must not pay coins on top of the unlock.
  EXPECT_EQ(store().getInt("COINS", 0), 0);  // nothing came from the video layer
}

INSTANTIATE_TEST_SUITE_P(StoreItems, VideoUnlock,
                         ::testing::Values(VideoCase{"Heart3", 1, 1, 3, "heart1"},
                                           VideoCase{"Card6", 1, 2, 6, "flowers4"},
                                           VideoCase{"Flower4", 2, 1, 4, "cards2"},
                                           VideoCase{"Flower3", 2, 1, 3, "cards1"}),
                         [](const ::testing::TestParamInfo<VideoCase>& param) {
                           return std::string(param.param.name);
                         });

// --- Coin dialog ---------------------------------------------------------------------------

// What items 1..6 cost and what a purchase writes to the item's key (1 and 2 are free).
constexpr int kPrice[] = {0, 0, 50, 60, 80, 100};

struct BuyCase {
  const char* name;
  int coins;  // balance before
  int item;
  bool bought;
  int after;  // stored balance afterwards
};
void PrintTo(const BuyCase& c, std::ostream* os) {
  *os << c.name;
}

class BuyCoin : public MiniStoreTest, public ::testing::WithParamInterface<BuyCase> {};

// Runs the same press on Buy with enough coins and with too few. The first path pays and ends the
// offer; the second leaves the item locked and hands the same offer on to the store pop-up.
TEST_P(BuyCoin, PaysThePriceOrSendsTheChildToTheVideo) {
  const BuyCase& c = GetParam();
  store().setInt("coin", c.coins);
  PopScene* g = startStore<PopScene>();
  MiniStore* s = g->miniStore();
  engine::Sprite* badge = s->addBadge(1, c.item, {90, 500}, 0.5f);
  s->showBadges(1);
  offer(g, 1, c.item);
  seconds(1.1);
  // A scene that chooses to show the dialog brings it back where the store's swap sent it away.
  s->coinDialog->setPosition({320, 548});
  s->coinDialog->setScale(1);
  s->coinDialog->setVisible(true);
  clearLog();

  press(s->buyButton);
  const std::string key = s->itemKey(1, c.item);
  // The default of -1 tells a balance of 0 that was really stored, as in "Exact", from a missing
  // key.
  EXPECT_EQ(store().getInt("coin", -1), c.after);
  EXPECT_EQ(s->balance(), c.after);
  Strings sounds = calls("sound");
  // At least the click and the sound of the outcome. Fatal because front() and back() need
  // entries.
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(calls("sounds_stop").size(), 1u);
  EXPECT_EQ(sounds.front(), "m_click.mp3");
  if (c.bought) {
    // A purchase stores the price itself: item 4 reads kPrice[3], which is 60. A video would have
    // stored 50.
    EXPECT_EQ(store().getInt(key, 0), kPrice[c.item - 1]);
    EXPECT_TRUE(s->owned(1, c.item));
    EXPECT_FALSE(badge->visible());
    EXPECT_FALSE(s->coinDialog->visible());
    EXPECT_FALSE(g->busy);
    EXPECT_EQ(sounds.back(), "m_coin.mp3");
    EXPECT_TRUE(s->coinSprite->visible());  // flying to the counter
    // Gives the coin time to reach the counter. The label must then show the new balance and the
    // coin must be hidden again.
    seconds(0.6);
    EXPECT_EQ(s->coinLabel->text(), std::to_string(c.after));
    EXPECT_FALSE(s->coinSprite->visible());
  } else {
    EXPECT_EQ(store().getInt(key, 0), 0);
    EXPECT_FALSE(s->owned(1, c.item));
    EXPECT_TRUE(badge->visible());
    EXPECT_EQ(sounds.back(), "m_wrong.mp3");
    // Still busy, because the offer goes on in the pop-up.
    EXPECT_TRUE(g->busy);
    EXPECT_TRUE(s->storePopup->visible());  // the store comes in instead
  }
}

// Item 4 costs 60, so 100 leaves 40. Item 6 costs 100, so "Exact" ends at 0 and still buys. Item 5
// costs 80, so 79 is one short and nothing is taken.
INSTANTIATE_TEST_SUITE_P(
    StorePrices, BuyCoin,
    ::testing::Values(BuyCase{"Enough", 100, 4, true, 40}, BuyCase{"Exact", 100, 6, true, 0},
                      BuyCase{"Dearest", 500, 6, true, 400}, BuyCase{"TooFew", 30, 3, false, 30},
                      BuyCase{"OneShort", 79, 5, false, 79}, BuyCase{"None", 0, 3, false, 0}),
    [](const ::testing::TestParamInfo<BuyCase>& param) { return std::string(param.param.name); });

TEST_F(MiniStoreTest, BuyingAnOwnedItemChargesNothing) {
  store().setInt("coin", 200);
  PopScene* g = startStore<PopScene>();
  MiniStore* s = g->miniStore();
  offer(g, 1, 6);
  s->playMiniStore(s->storeButton[0]);  // the video opens it
  seconds(1);
  // Fatal, since the rest of the test means nothing unless the video has opened the item.
  ASSERT_TRUE(s->owned(1, 6));
  // The offer's numbers are still in the store, so a late press on Buy reaches an item that is
  // owned by now and must not be paid for.
  s->buyCoin(s->buyButton);
  EXPECT_EQ(store().getInt("coin", 0), 200);
  // Still the video's 50 and not the price of 100, so the purchase did not write the key again.
  EXPECT_EQ(store().getInt("cards4", 0), 50);
}

TEST_F(MiniStoreTest, BuyWithNothingOfferedOnlyClicks) {
  store().setInt("coin", 200);
  PopScene* g = startStore<PopScene>();
  g->busy = true;
  // No offer was made, so there is no item to charge for. The press must still clear busy, or the
  // scene would stay blocked.
  g->miniStore()->buyCoin(g->miniStore()->buyButton);
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3"}));
  EXPECT_EQ(store().getInt("coin", 0), 200);
  EXPECT_FALSE(g->busy);
}

TEST_F(MiniStoreTest, CancelHidesTheDialogAndClearsBusy) {
  PopScene* g = startStore<PopScene>();
  MiniStore* s = g->miniStore();
  s->coinDialog->setVisible(true);
  g->busy = true;
  // Cancel has to work without an offer too, since the dialog was shown by hand here.
  s->buyCoin(s->cancelButton);
  EXPECT_FALSE(s->coinDialog->visible());
  EXPECT_FALSE(g->busy);
  EXPECT_EQ(calls("sounds_stop").size(), 1u);
  EXPECT_EQ(calls("sound"), (Strings{"m_click.mp3"}));
}

// --- Coin credit ---------------------------------------------------------------------------

TEST_F(MiniStoreTest, PendingCoinsReachTheBalanceWithinOneCredit) {
  store().setInt("coin", 20);
  FlowerScene* g = startStore<FlowerScene>();
  MiniStore* s = g->miniStore();
  store().setInt("COINS", 100);  // the platform shell
  seconds(0.2);
  // 20 held plus 100 waiting makes 120. The waiting coins are set to 0 so that the next credit
  // does not add them again.
  EXPECT_EQ(store().getInt("coin", 0), 120);
  EXPECT_EQ(store().getInt("COINS", -1), 0);
  EXPECT_EQ(s->balance(), 120);
  EXPECT_EQ(s->shownBalance(), 120);
  EXPECT_EQ(s->coinLabel->text(), "120");  // updated while hidden
  EXPECT_FALSE(s->coinLabel->visible());
  // Another second holds five more credits, none of which may change the balance.
  seconds(1);
  EXPECT_EQ(store().getInt("coin", 0), 120);  // credited once
}

TEST_F(MiniStoreTest, CarSceneCreditsWithoutALabel) {
  CarScene* g = startStore<CarScene>();
  store().setInt("COINS", 15);
  // A little over one credit period. With no label to update, the shown balance must follow all
  // the same.
  seconds(0.25);
  EXPECT_EQ(store().getInt("coin", 0), 15);
  EXPECT_EQ(g->miniStore()->shownBalance(), 15);
}

TEST_F(MiniStoreTest, CreditNeverDrivesTheBalanceBelowZero) {
  store().setInt("coin", 10);
  FlowerScene* g = startStore<FlowerScene>();
  // 10 less 50 would be -40. The balance stops at 0 and the waiting amount is used up, so the rest
  // of the debt is not carried over.
  store().setInt("COINS", -50);
  seconds(0.25);
  EXPECT_EQ(store().getInt("coin", -1), 0);
  EXPECT_EQ(store().getInt("COINS", -1), 0);
  EXPECT_EQ(g->miniStore()->balance(), 0);
}

TEST_F(MiniStoreTest, CreditIsPausedUnderAPushedScene) {
  FlowerScene* g = startStore<FlowerScene>();
  engine().director().pushScene(Reward_Video::createScene());
  frames(1);
  store().setInt("COINS", 40);
  // 20 frames are a third of a second, longer than a credit period but shorter than the video's
  // 0.5 s, so coins left waiting prove that the credit is paused.
  frames(20);
  EXPECT_EQ(store().getInt("COINS", 0), 40);  // the video layer is up (0.5 s)
  // Covers the rest of the video and at least one full credit period of the game after it.
  seconds(0.5);
  EXPECT_EQ(layer<frame::MiniGame>(), g);
  EXPECT_EQ(store().getInt("coin", 0), 40);
}

// The parent read a balance of 0 at build and is paused while the sub-scene credits 100. Its next
// credit must start from the stored balance, because writing back its own old 0 would wipe out
// those coins.
TEST_F(MiniStoreTest, ParentStoreKeepsCoinsCreditedInsideItsSubScene) {
  FlowerScene* parent = startStore<FlowerScene>();
  PopScene* pop = push<PopScene>();
  store().setInt("COINS", 100);
  seconds(0.3);
  EXPECT_EQ(pop->miniStore()->balance(), 100);
  engine().director().popScene();
  seconds(0.5);  // the parent's own credits run again
  EXPECT_EQ(store().getInt("coin", 0), 100);
  EXPECT_EQ(parent->miniStore()->balance(), 100);
  EXPECT_EQ(parent->miniStore()->coinLabel->text(), "100");
}

// A second connection on the same store file stands for the platform shell.
class CoinCreditRace : public MiniStoreTest {
 protected:
  // Moves the store to a file in a fresh folder, so that a second SettingsStore can open the same
  // data. The fixture's store is closed before it is opened there.
  CoinCreditRace() {
    // A writable array, because mkdtemp() fills in the X characters in place. It returns null on
    // failure, which leaves folder empty.
    char pattern[] = "/tmp/minichores-frame-XXXXXX";
    const char* made = mkdtemp(pattern);
    folder = made ? made : "";
    store().close();
    // Kept in a flag because GoogleTest's fatal assertions cannot be used in a constructor. The
    // test checks it first.
    opened = store().open(folder) == engine::SettingsStore::OpenResult::Opened;
  }
  ~CoinCreditRace() override {
    // The scenes go before the store closes, so that none of them is left using a closed store.
    // The folder is removed last.
    engine().director().clear();
    store().close();
    // With an error code remove_all() reports failures here instead of throwing out of a
    // destructor.
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  bool opened = false;
};

// Two writers share "COINS": the thread adds one coin at a time while the store keeps taking what
// is there. A read and a write that were not one step on either side could lose coins, and the
// final sum would show it.
TEST_F(CoinCreditRace, NoCoinIsLostToAConcurrentWriter) {
  ASSERT_TRUE(opened) << store().lastError();
  store().setInt("coin", 5);
  CarScene* g = startStore<CarScene>();
  MiniStore* s = g->miniStore();

  constexpr int kCredits = 200;
  // Atomic because one thread sets these flags while the other reads them.
  std::atomic<bool> done{false};
  std::atomic<bool> writerOk{true};
  std::thread shell([&] {
    // The thread opens a connection of its own instead of sharing the fixture's store object.
    engine::SettingsStore other;
    if (other.open(folder) != engine::SettingsStore::OpenResult::Opened) {
      writerOk = false;
      // Needed on failure as well, or the loop that waits for done would never end.
      done = true;
      return;
    }
    // Reading and adding happen inside one transaction, so a credit cannot set "COINS" to 0
    // between the two and have its coins added a second time.
    for (int i = 0; i < kCredits; ++i)
      other.transaction([&] { other.setInt("COINS", other.getInt("COINS", 0) + 1); });
    done = true;
  });
  // Credit as often as possible while the shell writes, on the frame clock and straight.
  while (!done) {
    // The frame drives the scheduled credit, and coinCollect() adds a direct one in every round,
    // which gives the two writers many chances to meet.
    frames(1);
    s->coinCollect();
  }
  // Joined before the fatal check below, because leaving the test with a joinable thread would
  // terminate the program.
  shell.join();
  ASSERT_TRUE(writerOk);
  // One more credit period picks up coins written after the last coinCollect().
  seconds(0.25);
  EXPECT_EQ(store().getInt("COINS", -1), 0);
  // 5 to begin with and 200 added one by one make 205. Fewer would mean lost coins, more would
  // mean coins counted twice.
  EXPECT_EQ(store().getInt("coin", 0), 5 + kCredits);
  EXPECT_EQ(s->balance(), 5 + kCredits);
}

}  // namespace
}  // namespace frame_test
