// The car cleanup's decoration step and finish: tabs and rows, free and owned items flying in,
// locked items through the mini coin store (close and video paths, ownership values, purchase),
// the wardrobe keys it shares with the skateboard scene, the coin credit, and the board.
#include <ostream>
#include <string>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "game/frame/mini_store.h"
#include "game/frame/reward_video.h"
#include "tests/games/car/car_fixture.h"

namespace car_test {
namespace {

using frame::MiniStore;

class CarDecor : public CarFixture {
 protected:
  // Plays the five tool steps of a scene built on the store as it is now.
  void startDecorating() {
    startPlaying();
    playTo(Stage::Decoration);
  }
  MiniStore* store() const { return car->miniStore(); }
  engine::SettingsStore& settings() { return EngineFixture::store(); }
  Reward_Video* videoLayer() {
    engine::Scene* top = engine().director().topScene();
    if (!top || top->children().empty()) return nullptr;
    return dynamic_cast<Reward_Video*>(top->children().front().get());
  }
  // Opens category c and taps its locked item, letting the store pop-up settle.
  void offer(int c, int item) {
    openTab(c);
    tapItem(c, item);
    seconds(1.1);
  }
  void pressDone() { tap(kDone); }
};

// --- Tabs and rows ----------------------------------------------------------------------------

TEST_F(CarDecor, ATabOpensItsRowOnTheNextFrameWithBadgesOnTheLockedItems) {
  startDecorating();
  down(kTabIn[1]);
  frames(1);  // the touch, then the row's step right after it
  EXPECT_EQ(clicks(), 1);
  EXPECT_FALSE(car->decorTab[0]->visible() || car->decorTab[1]->visible());
  EXPECT_TRUE(car->tabOpened[1]);
  EXPECT_FALSE(car->tabOpened[0]);
  EXPECT_TRUE(car->decorEnabled);
  EXPECT_FALSE(car->busy);
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(car->decorButton[1][i]->visible());
    EXPECT_FALSE(car->decorButton[0][i]->visible());
  }
  for (int j = 0; j < 4; ++j) {
    EXPECT_TRUE(car->videoBadge[1][j]->visible());
    EXPECT_FALSE(car->videoBadge[0][j]->visible());
  }
  up();
  frames(1);
}

TEST_F(CarDecor, ATouchWhileTheRowIsOpeningIsIgnored) {
  startDecorating();
  // Both touches reach the scene before the row's step runs.
  down(kTabIn[0]);
  up();
  down(kDecorButtonPos[0] + Vec2{0, 20});
  frames(1);
  EXPECT_TRUE(car->tabOpened[0]);
  EXPECT_EQ(clicks(), 1);
  EXPECT_FALSE(car->decorFlyer->visible());
  EXPECT_FALSE(car->busy);
  up();
  frames(1);
}

// A free item of a category flying onto the car.
struct Placement {
  const char* name;
  int category;  // 0: cover, 1: speaker
  int item;
  const char* picture;
  double flight;
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

class CarPlacement : public CarDecor, public ::testing::WithParamInterface<Placement> {};

TEST_P(CarPlacement, AFreeItemFliesOntoTheCar) {
  const Placement& p = GetParam();
  startDecorating();
  openTab(p.category);
  tapItem(p.category, p.item);
  EXPECT_TRUE(car->decorFlyer->visible());
  EXPECT_EQ(car->decorFlyer->picture(), p.picture);
  EXPECT_TRUE(car->busy);
  EXPECT_EQ(car->storeItem, p.item - 1);
  seconds(p.flight - 0.2);
  EXPECT_FALSE(car->donutPlaced || car->speakerPlaced);
  seconds(0.3);
  engine::Sprite* overlay = p.category == 0 ? car->donutOverlay : car->speakerOverlay;
  EXPECT_TRUE(overlay->visible());
  EXPECT_EQ(overlay->picture(), p.picture);
  EXPECT_EQ(p.category == 0 ? car->donutPlaced : car->speakerPlaced, true);
  EXPECT_EQ(count("sound", "m_horn.mp3"), p.category == 1 ? 1 : 0);
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);
  // Back to both tabs, rows closed, and no done button for one category alone.
  EXPECT_FALSE(car->decorFlyer->visible());
  EXPECT_FALSE(car->busy || car->decorEnabled);
  for (int c = 0; c < 2; ++c) {
    EXPECT_TRUE(car->decorTab[c]->visible());
    EXPECT_FALSE(car->tabOpened[c]);
    for (engine::Sprite* b : car->decorButton[c]) EXPECT_FALSE(b->visible());
  }
  EXPECT_FALSE(car->doneButton->visible());
}

INSTANTIATE_TEST_SUITE_P(FreeItems, CarPlacement,
                         ::testing::Values(Placement{"cover1", 0, 1, "ssc_donut_1.png", 1.0},
                                           Placement{"cover2", 0, 2, "ssc_donut_2.png", 1.0},
                                           Placement{"speaker1", 1, 1, "ssc_speaker_1.png", 0.5},
                                           Placement{"speaker2", 1, 2, "ssc_speaker_2.png", 0.5}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CarDecor, TheDoneButtonComesWithBothAndStaysWhenACoverIsReplaced) {
  startDecorating();
  place(0, 1);
  EXPECT_FALSE(car->doneButton->visible());
  place(1, 2);
  EXPECT_TRUE(car->doneButton->visible());
  place(0, 2);
  EXPECT_EQ(car->donutOverlay->picture(), "ssc_donut_2.png");
  EXPECT_TRUE(car->donutPlaced);
  EXPECT_TRUE(car->doneButton->visible());
}

// --- Locked items and the store ---------------------------------------------------------------

TEST_F(CarDecor, ALockedItemOpensTheStoreWhateverTheBalance) {
  settings().setInt("coin", 500);
  startDecorating();
  offer(0, 3);
  EXPECT_TRUE(store()->storePopup->visible());
  expectAt(store()->storePopup, {320, 548});
  EXPECT_FALSE(store()->coinDialog->visible());
  EXPECT_EQ(store()->priceLabel->text(), "50");
  EXPECT_TRUE(car->busy);
  EXPECT_FALSE(car->decorFlyer->visible());
  EXPECT_EQ(car->storeItem, 2);
  // Nothing else starts while the store is up.
  tapItem(0, 1);
  EXPECT_FALSE(car->decorFlyer->visible());
}

TEST_F(CarDecor, ClosingTheStoreLeavesTheItemLocked) {
  startDecorating();
  offer(1, 5);
  tap(centreOf(store()->storeButton[2]));
  EXPECT_FALSE(store()->storePopup->visible());
  EXPECT_FALSE(car->busy);
  EXPECT_TRUE(car->videoBadge[1][2]->visible());
  EXPECT_EQ(settings().getInt("neckless3", -1), -1);  // never written
  EXPECT_EQ(car->itemState(2, 5), 0);
  // Tapped again, it is offered again, not placed.
  tapItem(1, 5);
  seconds(1.1);
  EXPECT_TRUE(store()->storePopup->visible());
  EXPECT_FALSE(car->decorFlyer->visible());
}

TEST_F(CarDecor, TheVideoButtonOpensTheItemOnceTheVideoLayerHasGone) {
  settings().setInt("coin", 30);
  startDecorating();
  offer(0, 4);
  tap(centreOf(store()->storeButton[0]));
  EXPECT_EQ(runningName(), "Reward_Video");
  EXPECT_FALSE(store()->storePopup->visible());
  EXPECT_TRUE(car->busy);
  seconds(0.45);
  EXPECT_EQ(runningName(), "Reward_Video");
  seconds(0.1);
  EXPECT_EQ(runningName(), "Scene_CarCleanup");
  EXPECT_EQ(car->itemState(1, 4), 0);  // 0.3 s later
  seconds(0.35);
  EXPECT_EQ(settings().getInt("dress2", 0), 50);  // a video unlock stores 50
  EXPECT_EQ(car->itemState(1, 4), 50);
  EXPECT_FALSE(car->videoBadge[0][1]->visible());
  EXPECT_FALSE(car->busy);
  // No answer came from the platform: no coins, the balance as it was.
  EXPECT_EQ(settings().getInt("coin", 0), 30);
  EXPECT_EQ(settings().getInt("COINS", 0), 0);
  // The next tap on it puts it on the car.
  tapItem(0, 4);
  seconds(1.2);
  EXPECT_EQ(car->donutOverlay->picture(), "ssc_donut_4.png");
  EXPECT_TRUE(car->donutPlaced);
}

TEST_F(CarDecor, AWatchedVideoAlsoBringsAHundredCoins) {
  startDecorating();
  offer(1, 6);
  tap(centreOf(store()->storeButton[0]));
  Reward_Video* video = videoLayer();
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(video->platformAnswer({{"test_response", "video_watched"}}));
  seconds(0.6);
  EXPECT_EQ(runningName(), "Scene_CarCleanup");
  EXPECT_EQ(settings().getInt("neckless4", 0), 50);  // a video unlock stores 50
  EXPECT_EQ(settings().getInt("coin", 0), 100);
  EXPECT_EQ(settings().getInt("COINS", -1), 0);
  EXPECT_EQ(store()->balance(), 100);
}

// Stored value of a locked item before the scene is built, and what a tap on it does.
struct Ownership {
  const char* name;
  int value;
  bool owned;
};

void PrintTo(const Ownership& o, std::ostream* os) {
  *os << o.name;
}

class CarOwnership : public CarDecor, public ::testing::WithParamInterface<Ownership> {};

TEST_P(CarOwnership, AStoredValueAboveNineIsOwned) {
  settings().setInt("neckless2", GetParam().value);  // speaker item 4
  startDecorating();
  openTab(1);
  EXPECT_EQ(car->videoBadge[1][1]->visible(), !GetParam().owned);
  tapItem(1, 4);
  seconds(1.1);
  EXPECT_EQ(store()->storePopup->visible(), !GetParam().owned);
  EXPECT_EQ(car->speakerPlaced, GetParam().owned);
  if (GetParam().owned) {
    EXPECT_EQ(car->speakerOverlay->picture(), "ssc_speaker_4.png");
  }
}

INSTANTIATE_TEST_SUITE_P(StoredValues, CarOwnership,
                         ::testing::Values(Ownership{"locked", 0, false},
                                           Ownership{"lowestOwned", 10, true},
                                           Ownership{"byVideo", 50, true},
                                           Ownership{"bought", 100, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CarDecor, BuyingWritesThePriceAndTakesTheCoins) {
  settings().setInt("coin", 200);
  startDecorating();
  offer(0, 4);
  store()->buyCoin(store()->buyButton);
  EXPECT_EQ(settings().getInt("dress2", 0), 60);
  EXPECT_EQ(settings().getInt("coin", 0), 140);
  EXPECT_EQ(car->itemState(1, 4), 60);
  EXPECT_FALSE(car->videoBadge[0][1]->visible());
  EXPECT_FALSE(car->busy);
  tapItem(0, 4);
  seconds(1.2);
  EXPECT_EQ(car->donutOverlay->picture(), "ssc_donut_4.png");
}

// --- Keys shared with the skateboard scene ----------------------------------------------------

TEST_F(CarDecor, ItemsOpenedHereAreOwnedUnderTheSkateboardsWardrobeKeys) {
  settings().setInt("coin", 100);
  startDecorating();
  offer(0, 3);
  tap(centreOf(store()->storeButton[0]));  // cover 3 by video
  seconds(1);
  tapItem(0, 3);  // put on, which closes the row
  seconds(1.2);
  offer(1, 4);
  store()->buyCoin(store()->buyButton);  // speaker 4 bought

  // The skateboard scene reads the same wardrobe rows, with its coin counter.
  engine::Layer skateLayer;
  bool skateBusy = false;
  MiniStore skate(skateLayer, skateBusy, {frame::kWardrobeRows, true, {}});
  skate.start();
  EXPECT_EQ(skate.itemKey(1, 3), "dress1");
  EXPECT_EQ(skate.itemKey(2, 4), "neckless2");
  EXPECT_TRUE(skate.owned(1, 3));
  EXPECT_EQ(skate.value(1, 3), 50);
  EXPECT_TRUE(skate.owned(2, 4));
  EXPECT_EQ(skate.value(2, 4), 60);
  EXPECT_FALSE(skate.owned(1, 4));
  EXPECT_FALSE(skate.owned(2, 3));
}

// --- Coin credit ------------------------------------------------------------------------------

TEST_F(CarDecor, CoinsEarnedOutsideReachTheBalanceWithinAFifthOfASecond) {
  settings().setInt("coin", 30);
  startPlaying();
  settings().setInt("COINS", 100);
  seconds(0.2);
  EXPECT_EQ(settings().getInt("coin", 0), 130);
  EXPECT_EQ(settings().getInt("COINS", -1), 0);
  EXPECT_EQ(store()->balance(), 130);
  EXPECT_EQ(store()->shownBalance(), 130);
  seconds(1);
  EXPECT_EQ(settings().getInt("coin", 0), 130);  // credited once
}

// --- Finish -----------------------------------------------------------------------------------

TEST_F(CarDecor, DoneSendsTheTabsAwayAndGrowsTheBoard) {
  settings().setInt("SelectedLevel", 1);
  startDecorating();
  place(0, 1);
  place(1, 1);
  clearLog();
  pressDone();
  EXPECT_FALSE(car->doneButton->visible());
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(settings().getInt("HighestLevel", 0), 0);
  seconds(1.3);  // both tabs out and bounced
  expectAt(car->decorTab[0], {-265, 848});
  expectAt(car->decorTab[1], {-270, 608});
  EXPECT_EQ(settings().getInt("HighestLevel", 0), 1);
  EXPECT_FALSE(car->completeBoard->visible());
  seconds(2.0);
  EXPECT_TRUE(car->completeBoard->visible());
  EXPECT_FLOAT_EQ(car->completeBoard->scaleX(), 1);
  EXPECT_EQ(count("message", "showSlot3"), 1);
  // Replay builds a new car cleanup.
  tap(centreOf(car->completeReplay));
  seconds(1.1);
  EXPECT_EQ(runningName(), "Scene_CarCleanup");
}

TEST_F(CarDecor, NothingMoreGoesOnTheCarOnceDoneIsPressed) {
  startDecorating();
  place(0, 1);
  place(1, 1);
  // A cover still in the air when done is pressed lands without bringing the button back.
  openTab(0);
  tapItem(0, 2);
  pressDone();
  seconds(1.2);
  EXPECT_EQ(car->donutOverlay->picture(), "ssc_donut_2.png");
  EXPECT_FALSE(car->doneButton->visible());
  // The tabs are on their way out: touching them opens nothing.
  clearLog();
  tap({-265, 848});  // where tab 1 has gone
  seconds(0.1);
  EXPECT_FALSE(car->tabOpened[0]);
  EXPECT_EQ(clicks(), 0);
  seconds(3);
  EXPECT_TRUE(car->completeBoard->visible());
  EXPECT_FALSE(car->doneButton->visible());
  EXPECT_EQ(count("message", "showSlot3"), 1);
}

}  // namespace
}  // namespace car_test
