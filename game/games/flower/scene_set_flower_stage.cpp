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
#include "game/frame/side_bar.h"
#include "game/games/flower/scene_set_flower.h"

namespace {

using engine::Vec2;
using namespace flower;

constexpr frame::StoreSetup kStore{frame::kBouquetRows, true, kCoinStart};
constexpr frame::MiniGameConfig kFrame = frame::dressUpFrame(&kStore);

// The bouquet's own single sprites (the shared ones are in the tables): picture, position, z-order.
constexpr frame::Placed kItemPanel{"ssf_bar.png", layout::kCenter, 5};    // hidden
constexpr frame::Placed kSideBar{"ssf_bar.png", layout::kBarOffLeft, 0};  // slides in
constexpr frame::Placed kHeart{"ssf_heart_1.png", layout::kCenter, 1};    // hidden
// Hidden; its picture comes on landing.
constexpr frame::Placed kCard{"ssf_flower_1.png", layout::kCenter, 4};
constexpr frame::Placed kKnot{"ssf_knot.png", layout::kCenter, 4};         // hidden
constexpr frame::Placed kGermPopup{"ssf_popUp.jpg", layout::kCenter, 50};  // scale 0
// "ssf_tool_" + n, "ssf_btn_" + c, "ssf_btn_" + c + "_" + j, "ssf_germs_" + n; then ".png".
constexpr int kToolZ = 11, kCategoryZ = 3, kItemButtonZ = 5, kBadgeZ = 20, kGermZ = 51;
constexpr float kBadgeScale = 0.7f;

// Idle motions of the germs, from build on (they run while the germs are still at scale 0).
constexpr Vec2 kGerm1Drift{50, -10}, kGerm2Drift{50, 0}, kGerm3Drift{-30, 10};
constexpr double kGermDriftLeg = 1.0;
constexpr float kGerm2Tilt = 3;
constexpr double kGerm2TiltLeg = 0.3;

std::string numbered(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n) + ".png";
}

std::string numberedName(const char* name, int n) {
  return name + std::to_string(n);
}

// "flower" as stored (0..5); anything else shows the first flower.
int storedFlower() {
  int f = engine::get().settings().getInt(kFlowerKey, 0);
  return f >= 0 && f < kFlowers ? f : 0;
}

}  // namespace

Scene_SetFlower::Scene_SetFlower()
    : MiniGameScene(kFrame),
      toolSlot(kToolSlot),
      categoryHome(kCategoryHome),
      itemPos(kItemPos),
      germPos(kGermPos) {}

void Scene_SetFlower::buildContent() {
  buildStage();
  buildSideBar();
  buildDecorations();
  buildGerms();
}

void Scene_SetFlower::buildStage() {
  background = frame::place(this, kBackground, "background");
  bouquet = frame::place(this, kBouquet, "bouquet");
  leaves = frame::place(this, kLeaves, "leaves");
  itemPanel = frame::placeHidden(this, kItemPanel, "itemPanel");
  sideBar = frame::place(this, kSideBar, "sideBar");
  heartSprite = frame::placeHidden(this, kHeart, "heartSprite");
  frame::Placed flowerNow = kBouquetFlower;
  const std::string stored = flowerPicture(storedFlower() + 1);
  flowerNow.picture = stored.c_str();  // the one row whose picture is the stored flower
  bouquetFlower = frame::placeHidden(this, flowerNow, "bouquetFlower");
  cardSprite = frame::placeHidden(this, kCard, "cardSprite");
  knot = frame::placeHidden(this, kKnot, "knot");
  flyingPiece = frame::placeHidden(this, kFlyingPiece, "flyingPiece");
}

void Scene_SetFlower::buildSideBar() {
  for (int n = 0; n < kTools; ++n)
    tools[n] = frame::place(this, numbered("ssf_tool_", n + 1), toolSlot[n] + kOffLeft, kToolZ,
                            numberedName("tools", n + 1));
  for (int c = 0; c < kCategories; ++c)
    categoryButton[c] = frame::place(this, numbered("ssf_btn_", c + 1), categoryHome[c] + kOffLeft,
                                     kCategoryZ, numberedName("categoryButton", c + 1));
}

void Scene_SetFlower::buildDecorations() {
  for (int c = 0; c < kCategories; ++c) {
    for (int j = 0; j < kItems; ++j) {
      const std::string row = std::to_string(c + 1) + "_" + std::to_string(j + 1);
      itemButton[c][j] = frame::placeHidden(
          this, {("ssf_btn_" + row + ".png").c_str(), itemPos[j] + kItemButtonLift, kItemButtonZ},
          "itemButton" + row);
    }
  }
  for (int c = 0; c < kCategories; ++c)
    for (int j = kFirstLockedItem; j <= kItems; ++j)
      videoBadge[c][j - kFirstLockedItem] =
          miniStore()->addBadge(c + 1, j, itemPos[j - 1] + kBadgeOffset, kBadgeScale, kBadgeZ);
}

void Scene_SetFlower::buildGerms() {
  germPopup = frame::place(this, kGermPopup, "germPopup");
  germPopup->setScale(0);
  for (int n = 0; n < kGerms; ++n) {
    germs[n] = frame::place(this, numbered("ssf_germs_", n + 1), germPos[n], kGermZ,
                            numberedName("germs", n + 1));
    germs[n]->setScale(0);
  }
  germs[0]->run(motions::bob(kGerm1Drift, kGermDriftLeg));
  germs[1]->run(motions::wobble(kGerm2Tilt, kGerm2TiltLeg));
  germs[1]->run(motions::bob(kGerm2Drift, kGermDriftLeg));
  germs[2]->run(motions::bob(kGerm3Drift, kGermDriftLeg));
}

void Scene_SetFlower::buildEffects() {
  touchTrail =
      add(engine::ParticleSystem::create(kTouchTrail.picture), kTouchTrail.z, "touchTrail");
  touchTrail->setPosition(kTouchTrail.at);
  touchTrail->stop();
}

void Scene_SetFlower::story() {
  auto tool = [this] { frame::slideNext(toolsShown, tools, toolSlot); };
  auto category = [this] { frame::slideNext(categoriesShown, categoryButton, categoryHome); };
  auto tool1 = [this] {
    tool1Ready = true;
    tools[0]->run(motions::wobble());
  };
  // After the side bar's entrance: a slide-in every 0.3 s, then tool 1 is ready at once.
  sideBar->run(frame::sideBarIntro(
      {{0.3, tool}, {0.3, tool}, {0.3, tool}, {0.3, category}, {0.3, category}, {0, tool1}}));
}

void Scene_SetFlower::doneButtonPressed() {
  // From here on nothing is cleared again: the bar leaves and the board comes in.
  busy = true;
  // Out past the left edge, level with the first two decoration items.
  const std::array<Vec2, kCategories> out = {itemPos[0] + kOffLeft, itemPos[1] + kOffLeft};
  auto category = [this, out] { frame::slideNext(categoriesHidden, categoryButton, out); };
  // A pause, the two category buttons leave 0.3 s apart, then the side bar and the board.
  sideBar->run(frame::sideBarClosing({{1.0}, {0.3, category}, {0.3, category}, {0.3}},
                                     [this] { showLevelComplete(); }));
}

void Scene_SetFlower::onEnter() {
  MiniGameScene::onEnter();
  showStoredFlower();
}

void Scene_SetFlower::showStoredFlower() {
  // The flower choice writes "flower" and pops itself; the bouquet follows whatever is stored.
  if (bouquetFlower) Animations::changetexture(bouquetFlower, flowerPicture(storedFlower() + 1));
}
