// The skateboard's decoration and ending: a category opens on the next frame and stays open
// until an item is applied, the flights of designs and stickers, the wardrobe keys and badges it
// shares with the car cleanup, the store's close and video paths, the done button, the closing
// sequence and the form B level-complete menu and Back key.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "game/app/level_registry.h"
#include "game/base/layout.h"
#include "game/frame/mini_store.h"
#include "game/frame/reward_video.h"
#include "tests/games/skateboard/skate_fixture.h"

namespace skate_test {
namespace {

using frame::MiniStore;

class SkateDecor : public SkateFixture {
 protected:
  MiniStore* store() const { return skate->miniStore(); }
  engine::SettingsStore& settings() { return EngineFixture::store(); }
  // Opens category c and taps its locked item, letting the store pop-up settle.
  void offer(int c, int item) {
    openTab(c);
    tapItem(c, item);
    seconds(1.1);
  }
  static engine::Rect box(const engine::Node* n) { return n->boxIn(nullptr); }
  void pressStore(int n) { tap(centreOf(store()->storeButton[n - 1])); }
  bool rowShown(int c) const {
    for (engine::Sprite* b : skate->decorButton[c])
      if (!b->visible()) return false;
    return true;
  }
  bool rowHidden(int c) const {
    for (engine::Sprite* b : skate->decorButton[c])
      if (b->visible()) return false;
    return true;
  }
  bool tabsShown() const { return skate->decorTab[0]->visible() && skate->decorTab[1]->visible(); }
  bool tabsHidden() const {
    return !skate->decorTab[0]->visible() && !skate->decorTab[1]->visible();
  }
  // Video badges drawn on the layer now, wherever they sit.
  int badgesShown() const {
    int n = 0;
    for (const auto& child : skate->children()) {
      auto* s = dynamic_cast<const engine::Sprite*>(child.get());
      n += s && s->picture() == "c_video.png" && s->visible();
    }
    return n;
  }
};

// --- Categories --------------------------------------------------------------------------------

TEST_F(SkateDecor, ACategoryOpensWithBadgesOnItsLockedItems) {
  startAt(Stage::Decoration);
  press(kTabHome[1]);
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(tabsHidden());
  EXPECT_TRUE(skate->itemPanel->visible());
  EXPECT_TRUE(skate->tabOpened[1]);
  EXPECT_FALSE(skate->tabOpened[0]);
  EXPECT_TRUE(skate->decorEnabled);
  EXPECT_FALSE(skate->busy);
  EXPECT_EQ(skate->currentIndex, 1);
  EXPECT_TRUE(rowShown(1));
  EXPECT_TRUE(rowHidden(0));
  for (int j = 0; j < 4; ++j) {
    EXPECT_TRUE(skate->videoBadge[1][j]->visible());
    EXPECT_FALSE(skate->videoBadge[0][j]->visible());
  }
  EXPECT_EQ(badgesShown(), 4);  // items 1 and 2 carry none
  release();
}

// The panel is the backdrop of the open row: every item button is drawn over it.
TEST_F(SkateDecor, TheItemPanelIsDrawnBehindTheOpenRow) {
  startAt(Stage::Decoration);
  openTab(0);
  // Draw order: ascending z, equal z in the order the nodes were added.
  std::vector<const engine::Node*> drawn;
  for (const auto& child : skate->children()) drawn.push_back(child.get());
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const engine::Node* a, const engine::Node* b) { return a->z() < b->z(); });
  auto rank = [&drawn](const engine::Node* n) {
    return std::find(drawn.begin(), drawn.end(), n) - drawn.begin();
  };
  ASSERT_TRUE(skate->itemPanel->visible());
  for (int c = 0; c < kCategories; ++c)
    for (engine::Sprite* b : skate->decorButton[c])
      EXPECT_LT(rank(skate->itemPanel), rank(b)) << b->name();
}

// The row opens after the touch that opened it has been handled, so that touch picks nothing
// even where a tab and an item of its row overlap.
TEST_F(SkateDecor, TheTouchThatOpensACategoryPicksNoItemOfIt) {
  startAt(Stage::Decoration);
  const engine::Rect tab = box(skate->decorTab[0]);
  for (int j = 0; j < kDecorItems; ++j) {
    const engine::Rect item = box(skate->decorButton[0][j]);
    if (!tab.intersects(item)) continue;
    const Vec2 both{std::max(tab.minX, item.minX) + 1, std::max(tab.minY, item.minY) + 1};
    tap(both);
    EXPECT_TRUE(skate->tabOpened[0]);
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(skate->decorFlyer->visible());
    EXPECT_FALSE(store()->storePopup->visible());
    EXPECT_FALSE(skate->busy);
    tap(both);  // the next touch there takes the item
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(skate->storeItem, j);
    return;
  }
  GTEST_SKIP() << "no item of the designs' row overlaps their tab in these pictures";
}

TEST_F(SkateDecor, AnOpenedCategoryStaysOpenUntilAnItemIsApplied) {
  startAt(Stage::Decoration);
  openTab(1);
  const Vec2 otherTab = kTabHome[0];  // hidden now
  for (engine::Sprite* b : skate->decorButton[1]) ASSERT_FALSE(box(b).contains(otherTab));
  tap(otherTab);
  tap({500, 1000});  // nothing there
  tap(kBoard);       // the board itself
  seconds(3);
  EXPECT_TRUE(skate->tabOpened[1]);
  EXPECT_FALSE(skate->tabOpened[0]);
  EXPECT_TRUE(tabsHidden());
  EXPECT_TRUE(rowShown(1));
  EXPECT_TRUE(rowHidden(0));
  EXPECT_EQ(clicks(), 1);

  tapItem(1, 1);
  EXPECT_TRUE(skate->decorFlyer->visible());
  EXPECT_TRUE(skate->busy);
  seconds(0.5);
  EXPECT_FALSE(skate->decorFlyer->visible());
  EXPECT_TRUE(skate->stickerApplied);
  EXPECT_TRUE(tabsShown());
  EXPECT_TRUE(rowHidden(1));
  EXPECT_FALSE(skate->tabOpened[0] || skate->tabOpened[1]);
  EXPECT_FALSE(skate->itemPanel->visible());
  EXPECT_FALSE(skate->decorEnabled || skate->busy);
  EXPECT_FALSE(skate->doneButton->visible());  // no design yet
  // Either tab opens again.
  openTab(0);
  EXPECT_TRUE(skate->tabOpened[0]);
}

// --- Flights -----------------------------------------------------------------------------------

struct FlightCase {
  const char* name;
  int category;
  int item;
  double seconds;
  const char* picture;
};
void PrintTo(const FlightCase& c, std::ostream* os) {
  *os << c.name;
}

class SkateFlight : public SkateDecor, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(SkateFlight, TheItemFliesFromItsButtonOntoTheBoard) {
  const FlightCase& k = GetParam();
  startAt(Stage::Decoration);
  openTab(k.category);
  tapItem(k.category, k.item);
  EXPECT_EQ(skate->storeItem, k.item - 1);
  EXPECT_EQ(k.category == 0 ? skate->chosenDesign : skate->chosenSticker, k.item - 1);
  EXPECT_TRUE(skate->decorFlyer->visible());
  EXPECT_EQ(skate->decorFlyer->picture(), k.picture);
  EXPECT_LT(skate->decorFlyer->scaleX(), 0.5f);
  seconds(k.seconds - 0.2);
  EXPECT_TRUE(skate->decorFlyer->visible());
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 0);
  seconds(0.2);
  EXPECT_FALSE(skate->decorFlyer->visible());
  engine::Sprite* target = k.category == 0 ? skate->board : skate->sticker;
  EXPECT_TRUE(target->visible());
  EXPECT_EQ(target->picture(), k.picture);
  expectAt(skate->doneSparkle, {420, 548});
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);
  EXPECT_FALSE(skate->busy);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SkateFlight,
    ::testing::Values(FlightCase{"Design2", 0, 2, 1.0, "ssb_skate_board_2.png"},
                      FlightCase{"Design1", 0, 1, 1.0, "ssb_skate_board_1.png"},
                      FlightCase{"Sticker2", 1, 2, 0.5, "ssb_sticker_2.png"},
                      FlightCase{"Sticker1", 1, 1, 0.5, "ssb_sticker_1.png"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SkateDecor, TheDoneButtonShowsOnceADesignAndAStickerAreApplied) {
  startAt(Stage::Decoration);
  apply(0, 1);
  apply(0, 2);
  EXPECT_FALSE(skate->doneButton->visible());
  apply(1, 2);
  EXPECT_TRUE(skate->doneButton->visible());
  // Re-applying a design replays its flight and sparkle; the done button stays.
  clearLog();
  openTab(0);
  tapItem(0, 2);
  EXPECT_TRUE(skate->decorFlyer->visible());
  seconds(1.1);
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);
  EXPECT_EQ(skate->board->picture(), "ssb_skate_board_2.png");
  EXPECT_EQ(skate->sticker->picture(), "ssb_sticker_2.png");
  EXPECT_TRUE(skate->doneButton->visible());
}

// --- Wardrobe keys, badges and the store -------------------------------------------------------

struct KeyCase {
  int category;  // 0 designs, 1 stickers
  int item;      // 3..6
  const char* key;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << (c.category == 0 ? "design " : "sticker ") << c.item;
}

class SkateKeys : public SkateDecor, public ::testing::WithParamInterface<KeyCase> {};

// An item unlocked elsewhere under its wardrobe key (the car cleanup's video unlock writes 50)
// shows no badge here and is applied at once.
TEST_P(SkateKeys, AnItemOwnedUnderItsWardrobeKeyShowsNoBadgeAndFliesAtOnce) {
  const KeyCase& k = GetParam();
  settings().setInt(k.key, 50);
  startAt(Stage::Decoration);
  EXPECT_EQ(store()->itemKey(k.category + 1, k.item), k.key);
  EXPECT_EQ(skate->itemState(k.category + 1, k.item), 50);
  openTab(k.category);
  for (int j = 3; j <= 6; ++j)
    EXPECT_EQ(skate->videoBadge[k.category][j - 3]->visible(), j != k.item) << j;
  EXPECT_EQ(badgesShown(), 3);
  tapItem(k.category, k.item);
  EXPECT_FALSE(store()->storePopup->visible());
  EXPECT_TRUE(skate->decorFlyer->visible());
  seconds(1.1);
  const std::string prefix = k.category == 0 ? "ssb_skate_board_" : "ssb_sticker_";
  EXPECT_EQ((k.category == 0 ? skate->board : skate->sticker)->picture(),
            prefix + std::to_string(k.item) + ".png");
  EXPECT_EQ(settings().getInt(k.key, 0), 50);  // nothing written
}

INSTANTIATE_TEST_SUITE_P(Wardrobe, SkateKeys,
                         ::testing::Values(KeyCase{0, 3, "dress1"}, KeyCase{0, 4, "dress2"},
                                           KeyCase{0, 5, "dress3"}, KeyCase{0, 6, "dress4"},
                                           KeyCase{1, 3, "neckless1"}, KeyCase{1, 4, "neckless2"},
                                           KeyCase{1, 5, "neckless3"}, KeyCase{1, 6, "neckless4"}),
                         [](const auto& param) { return std::string(param.param.key); });

TEST_F(SkateDecor, ALockedItemOffersTheStoreAndClosingItKeepsTheRowOpen) {
  startAt(Stage::Decoration);
  offer(1, 4);
  EXPECT_EQ(clicks(), 2);
  EXPECT_TRUE(store()->storePopup->visible());
  EXPECT_FALSE(store()->coinDialog->visible());
  EXPECT_EQ(store()->priceLabel->text(), "60");
  EXPECT_EQ(skate->storeItem, 3);
  EXPECT_TRUE(skate->busy);
  EXPECT_FALSE(skate->decorFlyer->visible());
  tapItem(1, 1);  // the store is open: nothing else starts
  EXPECT_FALSE(skate->decorFlyer->visible());

  pressStore(3);
  EXPECT_FALSE(store()->storePopup->visible());
  EXPECT_FALSE(skate->busy);
  EXPECT_TRUE(skate->tabOpened[1]);
  EXPECT_TRUE(rowShown(1));
  EXPECT_TRUE(skate->videoBadge[1][1]->visible());
  EXPECT_EQ(settings().getInt("neckless2", 0), 0);
  tapItem(1, 1);  // a free one now flies
  EXPECT_TRUE(skate->decorFlyer->visible());
}

TEST_F(SkateDecor, TheVideoButtonUnlocksTheItemUnderItsWardrobeKey) {
  startAt(Stage::Decoration);
  offer(0, 5);
  pressStore(1);
  EXPECT_EQ(engine().director().topScene()->className(), "Reward_Video");
  EXPECT_FALSE(store()->storePopup->visible());
  seconds(0.6);  // the video layer pops itself
  EXPECT_EQ(layer(), skate);
  EXPECT_EQ(settings().getInt("dress3", 0), 0);
  EXPECT_TRUE(skate->busy);
  seconds(0.35);
  EXPECT_EQ(settings().getInt("dress3", 0), 50);
  EXPECT_EQ(skate->itemState(1, 5), 50);
  EXPECT_FALSE(skate->videoBadge[0][2]->visible());
  EXPECT_FALSE(skate->busy);
  EXPECT_TRUE(skate->tabOpened[0]);
  tapItem(0, 5);
  seconds(1.1);
  EXPECT_EQ(skate->board->picture(), "ssb_skate_board_5.png");
}

// --- The ending --------------------------------------------------------------------------------

TEST_F(SkateDecor, DoneRunsTheClosingSequenceToTheLevelCompleteBoard) {
  settings().setInt("SelectedLevel", 4);
  settings().setInt("HighestLevel", 3);
  startAt(Stage::Decoration);
  apply(0, 1);
  apply(1, 1);
  clearLog();
  pressDone();
  EXPECT_EQ(clicks(), 1);
  EXPECT_FALSE(skate->doneButton->visible());
  EXPECT_TRUE(skate->busy);
  seconds(2.0);  // 1.3 s, then each tab slides out 0.3 s apart
  expectAt(skate->decorTab[0], {-550, 878});
  EXPECT_EQ(count("sound", "m_btn.mp3"), 1);
  seconds(0.25);
  expectAt(skate->decorTab[1], {-550, 758});
  EXPECT_EQ(count("sound", "m_btn.mp3"), 2);
  EXPECT_EQ(settings().getInt("HighestLevel", 0), 3);
  seconds(0.1);  // the shelf bar has left: the level-complete effect
  expectAt(skate->shelfBar, {-320, 548});
  EXPECT_EQ(settings().getInt("HighestLevel", 0), 4);
  EXPECT_EQ(count("sound", "m_scene_done.mp3"), 1);
  seconds(2.3);  // grown in and settled
  EXPECT_TRUE(skate->completeBoard->visible());
  expectAt(skate->completeBoard, layout::kCenter);
  EXPECT_EQ(count("message", "showSlot3"), 1);
  // busy is never cleared again: the tabs' places take nothing.
  clearLog();
  tap(kTabHome[0]);
  EXPECT_EQ(clicks(), 0);
  EXPECT_FALSE(skate->tabOpened[0]);
}

TEST_F(SkateDecor, AFlightLandingAfterDoneKeepsTheSceneClosing) {
  startAt(Stage::Decoration);
  apply(0, 1);
  apply(1, 1);
  openTab(0);
  tapItem(0, 2);  // in flight for a second
  pressDone();
  EXPECT_FALSE(skate->tabOpened[0]);
  EXPECT_TRUE(rowHidden(0));
  EXPECT_FALSE(skate->itemPanel->visible());
  seconds(1.0);
  EXPECT_EQ(skate->board->picture(), "ssb_skate_board_2.png");  // it still lands
  EXPECT_FALSE(skate->doneButton->visible());
  EXPECT_TRUE(skate->busy);
  EXPECT_TRUE(tabsHidden());
  seconds(4);
  clearLog();
  tap(kDone);
  seconds(3);
  EXPECT_EQ(count("sound", "m_scene_done.mp3"), 0);
  EXPECT_EQ(count("message", "showSlot3"), 0);
}

TEST_F(SkateDecor, DoneWithTheStoreOpenClosesTheStore) {
  startAt(Stage::Decoration);
  apply(0, 1);
  apply(1, 1);
  offer(0, 3);
  ASSERT_TRUE(store()->storePopup->visible());
  pressDone();
  EXPECT_FALSE(store()->storePopup->visible());
  EXPECT_TRUE(skate->busy);
  EXPECT_EQ(badgesShown(), 0);
  seconds(4.5);
  EXPECT_TRUE(skate->completeBoard->visible());
}

// --- Form B menu and Back ----------------------------------------------------------------------

struct MenuCase {
  const char* name;
  engine::Button* Scene_SkateBoard::*button;
  int dressUp;          // -1: not written
  const char* message;  // sent, or null
  const char* leadsTo;  // the scene after the fade, or null to stay
};
void PrintTo(const MenuCase& c, std::ostream* os) {
  *os << c.name;
}

class SkateMenu : public SkateDecor, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(SkateMenu, TheLevelCompleteButtonsAreFormB) {
  const MenuCase& k = GetParam();
  start();
  skate->completeBoard->setPosition(layout::kCenter);
  skate->completeBoard->setScale(1);
  skate->completeBoard->setVisible(true);
  clearLog();
  tap(centreOf(skate->*k.button));
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(settings().getInt("DressUp", -1), k.dressUp);
  // The scene a button leads to is built at once and sends its own build messages.
  EXPECT_EQ(count("message", "rateUs") + count("message", "moreGames"), k.message ? 1 : 0);
  if (k.message) {
    EXPECT_EQ(count("message", k.message), 1);
  }
  seconds(1.1);
  EXPECT_EQ(runningName(), k.leadsTo ? k.leadsTo : "Scene_SkateBoard");
  // Replay builds a new scene of the class; rate and more games change no scene.
  EXPECT_EQ(calls("scene").size(), k.leadsTo ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SkateMenu,
    ::testing::Values(
        MenuCase{"Home", &Scene_SkateBoard::completeHome, 0, nullptr, "Scene_Home"},
        MenuCase{"Replay", &Scene_SkateBoard::completeReplay, 1, nullptr, "Scene_SkateBoard"},
        MenuCase{"Next", &Scene_SkateBoard::completeNext, 0, nullptr, "Scene_Selection"},
        MenuCase{"Rate", &Scene_SkateBoard::completeRate, -1, "rateUs", nullptr},
        MenuCase{"More", &Scene_SkateBoard::completeMore, -1, "moreGames", nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SkateDecor, BackWithAToolInHandLeavesForHomeTheFormBWay) {
  startAt(Stage::Duster);
  press(kToolHome[0]);
  settings().setInt("DressUp", 1);
  back();
  frames(1);
  EXPECT_EQ(messages(), std::vector<std::string>{"showSlot1"});
  EXPECT_EQ(settings().getInt("DressUp", -1), 0);
  EXPECT_EQ(count("sounds_stop", ""), 1);
  seconds(1.1);
  EXPECT_EQ(runningName(), "Scene_Home");
}

TEST_F(SkateDecor, TheLoadingSceneStartsItForLevelThree) {
  SceneFactory factory = miniGameFactory(3);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory()->className(), "Scene_SkateBoard");
}

}  // namespace
}  // namespace skate_test
