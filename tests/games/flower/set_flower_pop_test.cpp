// The flower choice: the row of six with its badges, flights and landings (also overlapping
// ones), the done button, and the store offer of the locked flowers.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/games/flower/flower_fixture.h"

namespace flower_test {
namespace {

// Tests the flower choice, run mostly as the only scene and once pushed over the bouquet. A test
// stores its keys, calls startPop and then taps flowers: an open flower flies to the bouquet and
// is stored as the choice, while a locked one brings up the store. startPop sets pop, which
// tapFlower relies on, so it has to come first unless the test sets pop itself. Flowers count from
// 1 in tapFlower and the picture names, but from 0 in the arrays and in the stored choice.
class SetFlowerPop : public FlowerFixture {
 protected:
  // Keys must be stored before this call, because the badges are set while the scene is built. The
  // extra frame lets the new scene take its first step.
  Scene_SetFlower_pop* startPop() {
    engine().director().runWithScene(Scene_SetFlower_pop::createScene());
    pop = layer<Scene_SetFlower_pop>();
    frames(1);
    return pop;
  }
  // Presses the button wherever it is at that moment; j runs from 1 to 6 and pop must be set.
  void tapFlower(int j) { press(pop->itemButton[j - 1]); }
  Scene_SetFlower_pop* pop = nullptr;
};

TEST_F(SetFlowerPop, BuildsTheRowUnderTheBouquet) {
  startPop();
  EXPECT_EQ(messages(), std::vector<std::string>{"cacheSlot3"});
  for (int j = 1; j <= 6; ++j) {
    SCOPED_TRACE(j);
    engine::Sprite* b = pop->itemButton[j - 1];
    EXPECT_EQ(b->name(), "itemButton" + std::to_string(j));
    EXPECT_EQ(b->picture(), "ssfp_btn_1_" + std::to_string(j) + ".png");
    EXPECT_EQ(pop->itemPos[j - 1], kFlowerPos[j - 1]);
    // The button stands 25 above its slot while itemPos keeps the slot itself. The badge is offset
    // by 25 both ways from the slot, so it lies level with the button and 25 to its right.
    EXPECT_EQ(b->position(), (kFlowerPos[j - 1] + Vec2{0, 25}));
    EXPECT_FLOAT_EQ(b->scaleX(), 0.7f);
    EXPECT_TRUE(b->visible());
  }
  // Flowers 1 and 2 are free and have no badge, so the badge index is the flower number minus 3.
  for (int j = 3; j <= 6; ++j) {
    engine::Sprite* badge = pop->videoBadge[j - 3];
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->position(), (kFlowerPos[j - 1] + Vec2{25, 25})) << j;
    EXPECT_FLOAT_EQ(badge->scaleX(), 0.5f);
    EXPECT_TRUE(badge->flipX());
  }
  EXPECT_FALSE(pop->bouquetFlower->visible());
  EXPECT_FALSE(pop->flyingPiece->visible());
  EXPECT_FALSE(pop->doneButton->visible());
  EXPECT_FALSE(pop->completeBoard->visible());
  // The panel lies over the background and under the bouquet.
  EXPECT_EQ(pop->flowerPanel->z(), -1);
  EXPECT_EQ(pop->background->z(), -1);
}

TEST_F(SetFlowerPop, BuildsTheStageInTheTablesOrder) {
  startPop();
  const Vec2 c{320, 548};
  // Each row holds name, picture, position, z and visibility.
  std::vector<StageRow> rows = stageRows({
      {"flowerPanel", "ssfp_pop.png", c, -1, true},
      {"bouquetFlower", "ssf_flower_1.png", c, 4, false},
      {"flyingPiece", "ssf_flower_1.png", c, 6, false},
  });
  for (int j = 1; j <= 6; ++j)
    rows.push_back({"itemButton" + std::to_string(j), "ssfp_btn_1_" + std::to_string(j) + ".png",
                    kFlowerPos[j - 1] + Vec2{0, 25}, 5, true});
  expectStage(pop, rows);
}

TEST_F(SetFlowerPop, BadgesShowOnlyOverFlowersStillLocked) {
  // A stored 0 must count as locked, just like a key that was never written.
  store().setInt("cards1", 0);
  store().setInt("cards2", 50);   // opened by a video earlier
  store().setInt("cards3", 100);  // bought
  store().setInt("cards4", 0);
  startPop();
  const bool shown[] = {true, false, false, true};  // flowers 3..6
  // The printed i + 3 is the flower number, so a failure names the flower and not the array index.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pop->videoBadge[i]->visible(), shown[i]) << i + 3;
  tapFlower(4);  // owned: flies at once
  EXPECT_TRUE(pop->flyingPiece->visible());
  EXPECT_EQ(pop->flyingPiece->picture(), "ssf_flower_4.png");
}

TEST_F(SetFlowerPop, AFlowerLandsStoresItsChoiceAndShowsDone) {
  startPop();
  clearLog();
  down(centreOf(pop->itemButton[1]));
  frames(1);
  // Counted from 0 here but from 1 in the picture: index 1 flies as ssf_flower_2.png.
  EXPECT_EQ(pop->storeItem, 1);  // flower 2, counted from 0
  EXPECT_EQ(pop->chosenFlower, 1);
  EXPECT_TRUE(pop->busy);
  EXPECT_EQ(pop->flyingPiece->picture(), "ssf_flower_2.png");
  up();
  // Together with the frame after the touch this makes 30, the half-second flight.
  frames(29);
  EXPECT_FALSE(pop->flyingPiece->visible());
  EXPECT_TRUE(pop->bouquetFlower->visible());
  EXPECT_EQ(pop->bouquetFlower->picture(), "ssf_flower_2.png");
  // The default of -1 keeps a missing key apart from flower 1, which is stored as 0.
  EXPECT_EQ(store().getInt("flower", -1), 1);
  EXPECT_EQ(pop->doneSparkle->position(), (Vec2{320, 688}));
  // The sparkle sound, the cleared busy and the done button are checked one frame after the
  // landing.
  frames(1);
  EXPECT_EQ(count("sound", "m_sparking.mp3"), 1);
  EXPECT_TRUE(pop->flowerChosen);
  EXPECT_FALSE(pop->busy);
  EXPECT_TRUE(pop->doneButton->visible());

  tapFlower(1);  // trying another keeps the done button
  EXPECT_TRUE(pop->doneButton->visible());
  seconds(0.5);
  EXPECT_EQ(store().getInt("flower", -1), 0);
  EXPECT_TRUE(pop->doneButton->visible());
}

// Two flights share one flying sprite and one bouquet sprite, so whichever ends first must not
// bring back the earlier choice.
TEST_F(SetFlowerPop, OverlappingFlightsStoreTheLastTappedFlower) {
  // Without this key the second tap would open the store instead of starting a flight.
  store().setInt("cards3", 80);  // flower 5 owned
  startPop();
  tapFlower(2);
  tapFlower(5);  // flower 2 is still flying
  EXPECT_EQ(pop->chosenFlower, 4);
  // The two presses have used up part of flower 2's 30 frames. Its landing must store the current
  // chosenFlower, 4, and show flower 5, although flower 5 itself is still on its way.
  frames(18);  // flower 2's flight ends
  EXPECT_EQ(store().getInt("flower", -1), 4);
  EXPECT_EQ(pop->bouquetFlower->picture(), "ssf_flower_5.png");
  frames(8);  // and flower 5's
  EXPECT_EQ(store().getInt("flower", -1), 4);
  EXPECT_EQ(pop->bouquetFlower->picture(), "ssf_flower_5.png");
  EXPECT_FALSE(pop->flyingPiece->visible());
  // An action left over from either flight would still move the shared sprite at the next choice.
  EXPECT_EQ(pop->flyingPiece->runningActions(), 0);
}

TEST_F(SetFlowerPop, DonePopsBackToTheBouquet) {
  // The bouquet has to lie underneath, as it does when tool 3 pushes the choice, or there would be
  // nothing to pop back to.
  engine().director().runWithScene(Scene_SetFlower::createScene());
  engine().director().pushScene(Scene_SetFlower_pop::createScene());
  frames(1);
  pop = layer<Scene_SetFlower_pop>();
  ASSERT_NE(pop, nullptr);
  tapFlower(1);
  seconds(0.5);
  clearLog();
  press(pop->doneButton);
  // The log names the scene that comes back, not the one that was popped.
  EXPECT_EQ(calls("scene"), std::vector<std::string>{"pop Scene_SetFlower"});
  EXPECT_EQ(stackSize(), 1u);
  EXPECT_EQ(runningName(), "Scene_SetFlower");
}

// --- Store offer of the locked flowers --------------------------------------------------------

struct FlowerOffer {
  int flower;
  const char* key;
  const char* price;
};
void PrintTo(const FlowerOffer& c, std::ostream* os) {
  *os << "flower " << c.flower;
}
class SetFlowerPopOffer : public SetFlowerPop, public ::testing::WithParamInterface<FlowerOffer> {};

TEST_P(SetFlowerPopOffer, TheTappedFlowerIsOfferedAndTheVideoOpensIt) {
  const FlowerOffer& o = GetParam();
  startPop();
  frame::MiniStore* s = pop->miniStore();
  tapFlower(o.flower);
  EXPECT_EQ(pop->storeItem, o.flower - 1);
  EXPECT_EQ(s->offeredItem(), o.flower);
  EXPECT_EQ(s->priceLabel->text(), o.price);
  EXPECT_TRUE(s->storePopup->visible());
  EXPECT_FALSE(pop->flyingPiece->visible());  // it stays in the row
  // The video unlocks the flower but does not choose it; the second tap further down does that.
  unlockByVideo(s);
  EXPECT_EQ(runningName(), "Scene_SetFlower_pop");
  EXPECT_EQ(store().getInt(o.key, 0), 50);
  EXPECT_FALSE(pop->videoBadge[o.flower - 3]->visible());
  // Catches an offset error between flower number and key number, which would open a neighbour.
  for (int j = 3; j <= 6; ++j) {
    if (j != o.flower) {
      EXPECT_EQ(pop->itemState(j), 0) << j;
    }
  }
  tapFlower(o.flower);
  seconds(0.5);
  EXPECT_EQ(store().getInt("flower", -1), o.flower - 1);
  EXPECT_EQ(pop->bouquetFlower->picture(), "ssf_flower_" + std::to_string(o.flower) + ".png");
}

INSTANTIATE_TEST_SUITE_P(, SetFlowerPopOffer,
                         ::testing::Values(FlowerOffer{3, "cards1", "50"},
                                           FlowerOffer{4, "cards2", "60"},
                                           FlowerOffer{6, "cards4", "100"}),
                         [](const auto& param) {
                           return "flower" + std::to_string(param.param.flower);
                         });

TEST_F(SetFlowerPop, ClosingTheStoreLeavesTheFlowerLocked) {
  startPop();
  frame::MiniStore* s = pop->miniStore();
  tapFlower(5);
  // Gives the store time to come in, so that its close button can be hit.
  seconds(1.1);
  press(s->storeButton[2]);
  EXPECT_FALSE(s->storePopup->visible());
  EXPECT_EQ(store().getInt("cards3", 0), 0);
  EXPECT_TRUE(pop->videoBadge[2]->visible());
  // The button depends on a flower that has landed, and a refused offer lands none.
  EXPECT_FALSE(pop->doneButton->visible());
}

}  // namespace
}  // namespace flower_test
