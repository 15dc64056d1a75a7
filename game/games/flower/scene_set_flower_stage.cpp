// The bouquet's build, its intro, the closing after the done button, and the stored flower on
// the bouquet whenever the scene runs again.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/frame/mini_store.h"
#include "game/games/flower/scene_set_flower.h"

namespace {

using engine::Vec2;
using namespace flower;

constexpr frame::StoreSetup kStore{frame::kBouquetRows, true, kCoinStart};
constexpr frame::MiniGameConfig kFrame = frame::dressUpFrame(&kStore);

// The bouquet's own single sprites, in build order after the bouquet: member, picture, position,
// z-order, hidden at build.
constexpr std::array<Single<Scene_SetFlower>, 7> kSingles = {{
    {&Scene_SetFlower::itemPanel, "itemPanel", {"ssf_bar.png", layout::kCenter, 5}, true},
    {&Scene_SetFlower::sideBar, "sideBar", {"ssf_bar.png", layout::kBarOffLeft, 0}, false},
    {&Scene_SetFlower::heartSprite, "heartSprite", {"ssf_heart_1.png", layout::kCenter, 1}, true},
    {&Scene_SetFlower::bouquetFlower, "bouquetFlower", kBouquetFlower, true},
    // Its picture comes on landing.
    {&Scene_SetFlower::cardSprite, "cardSprite", {"ssf_flower_1.png", layout::kCenter, 4}, true},
    {&Scene_SetFlower::knot, "knot", {"ssf_knot.png", layout::kCenter, 4}, true},
    {&Scene_SetFlower::flyingPiece, "flyingPiece", kFlyingPiece, true},
}};
constexpr frame::Placed kGermPopup{"ssf_popUp.jpg", layout::kCenter, 50};  // scale 0

// The numbered rows of the side bar and the germ pop-up.
constexpr Numbered kToolRow{"ssf_tool_", 11, "tools"}, kTabRow{"ssf_btn_", 3, "categoryButton"},
    kGermRow{"ssf_germs_", 51, "germs"};
// The decoration rows: "ssf_btn_" + c + "_" + j + ".png" named "itemButton" + c + "_" + j, and
// the badges over items 3..6.
constexpr struct {
  int z = 5;
  int badgeZ = 20;
  float badgeScale = 0.7f;
} kItemRow{};

// Idle motions of the germs, from build on (they run while the germs are still at scale 0):
// each bobs by its drift and back; germ 2 also tilts to and fro meanwhile.
struct Idle {
  Vec2 drift;
  double driftLeg;
  float tilt;  // 0: none
  double tiltLeg;
};
constexpr std::array<Idle, kGerms> kGermIdle = {{
    {{50, -10}, 1.0, 0, 0},
    {{50, 0}, 1.0, 3, 0.3},
    {{-30, 10}, 1.0, 0, 0},
}};

// Intro: the side bar's entrance, then a slide-in every 0.3 s (three tools, two categories).
constexpr double kBarIn = 0.4;
constexpr Vec2 kBarBump{30, 0};
constexpr double kBarBumpLeg = 0.1;
constexpr double kBarRest = 0.5;
constexpr double kSlideGap = 0.3;
constexpr Vec2 kSlideBounce{0, 20};
constexpr double kSlideBounceLeg = 0.1;

// Closing: the category buttons leave one by one, then the side bar, then the board.
constexpr double kClosingWait = 1.0;
constexpr double kBarOut = 0.4;

// "flower" as stored (0..5); anything else shows the first flower.
int storedFlower() {
  int f = engine::get().settings().getInt(kFlowerKey, 0);
  return f >= 0 && f < kFlowers ? f : 0;
}

motions::Slide slideBump() {
  return motions::Slide().bounceBy(kSlideBounce, kSlideBounceLeg).soundLast();
}

}  // namespace

Scene_SetFlower::Scene_SetFlower() : BouquetScene(kFrame) {}

void Scene_SetFlower::buildContent() {
  placeBouquet();
  placeSingles(kSingles, storedFlower() + 1);
  buildSideBar();
  buildDecorations();
  buildGerms();
}

void Scene_SetFlower::buildSideBar() {
  placeRow(tools, kToolRow, toolSlot, kOffLeft);
  placeRow(decorTab, kTabRow, categoryHome, kOffLeft);
}

void Scene_SetFlower::buildDecorations() {
  for (int c = 0; c < kCategories; ++c) {
    for (int j = 0; j < kRowItems; ++j) {
      const std::string row = std::to_string(c + 1) + "_" + std::to_string(j + 1);
      decorButton[c][j] = frame::placeHidden(
          this, {("ssf_btn_" + row + ".png").c_str(), itemPos[j] + kItemButtonLift, kItemRow.z},
          "itemButton" + row);
    }
  }
  for (int c = 0; c < kCategories; ++c)
    placeBadges(videoBadge[c], c + 1, itemPos, kItemRow.badgeScale, kItemRow.badgeZ);
}

void Scene_SetFlower::buildGerms() {
  germPopup = frame::place(this, kGermPopup, "germPopup");
  germPopup->setScale(0);
  placeRow(germs, kGermRow, germPos, {});
  for (int n = 0; n < kGerms; ++n) {
    germs[n]->setScale(0);
    const Idle& idle = kGermIdle[n];
    if (idle.tilt != 0) germs[n]->run(motions::wobble(idle.tilt, idle.tiltLeg));
    germs[n]->run(motions::bob(idle.drift, idle.driftLeg));
  }
}

void Scene_SetFlower::story() {
  std::vector<engine::ActionPtr> steps;
  steps.push_back(motions::slideInBounce(
      layout::kCenter, motions::Slide().taking(kBarIn).bounceBy(kBarBump, kBarBumpLeg).silent()));
  steps.push_back(engine::delay(kBarRest));
  for (int n = 0; n < kTools; ++n) {
    steps.push_back(engine::delay(kSlideGap));
    steps.push_back(
        engine::call([this] { slideInNext(toolsShown, tools.data(), toolSlot.data(), kTools); }));
  }
  for (int c = 0; c < kCategories; ++c) {
    steps.push_back(engine::delay(kSlideGap));
    steps.push_back(engine::call([this] {
      slideInNext(categoriesShown, decorTab.data(), categoryHome.data(), kCategories);
    }));
  }
  steps.push_back(engine::call([this] {
    tool1Ready = true;
    tools[0]->run(motions::wobble());
  }));
  sideBar->run(engine::seq(std::move(steps)));
}

void Scene_SetFlower::slideInNext(int& shown, engine::Sprite* const* row, const Vec2* slots,
                                  int count) {
  if (shown + 1 >= count) return;
  ++shown;
  row[shown]->run(motions::slideInBounce(slots[shown], slideBump()));
}

void Scene_SetFlower::doneButtonPressed() {
  // From here on nothing is cleared again: the bar leaves and the board comes in.
  busy = true;
  auto slideOut = [this] { return engine::call([this] { slideOutCategory(); }); };
  sideBar->run(engine::seq(engine::delay(kClosingWait), engine::delay(kSlideGap), slideOut(),
                           engine::delay(kSlideGap), slideOut(), engine::delay(kSlideGap),
                           engine::moveTo(kBarOut, layout::kBarOffLeft),
                           engine::call([this] { showLevelComplete(); })));
}

void Scene_SetFlower::slideOutCategory() {
  if (categoriesHidden + 1 >= kCategories) return;
  ++categoriesHidden;
  decorTab[categoriesHidden]->run(
      motions::slideInBounce(itemPos[categoriesHidden] + kOffLeft, slideBump()));
}

void Scene_SetFlower::onEnter() {
  MiniGameScene::onEnter();
  showStoredFlower();
}

void Scene_SetFlower::showStoredFlower() {
  // The flower choice writes "flower" and pops itself; the bouquet follows whatever is stored.
  if (bouquetFlower) Animations::changetexture(bouquetFlower, flowerPicture(storedFlower() + 1));
}
