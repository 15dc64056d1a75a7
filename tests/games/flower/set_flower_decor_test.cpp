// The bouquet's decoration: categories and their rows, hearts and cards with their flight times,
// the done button after the pair, the closing to the level-complete board, and the store offer
// of the locked hearts and cards.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/games/flower/flower_fixture.h"

namespace flower_test {
namespace {

// Plays the decoration step of the bouquet with simulated touches and a stepped clock, then checks
// sprites, flags, stored values and the log of sounds, messages and scenes. SetUp runs the scene
// up to the decoration, and from there a test opens a category, taps an item and lets it land. The
// derived parameterized fixtures reuse this start. The badge and owned-item fixtures stand on the
// plain fixture instead, because their stored keys have to be written before the scene is built.
// Helpers and picture names count categories and items from 1, while the scene's arrays and
// indices count from 0.
class SetFlowerDecor : public FlowerFixture {
 protected:
  void SetUp() override {
    start();
    toDecoration();
  }
  // Valid for items 3 to 6, the ones that have a badge: badge(2, 5) reads videoBadge[1][2].
  engine::Sprite* badge(int c, int j) { return game->videoBadge[c - 1][j - 3]; }
  // Not the opposite of rowHidden: a row with some buttons shown and others hidden fails both, so
  // a half-opened row is caught whichever helper a test uses.
  bool rowShown(int c) {
    for (engine::Sprite* b : game->decorButton[c - 1])
      if (!b->visible()) return false;
    return true;
  }
  bool rowHidden(int c) {
    for (engine::Sprite* b : game->decorButton[c - 1])
      if (b->visible()) return false;
    return true;
  }
};

// --- Categories -------------------------------------------------------------------------------

TEST_F(SetFlowerDecor, ACategoryOpensItsRowRightAfterTheTouch) {
  // The finger stays down until all checks are made, which proves that the touch itself opens the
  // row and not the lift.
  down(centreOf(game->decorTab[0]));
  frames(1);
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);
  EXPECT_EQ(game->currentIndex, 0);  // hearts
  EXPECT_TRUE(game->itemPanel->visible());
  EXPECT_FALSE(game->decorTab[0]->visible());
  EXPECT_FALSE(game->decorTab[1]->visible());
  EXPECT_TRUE(game->decorEnabled);
  // Opening a row must leave busy clear, since a set busy keeps the items from flying.
  EXPECT_FALSE(game->busy);
  EXPECT_TRUE(game->tabOpened[0]);
  EXPECT_FALSE(game->tabOpened[1]);
  EXPECT_TRUE(rowShown(1));
  EXPECT_TRUE(rowHidden(2));
  up();
  frames(1);
}

TEST_F(SetFlowerDecor, AnOpenRowStaysUntilAnItemLands) {
  openCategory(2);
  // The tap goes to the place of the hidden hearts button, so a hidden button must not react and
  // switch rows.
  tap(centreOf(game->decorTab[0]));  // hidden: nothing happens
  EXPECT_TRUE(game->tabOpened[1]);
  EXPECT_TRUE(rowShown(2));
  EXPECT_TRUE(game->itemPanel->visible());
}

// The number after the prefix is the item minus 2, since items 1 and 2 are free: "heart1" belongs
// to heart 3 and "heart4" to heart 6.
struct BadgeCase {
  const char* name;
  int category;
  const char* keyPrefix;
};
void PrintTo(const BadgeCase& c, std::ostream* os) {
  *os << c.name;
}
// Does not derive from SetFlowerDecor, whose SetUp would build the scene before the test has
// stored its keys.
class SetFlowerBadges : public FlowerFixture, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(SetFlowerBadges, BadgesMarkOnlyLockedItemsOfTheOpenRow) {
  const BadgeCase& b = GetParam();
  const std::string k = b.keyPrefix;
  store().setInt(k + "1", 50);   // item 3 opened by a video earlier
  store().setInt(k + "3", 80);   // item 5 bought
  store().setInt(k + "5", 100);  // entries 5 and 6 belong to no item
  store().setInt(k + "6", 100);
  start();
  toDecoration();
  openCategory(b.category);
  // Indexed by item minus 3. Items 3 and 5 have stored values and lose their badge; items 4 and 6
  // have none and keep it.
  const bool expected[] = {false, true, false, true};  // items 3..6
  for (int j = 3; j <= 6; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(game->videoBadge[b.category - 1][j - 3]->visible(), expected[j - 3]);
    // A state above 9 counts as opened, so 50 and 80 both pass while a missing key, read as 0,
    // stays locked.
    EXPECT_EQ(game->itemState(b.category, j) > 9, !expected[j - 3]);
  }
  // 2 - category is the array index of the other category: 1 gives index 1 (cards), 2 gives index
  // 0 (hearts). Its row is closed, so its badges must stay hidden even over locked items.
  for (engine::Sprite* other : game->videoBadge[2 - b.category]) EXPECT_FALSE(other->visible());
  // The free items have no key, so nothing can lock them.
  EXPECT_EQ(game->miniStore()->itemKey(b.category, 1), "");
  EXPECT_EQ(game->miniStore()->itemKey(b.category, 2), "");
}

// The empty prefix is allowed by GoogleTest; the cases are told apart by the name that the last
// argument returns.
INSTANTIATE_TEST_SUITE_P(, SetFlowerBadges,
                         ::testing::Values(BadgeCase{"hearts", 1, "heart"},
                                           BadgeCase{"cards", 2, "flowers"}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- Items ------------------------------------------------------------------------------------

struct FlightCase {
  const char* name;
  int category, item;
  // Counted from the touch at 60 frames a second, so a heart takes one second and a card half a
  // second.
  int frames;  // flight time
  const char* picture;
  Vec2 sparkle;
};
void PrintTo(const FlightCase& c, std::ostream* os) {
  *os << c.name;
}
class SetFlowerFlights : public SetFlowerDecor, public ::testing::WithParamInterface<FlightCase> {};

// Checks the last frame of the flight and the landing frame separately, so a flight one frame too
// short or too long fails.
TEST_P(SetFlowerFlights, APieceFliesInItsOwnTimeAndReplacesTheOneBefore) {
  const FlightCase& f = GetParam();
  engine::Sprite* placed = f.category == 1 ? game->heartSprite : game->cardSprite;
  openCategory(f.category);
  clearLog();
  down(itemPoint(f.category, f.item));
  frames(1);
  EXPECT_EQ(game->storeItem, f.item - 1);
  EXPECT_TRUE(game->busy);
  EXPECT_TRUE(game->flyingPiece->visible());
  EXPECT_EQ(game->flyingPiece->picture(), f.picture);
  up();
  // One frame has passed since the touch, so this stops one frame before the landing: for the
  // heart 1 + 58 = 59 of 60. The single frame stepped next must hide the flying piece and show the
  // placed one.
  frames(f.frames - 2);
  EXPECT_TRUE(game->flyingPiece->visible());
  EXPECT_FALSE(placed->visible());
  frames(1);
  EXPECT_FALSE(game->flyingPiece->visible());
  EXPECT_TRUE(placed->visible());
  EXPECT_EQ(placed->picture(), f.picture);
  EXPECT_EQ(game->doneSparkle->position(), f.sparkle);
  // The decoration closes again.
  EXPECT_FALSE(game->busy);
  // Landing closes the row, so each further item needs its category opened again first.
  EXPECT_FALSE(game->decorEnabled);
  EXPECT_FALSE(game->itemPanel->visible());
  EXPECT_TRUE(game->decorTab[0]->visible());
  EXPECT_TRUE(game->decorTab[1]->visible());
  EXPECT_TRUE(rowHidden(f.category));
  EXPECT_FALSE(game->doneButton->visible());  // one of the pair only

  // 3 - item swaps the free items 1 and 2. The heart case goes from 1 to 2 and must end with
  // ssf_heart_2.png on the same sprite.
  place(f.category, 3 - f.item);  // the other free item replaces it
  EXPECT_EQ(placed->picture(), std::string(f.category == 1 ? "ssf_heart_" : "ssf_card_") +
                                   std::to_string(3 - f.item) + ".png");
}

INSTANTIATE_TEST_SUITE_P(
    , SetFlowerFlights,
    ::testing::Values(FlightCase{"heart", 1, 1, 60, "ssf_heart_1.png", {220, 798}},
                      FlightCase{"card", 2, 2, 30, "ssf_card_2.png", {290, 618}}),
    [](const auto& param) { return std::string(param.param.name); });

// The parameter is the category placed first; 3 minus it gives the other one.
class SetFlowerPair : public SetFlowerDecor, public ::testing::WithParamInterface<int> {};

TEST_P(SetFlowerPair, DoneButtonComesWithTheSecondKindAndStays) {
  const int first = GetParam(), second = 3 - first;
  place(first, 1);
  EXPECT_FALSE(game->doneButton->visible());
  // A second item of the same kind replaces the first, so two landings alone must not bring the
  // button: one heart and one card are needed.
  place(first, 2);
  EXPECT_FALSE(game->doneButton->visible());
  place(second, 1);
  EXPECT_TRUE(game->doneButton->visible());
  EXPECT_TRUE(game->heartPlaced && game->cardPlaced);
  openCategory(first);
  EXPECT_TRUE(game->doneButton->visible());
  tapItem(first, 2);
  // Longer than the heart's one-second flight, so the button is checked after the replacement has
  // landed as well as with the row open.
  seconds(1.1);
  EXPECT_TRUE(game->doneButton->visible());
}

INSTANTIATE_TEST_SUITE_P(, SetFlowerPair, ::testing::Values(1, 2), [](const auto& param) {
  return param.param == 1 ? std::string("heartFirst") : std::string("cardFirst");
});

// --- Done button and closing ------------------------------------------------------------------

TEST_F(SetFlowerDecor, DoneWithoutToolThreeClosesToTheBoard) {
  // The level being played; closing must carry this 5 over into HighestLevel.
  store().setInt("SelectedLevel", 5);
  place(1, 2);
  place(2, 1);
  ASSERT_TRUE(game->doneButton->visible());
  // Drops the sounds of placing both items, so the counts below start at the done button.
  clearLog();
  press(game->doneButton);
  EXPECT_FALSE(game->doneButton->visible());
  EXPECT_TRUE(game->busy);
  // Taps start nothing any more, not even the unused tool 3.
  for (engine::Node* n :
       {static_cast<engine::Node*>(game->tools[2]), static_cast<engine::Node*>(game->decorTab[0])})
    tap(centreOf(n));
  EXPECT_EQ(count("sound", "m_click.mp3"), 1);  // the done button's own
  EXPECT_EQ(stackSize(), 1u);
  EXPECT_TRUE(game->decorTab[0]->visible());
  // The press and the two taps have already used 14 frames of the closing. 2.3 s is 138 frames,
  // which leaves 124 to step.
  seconds(2.3 - 14.0 / 60);
  EXPECT_EQ(game->decorTab[0]->position(), (Vec2{-550, 878}));
  EXPECT_EQ(game->decorTab[1]->position(), (Vec2{-550, 758}));
  EXPECT_EQ(game->sideBar->position(), (Vec2{-320, 548}));
  EXPECT_EQ(game->tools[2]->position(), kToolSlot[2]);  // never used: it stays
  // One sound for each of the two category buttons that leave; tool 3 stays and adds none.
  EXPECT_EQ(count("sound", "m_btn.mp3"), 2);
  // Reads 1 when both buttons are away, so it matches the last index counted from 0 and not the
  // number of buttons.
  EXPECT_EQ(game->categoriesHidden, 1);
  EXPECT_EQ(store().getInt("HighestLevel", 0), 5);
  // The bouquet keeps what was put on it.
  EXPECT_TRUE(game->knot->visible() && game->heartSprite->visible() && game->cardSprite->visible());
  seconds(2.0);
  EXPECT_TRUE(game->completeBoard->visible());
  EXPECT_EQ(count("message", "showSlot3"), 1);

  press(game->completeNext);
  // Next stores 0 and replay stores 1. The default of -1 shows that the value was really written.
  EXPECT_EQ(store().getInt("DressUp", -1), 0);
  seconds(1.1);
  EXPECT_EQ(runningName(), "Scene_Selection");
}

TEST_F(SetFlowerDecor, ReplayFromTheBoardBuildsANewBouquet) {
  place(1, 1);
  place(2, 1);
  press(game->doneButton);
  // The 2.3 s of the closing and then the time the board needs to come in; its buttons can be
  // pressed after that.
  seconds(2.3 + 1.9);
  press(game->completeReplay);
  EXPECT_EQ(store().getInt("DressUp", -1), 1);
  seconds(1.1);
  auto* again = layer<Scene_SetFlower>();
  ASSERT_NE(again, nullptr);
  // Compares addresses only. The old scene has been replaced by now, so game must not be
  // dereferenced from here on.
  EXPECT_NE(again, game);
  EXPECT_FALSE(again->knotDone);
}

TEST_F(SetFlowerDecor, APieceLandingAfterDoneIsPlacedButTheClosingRunsOnce) {
  place(1, 1);
  place(2, 1);
  openCategory(1);
  tapItem(1, 2);            // a heart is flying ...
  press(game->doneButton);  // ... when done is pressed
  // Covers the one-second heart flight, so the piece lands while the closing is already under way.
  seconds(1.0);
  EXPECT_EQ(game->heartSprite->picture(), "ssf_heart_2.png");
  EXPECT_FALSE(game->doneButton->visible());
  // A landing normally clears busy and reopens the decoration. After done it must do neither, or
  // taps would work again during the closing.
  EXPECT_TRUE(game->busy);
  EXPECT_FALSE(game->decorEnabled);
  seconds(3.0);
  EXPECT_EQ(game->categoriesHidden, 1);
  // Both the landing and the done button could lead to a closing; a single sound shows that just
  // one ran.
  EXPECT_EQ(count("sound", "m_scene_done.mp3"), 1);
}

// --- Store offer of locked hearts and cards ---------------------------------------------------

struct OfferCase {
  const char* name;
  int category, item;
  const char* key;
  const char* price;
};
void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << c.name;
}
class SetFlowerOffer : public SetFlowerDecor, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SetFlowerOffer, TheTappedItemItselfIsOfferedAndUnlockedByTheVideo) {
  const OfferCase& o = GetParam();
  frame::MiniStore* s = game->miniStore();
  openCategory(o.category);
  clearLog();
  tapItem(o.category, o.item);
  // storeItem counts from 0 and offeredItem from 1, so heart 3 gives 2 and 3. Mixing them up would
  // offer or unlock a neighbour.
  EXPECT_EQ(game->storeItem, o.item - 1);
  EXPECT_EQ(s->offeredCategory(), o.category);
  EXPECT_EQ(s->offeredItem(), o.item);
  EXPECT_EQ(s->priceLabel->text(), o.price);
  EXPECT_TRUE(s->storePopup->visible());
  EXPECT_TRUE(game->busy);
  EXPECT_FALSE(game->flyingPiece->visible());
  tapItem(o.category, 1);  // busy: the free item does not fly meanwhile
  EXPECT_FALSE(game->flyingPiece->visible());

  unlockByVideo(s);
  EXPECT_EQ(runningName(), "Scene_SetFlower");
  // A video stores 50, and itemState returns the stored number itself, which is above the limit
  // for an opened item.
  EXPECT_EQ(store().getInt(o.key, 0), 50);
  EXPECT_EQ(game->itemState(o.category, o.item), 50);
  EXPECT_FALSE(badge(o.category, o.item)->visible());
  EXPECT_FALSE(game->busy);
  for (int j = 3; j <= 6; ++j) {  // no neighbour was opened by mistake
    if (j != o.item) {
      EXPECT_EQ(game->itemState(o.category, j), 0) << j;
    }
  }
  EXPECT_TRUE(rowShown(o.category));  // the row stays open for the next tap

  tapItem(o.category, o.item);
  EXPECT_TRUE(game->flyingPiece->visible());
  // Enough for either kind, as the heart needs a full second and the card half of one.
  seconds(1.0);
  engine::Sprite* placed = o.category == 1 ? game->heartSprite : game->cardSprite;
  EXPECT_EQ(placed->picture(), std::string(o.category == 1 ? "ssf_heart_" : "ssf_card_") +
                                   std::to_string(o.item) + ".png");
}

INSTANTIATE_TEST_SUITE_P(, SetFlowerOffer,
                         ::testing::Values(OfferCase{"heart3", 1, 3, "heart1", "50"},
                                           OfferCase{"heart6", 1, 6, "heart4", "100"},
                                           OfferCase{"card4", 2, 4, "flowers2", "60"},
                                           OfferCase{"card6", 2, 6, "flowers4", "100"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SetFlowerDecor, ClosingTheStoreLeavesTheItemLockedAndTheRowOpen) {
  frame::MiniStore* s = game->miniStore();
  openCategory(2);
  tapItem(2, 5);
  // Lets the store finish coming in before its button is pressed.
  seconds(1.1);
  // Button 2 closes the store without unlocking anything, and it must also hand busy back to the
  // scene.
  press(s->storeButton[2]);
  EXPECT_FALSE(s->storePopup->visible());
  EXPECT_FALSE(game->busy);
  EXPECT_EQ(store().getInt("flowers3", 0), 0);
  EXPECT_TRUE(badge(2, 5)->visible());
  EXPECT_TRUE(rowShown(2));
  tapItem(2, 5);  // offered again
  EXPECT_TRUE(s->storePopup->visible());
}

// A separate fixture without a SetUp that builds the scene, so the key can be stored first.
class SetFlowerOwned : public FlowerFixture {};

TEST_F(SetFlowerOwned, AnItemOwnedEarlierFliesAtTheFirstTap) {
  store().setInt("heart2", 80);  // heart 4, bought in an earlier game
  start();
  toDecoration();
  openCategory(1);
  // Heart 4 sits at index 4 - 3 = 1 of the hearts' badges.
  EXPECT_FALSE(game->videoBadge[0][1]->visible());
  tapItem(1, 4);
  EXPECT_TRUE(game->flyingPiece->visible());
  EXPECT_FALSE(game->miniStore()->storePopup->visible());
}

TEST_F(SetFlowerDecor, DonePressedThroughTheStoreEndsTheDecorationForGood) {
  place(1, 1);
  place(2, 1);
  openCategory(1);
  tapItem(1, 3);  // the store comes in ...
  seconds(1.1);
  press(game->doneButton);                   // ... and done is pressed beside it
  press(game->miniStore()->storeButton[2]);  // the store's close clears busy
  // With busy clear, that flag can no longer hold taps back, so the checks below show that the
  // finished decoration does so by itself.
  EXPECT_FALSE(game->busy);
  clearLog();
  tapItem(1, 1);
  tap(centreOf(game->tools[2]));
  EXPECT_FALSE(game->flyingPiece->visible());
  // Tool 3 would push the flower choice and make the stack 2 deep.
  EXPECT_EQ(stackSize(), 1u);
  EXPECT_EQ(count("sound", "m_click.mp3"), 0);
}

}  // namespace
}  // namespace flower_test
