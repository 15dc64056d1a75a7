// The salad as a child plays it: the stage order and the knife rule, the cutting steps with
// their pictures, a knife taken back during a cut, pieces that stay in the hand, the drops into
// the bowl and the finished salad.
#include <tuple>

#include "engine/particles.h"
#include "tests/games/customer/customer_fixture.h"

namespace customer_test {
namespace {

// Adds only the start of the salad. The playing goes through CustomerFixture's cutStage, bowlStage
// and playStages, which wait for busy to clear before they touch anything.
class SaladTest : public CustomerFixture {
 protected:
  Scene_Salad* salad() { return start<Scene_Salad>(); }
};

// Being in the unnamed namespace, it hides the expectAt that the fixture header brings into
// customer_test, so the calls below land here. It leaves no room for bobbing: use it only on a
// node whose position is at rest, since half a point off already fails.
void expectAt(const engine::Node* n, Vec2 at) {
  EXPECT_NEAR(n->position().x, at.x, 1e-3) << n->name();
  EXPECT_NEAR(n->position().y, at.y, 1e-3) << n->name();
}

// Turns the per-stage knifeHeld flags into one number to compare with KnifeCase::takes; -1 means
// that no stage holds the knife.
int heldStage(const Scene_Salad* s) {
  for (int i = 0; i < salad::kStages; ++i)
    if (s->knifeHeld[i]) return i;
  return -1;
}

TEST_F(SaladTest, BuildAsksForAnAdAndStartsWithTheCucumberOnTheBoard) {
  Scene_Salad* s = salad();
  frames(1);
  EXPECT_EQ(messages(), (Strings{"cacheSlot2"}));
  EXPECT_TRUE(s->ingredient[0]->visible());
  EXPECT_FALSE(s->ingredient[1]->visible());
  // An x above 640 counts as off screen here. The later ingredients wait out there until their
  // stage comes.
  for (int i = 1; i < salad::kStages; ++i) EXPECT_GT(s->ingredient[i]->position().x, 640) << i;
  // The leaves are left out because they serve as their own pieces and do not follow the
  // hidden-until-cut rule.
  for (int i = 0; i < salad::kStages; ++i)
    if (i != salad::kLeaves) {
      EXPECT_FALSE(s->pieces[i]->visible()) << i;
    }
  EXPECT_FALSE(s->finishedSalad->visible());
  EXPECT_FALSE(s->doneButton->visible());
  EXPECT_FLOAT_EQ(s->doneButton->scaleX(), 0.85f);
}

// --- Stage order -------------------------------------------------------------------------------

// How far the salad has been played when the child touches the knife, and which stage's knife
// rule takes it then (-1: none, the touch only is claimed).
struct KnifeCase {
  const char* name;
  int stagesInBowl;
  bool nextCut;  // the next stage is cut too, its pieces still on the board
  // The zero-based stage whose knifeHeld flag must be set after the touch.
  int takes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KnifeCase. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const KnifeCase& c, std::ostream* os) {
  *os << c.name;
}

class KnifeRuleOrder : public SaladTest, public testing::WithParamInterface<KnifeCase> {};

// The finger goes down and stays down, because letting go would clear the held flag that the test
// reads. A touch that takes the knife must set that flag, click once and make the scene busy; a
// touch that is merely claimed must do none of these.
TEST_P(KnifeRuleOrder, OpensStageByStage) {
  const KnifeCase& c = GetParam();
  Scene_Salad* s = salad();
  playStages(s, c.stagesInBowl);
  // Stages count from zero, so the number of stages in the bowl is also the index of the next one
  // to cut.
  if (c.nextCut) cutStage(s, c.stagesInBowl);
  seconds(0.4);  // the knife is parked
  clearLog();
  // knifeAfter wants the number of stages cut, not the number in the bowl. For TomatoCut that is 1
  // + 1 = 2, which gives kKnifePark[1], {450, 298}; with the bowl count alone the finger would go
  // to {320, 298} and miss the parked knife.
  down(at_salad::knifeAfter(c.stagesInBowl + (c.nextCut ? 1 : 0)));
  frames(1);
  EXPECT_EQ(heldStage(s), c.takes);
  EXPECT_EQ(count("sound", "m_click.mp3"), c.takes < 0 ? 0 : 1);
  EXPECT_EQ(s->busy, c.takes >= 0);
}

// After a cut the knife rests until the pieces are in the bowl, hence the -1 rows. The chili is
// the exception: with three stages in the bowl and the chili cut, the knife already answers to
// stage 4, the onion.
INSTANTIATE_TEST_SUITE_P(
    Stages, KnifeRuleOrder,
    testing::Values(KnifeCase{"Fresh", 0, false, 0}, KnifeCase{"CucumberCut", 0, true, -1},
                    KnifeCase{"CucumberInBowl", 1, false, 1}, KnifeCase{"TomatoCut", 1, true, -1},
                    KnifeCase{"TomatoInBowl", 2, false, 2}, KnifeCase{"LeavesCut", 2, true, -1},
                    KnifeCase{"LeavesInBowl", 3, false, 3},
                    KnifeCase{"ChiliCutOnionStillAway", 3, true, 4},
                    KnifeCase{"ChiliInBowl", 4, false, 4}, KnifeCase{"OnionCut", 4, true, -1}),
    [](const testing::TestParamInfo<KnifeCase>& param) { return std::string(param.param.name); });

// The knife can be lifted for stage 4 while there is no onion to cut. It is let go at {320, 548},
// over no ingredient, so it must travel back without starting a cut.
TEST_F(SaladTest, OnionKnifeOpensWithTheCutChiliButCanOnlyBeCarriedAndReturned) {
  Scene_Salad* s = salad();
  playStages(s, 3);
  cutStage(s, 3);
  seconds(0.4);
  ASSERT_GT(s->ingredient[4]->position().x, 640);  // the onion is still off screen
  carry(at_salad::knifeAfter(4), {320, 548}, 20);
  EXPECT_FALSE(s->knifeHeld[4]);
  EXPECT_FALSE(s->cut[4]);
  seconds(0.3);
  // It returns to kKnifeHome, not to {320, 298}, where the chili cut had parked it and where the
  // finger picked it up.
  expectAt(s->knife, {450, 298});
  EXPECT_FALSE(s->busy);
  EXPECT_FALSE(s->inBowl[3]);  // the chili pieces are still to be carried
}

TEST_F(SaladTest, PiecesCannotBeTakenBeforeTheirCut) {
  Scene_Salad* s = salad();
  clearLog();
  tap(at_salad::kPieces);  // hidden but there
  // Pieces let go outside the bowl stay in the hand, so if the tap had taken them, the flag would
  // still be set after the finger is up.
  EXPECT_FALSE(s->piecesHeld[0]);
  EXPECT_EQ(count("sound", "m_click.mp3"), 0);
}

// --- Cutting -----------------------------------------------------------------------------------

// What the ingredient and its pieces show, frame by frame.
using Look = std::tuple<std::string, bool, std::string, bool>;

struct CutCase {
  const char* name;
  int stage;
  // Every distinct look, from before the first stroke to the end (the last step and the end of
  // the cut fall on one frame where no move follows the last stroke).
  std::vector<Look> looks;
  // Counted apart from the looks, since the ingredient may vanish in a look of its own after the
  // last stroke.
  int steps;  // knife sounds, one a step
  Vec2 park;
  bool parkedWhenCut;  // the knife is parked before the cut ends (else 0.3 s after)
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class CuttingSteps : public SaladTest, public testing::WithParamInterface<CutCase> {};

// Plays up to the stage, then samples both sprites once a frame and keeps a look only when it
// differs from the one before. The list therefore checks the order of the pictures and that none
// is skipped, but not how long each one stays.
TEST_P(CuttingSteps, ChangeThePicturesStepByStep) {
  const CutCase& c = GetParam();
  Scene_Salad* s = salad();
  playStages(s, c.stage);
  engine::Sprite* ing = s->ingredient[c.stage];
  engine::Sprite* pcs = s->pieces[c.stage];
  auto look = [&] { return Look{ing->picture(), ing->visible(), pcs->picture(), pcs->visible()}; };
  // The first look is taken before the knife moves, so the list begins with the uncut ingredient
  // and its hidden pieces.
  std::vector<Look> seen{look()};
  // playStages has already made knife sounds for the earlier stages; clearing here leaves just
  // this stage's strokes to count.
  clearLog();
  carry(at_salad::knifeAfter(c.stage), at_salad::kIngredient[c.stage]);
  for (int f = 0; f < 8 * 60 && !s->cut[c.stage]; ++f) {
    frames(1);
    if (look() != seen.back()) seen.push_back(look());
  }
  ASSERT_TRUE(s->cut[c.stage]);
  // Must be read on the very frame the cut ends, before more time runs: 0.35 s later the knife is
  // parked in every case and the two kinds could not be told apart.
  EXPECT_EQ(s->knife->position() == c.park, c.parkedWhenCut);
  EXPECT_FALSE(s->busy);
  EXPECT_EQ(seen, c.looks);
  EXPECT_EQ(count("sound", "m_knife.mp3"), c.steps);
  seconds(0.35);
  expectAt(s->knife, c.park);
  EXPECT_EQ(pcs->runningActions(), 2);  // the pieces wobble and bob, ready to be taken
}

// The cucumber has six strokes and seven looks: the uncut one plus one a stroke, the sixth also
// hiding the ingredient. The onion has five strokes and seven looks too, because its ingredient
// disappears separately after the fifth picture. The leaves have their own test below, as they
// never swap to a second sprite.
INSTANTIATE_TEST_SUITE_P(
    Stages, CuttingSteps,
    testing::Values(CutCase{"Cucumber",
                            0,
                            {{"sct_cucumber_1.png", true, "sct_cucumber_piece_1.png", false},
                             {"sct_cucumber_2.png", true, "sct_cucumber_piece_1.png", true},
                             {"sct_cucumber_3.png", true, "sct_cucumber_piece_2.png", true},
                             {"sct_cucumber_4.png", true, "sct_cucumber_piece_3.png", true},
                             {"sct_cucumber_5.png", true, "sct_cucumber_piece_4.png", true},
                             {"sct_cucumber_6.png", true, "sct_cucumber_piece_5.png", true},
                             {"sct_cucumber_7.png", false, "sct_cucumber_piece_6.png", true}},
                            6,
                            {320, 298},
                            false},
                    CutCase{"Tomato",
                            1,
                            {{"sct_tammato_1.png", true, "sct_tommato_pieces_1.png", false},
                             {"sct_tammato_2.png", true, "sct_tommato_pieces_1.png", true},
                             {"sct_tammato_3.png", true, "sct_tommato_pieces_2.png", true},
                             {"sct_tammato_4.png", true, "sct_tommato_pieces_3.png", true},
                             {"sct_tammato_4.png", true, "sct_tommato_pieces_4.png", true},
                             {"sct_tammato_4.png", false, "sct_tommato_pieces_5.png", true}},
                            5,
                            {450, 298},
                            true},
                    CutCase{"Chili",
                            3,
                            {{"sct_chili.png", true, "sct_chili_1.png", false},
                             {"sct_chili_1_1.png", true, "sct_chili_1.png", true},
                             {"sct_chili_1_2.png", true, "sct_chili_2.png", true},
                             {"sct_chili_1_3.png", true, "sct_chili_3.png", true},
                             {"sct_chili_1_4.png", true, "sct_chili_4.png", true},
                             {"sct_chili_1_5.png", true, "sct_chili_5.png", true},
                             {"sct_chili_1_6.png", false, "sct_chili_6.png", true}},
                            6,
                            {320, 298},
                            false},
                    CutCase{"Onion",
                            4,
                            {{"sct_onion.png", true, "sct_onion_1.png", false},
                             {"sct_onion_1_1.png", true, "sct_onion_1.png", true},
                             {"sct_onion_1_2.png", true, "sct_onion_2.png", true},
                             {"sct_onion_1_3.png", true, "sct_onion_3.png", true},
                             {"sct_onion_1_4.png", true, "sct_onion_4.png", true},
                             {"sct_onion_1_5.png", true, "sct_onion_5.png", true},
                             {"sct_onion_1_5.png", false, "sct_onion_5.png", true}},
                            5,
                            {320, 298},
                            false}),
    [](const testing::TestParamInfo<CutCase>& param) { return std::string(param.param.name); });

TEST_F(SaladTest, LeavesAreChoppedInPlaceAndStayOnTheBoard) {
  Scene_Salad* s = salad();
  playStages(s, 2);
  clearLog();
  cutStage(s, salad::kLeaves);
  EXPECT_EQ(count("sound", "m_knife.mp3"), 5);
  EXPECT_EQ(s->ingredient[salad::kLeaves]->picture(), "sct_salad_leaves_2.png");
  EXPECT_TRUE(s->ingredient[salad::kLeaves]->visible());
  expectAt(s->ingredient[salad::kLeaves], {360, 648});
  // No extra wait is needed here: the knife is already parked on the frame the leaves count as
  // cut.
  expectAt(s->knife, {520, 298});
}

TEST_F(SaladTest, KnifeTakenDuringACutStopsItAndTheNextTouchRestartsItFromTheFirstStroke) {
  Scene_Salad* s = salad();
  clearLog();
  carry(at_salad::kKnifeHome, at_salad::kIngredient[0]);
  ASSERT_TRUE(waitFor([this] { return count("sound", "m_knife.mp3") == 3; }, 4));
  EXPECT_FALSE(s->busy);  // the cut frees the knife
  // The cut moves the knife about, so its place is read from the scene here instead of from the
  // fixed points.
  down(centreOf(s->knife));
  frames(1);
  EXPECT_TRUE(s->knifeHeld[0]);
  EXPECT_EQ(s->knife->runningActions(), 0);
  EXPECT_FLOAT_EQ(s->knife->rotation(), 0);
  // Long enough for further strokes if the cut were still running. Three strokes have turned
  // sct_cucumber_1 into sct_cucumber_4, and both the count and the picture must stay there.
  seconds(2);
  EXPECT_EQ(count("sound", "m_knife.mp3"), 3);  // the cut stands still
  EXPECT_EQ(s->ingredient[0]->picture(), "sct_cucumber_4.png");
  fingerTo(at_salad::kIngredient[0]);
  frames(1);
  up();
  EXPECT_FALSE(s->knifeHeld[0]);
  ASSERT_TRUE(waitFor([s] { return s->cut[0]; }, 6));
  // The log was not cleared in between, so the three strokes of the broken-off cut still count:
  // nine in all. Resuming at the fourth stroke would give six.
  EXPECT_EQ(count("sound", "m_knife.mp3"), 3 + 6);  // all six strokes again
  EXPECT_EQ(s->pieces[0]->picture(), "sct_cucumber_piece_6.png");
  EXPECT_FALSE(s->ingredient[0]->visible());
}

TEST_F(SaladTest, KnifeLetGoBeforeTheIngredientGoesHomeAndWobbles) {
  Scene_Salad* s = salad();
  carry(at_salad::kKnifeHome, {600, 150});
  // The scene stays busy during the 0.3 s ride home, and is free again once the knife has arrived.
  EXPECT_TRUE(s->busy);
  seconds(0.3);
  expectAt(s->knife, {450, 298});
  EXPECT_FALSE(s->busy);
  EXPECT_GT(s->knife->runningActions(), 0);
  EXPECT_FALSE(s->cut[0]);
}

// --- Into the bowl -----------------------------------------------------------------------------

TEST_F(SaladTest, PiecesLetGoOutsideTheBowlStayInTheHandAndFollowTheNextDrag) {
  Scene_Salad* s = salad();
  cutStage(s, 0);
  carry(at_salad::kPieces, {500, 900});
  // Far more than the 0.3 s the knife takes to go home, so pieces that did the same would have
  // left {500, 900} by now.
  seconds(1);
  EXPECT_TRUE(s->piecesHeld[0]);
  EXPECT_TRUE(s->busy);
  expectAt(s->pieces[0], {500, 900});
  // A new touch anywhere takes nothing else and moves the pieces along.
  clearLog();
  // This point is far from the pieces and near no ingredient. The held flag outlives the lifted
  // finger, so the next drag steers the pieces from wherever it begins.
  down({600, 150});
  frames(1);
  EXPECT_EQ(count("sound", "m_click.mp3"), 0);
  fingerTo({560, 200});
  frames(1);
  expectAt(s->pieces[0], {560, 200});
  fingerTo(at_salad::kBowl);
  frames(1);
  up();
  EXPECT_FALSE(s->piecesHeld[0]);
  ASSERT_TRUE(waitFor([s] { return s->inBowl[0]; }, 2));
}

// What each stage's pieces look like once they have dropped, and who comes next.
struct DropCase {
  const char* name;
  int stage;
  const char* picture;
  Vec2 at;
  float scale;
  double settle;      // seconds from the drop to the stage's end
  Vec2 nextEntersAt;  // where the next stage's ingredient slides to (none after the onion)
};

void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.name;
}

class DropIntoTheBowl : public SaladTest, public testing::WithParamInterface<DropCase> {};

// Letting go over the bowl only starts the drop. inBowl is set when the drop has settled, and that
// is also what brings in the next ingredient, so the test checks the flag on both sides of the
// wait.
TEST_P(DropIntoTheBowl, LandsAndOpensTheNextStage) {
  const DropCase& c = GetParam();
  Scene_Salad* s = salad();
  playStages(s, c.stage);
  cutStage(s, c.stage);
  ASSERT_TRUE(waitFor([s] { return !s->busy; }, 2));
  clearLog();
  carry(at_salad::piecesOf(c.stage), at_salad::kBowl);
  EXPECT_FALSE(s->inBowl[c.stage]);
  // The margin of 0.05 s is about three frames. A cucumber that needed 0.6 s instead of 0.5 s to
  // settle would fail.
  seconds(c.settle + 0.05);
  ASSERT_TRUE(s->inBowl[c.stage]);
  EXPECT_FALSE(s->busy);
  EXPECT_EQ(s->pieces[c.stage]->picture(), c.picture);
  expectAt(s->pieces[c.stage], c.at);
  EXPECT_FLOAT_EQ(s->pieces[c.stage]->scaleX(), c.scale);
  EXPECT_GE(count("sound", "m_sparking.mp3"), 1);
  // The last stage has no successor: the guard keeps the index inside the ingredients and leaves
  // the onion's empty nextEntersAt unread.
  if (c.stage < salad::kLast) {
    seconds(0.6);
    EXPECT_TRUE(s->ingredient[c.stage + 1]->visible());
    expectAt(s->ingredient[c.stage + 1], c.nextEntersAt);
  }
}

// The cucumber and the tomato change to one more picture in the bowl, such as piece_6 to piece_7,
// and settle in 0.5 s. The other three keep the last picture of their cut and take 1.5 s. The
// leaves alone stay at full scale.
INSTANTIATE_TEST_SUITE_P(
    Stages, DropIntoTheBowl,
    testing::Values(
        DropCase{"Cucumber", 0, "sct_cucumber_piece_7.png", {190, 318}, 0.7f, 0.5, {430, 648}},
        DropCase{"Tomato", 1, "sct_tommato_pieces_6.png", {190, 323}, 0.7f, 0.5, {360, 648}},
        DropCase{"Leaves", 2, "sct_salad_leaves_2.png", {180, 328}, 1.0f, 1.5, {420, 698}},
        DropCase{"Chili", 3, "sct_chili_6.png", {180, 328}, 0.7f, 1.5, {430, 648}},
        DropCase{"Onion", 4, "sct_onion_5.png", {180, 328}, 0.7f, 1.5, {}}),
    [](const testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });

TEST_F(SaladTest, TheOnionInTheBowlFinishesTheSalad) {
  Scene_Salad* s = salad();
  // Returns 0.6 s after the onion is in the bowl, by which time the finished salad has replaced
  // the separate pieces, the bowl's front and the knife.
  playStages(s, 5);
  for (int i = 0; i < salad::kStages; ++i)
    if (i != salad::kLeaves) {
      EXPECT_FALSE(s->pieces[i]->visible()) << i;
    }
  EXPECT_TRUE(s->pieces[salad::kLeaves]->visible());  // under the finished salad
  EXPECT_FALSE(s->bowlFront->visible());
  EXPECT_FALSE(s->knife->visible());
  EXPECT_TRUE(s->finishedSalad->visible());
  EXPECT_TRUE(s->doneButton->visible());
  EXPECT_FALSE(s->completeBoard->visible());  // a sub-game never shows its board
}

TEST_F(SaladTest, BackLeavesForHome) {
  start<Scene_Salad>();
  frames(1);
  clearLog();
  back();
  // One frame is enough for the replacement to be requested, but Scene_Home is checked as the
  // running scene only after the 1.1 s that cover the change.
  frames(1);
  EXPECT_EQ(calls("scene"), (Strings{"replace Scene_Home"}));
  seconds(1.1);
  EXPECT_EQ(runningName(), "Scene_Home");
}

}  // namespace
}  // namespace customer_test
