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

// Pictures.
constexpr const char* kBackgroundPicture = "ssf_bg.jpg";
constexpr const char* kBouquetPicture = "ssf_bouquet.png";
constexpr const char* kLeavesPicture = "ssf_leaves.png";
constexpr const char* kBarPicture = "ssf_bar.png";  // the side bar and the item panel
constexpr const char* kHeartStartPicture = "ssf_heart_1.png";
constexpr const char* kCardStartPicture = "ssf_flower_1.png";  // a card picture comes on landing
constexpr const char* kKnotPicture = "ssf_knot.png";
constexpr const char* kFlyingStartPicture = "ssf_flower_1.png";
constexpr const char* kGermPopupPicture = "ssf_popUp.jpg";
constexpr const char* kTouchTrailFile = "p_touch.plist";
// "ssf_tool_" + n, "ssf_btn_" + c, "ssf_btn_" + c + "_" + j, "ssf_germs_" + n; then ".png".

// Z-orders on the layer.
constexpr int kBackgroundZ = -1, kBouquetZ = 0, kLeavesZ = 0, kItemPanelZ = 5, kSideBarZ = 0;
constexpr int kHeartZ = 1, kFlowerZ = 4, kCardZ = 4, kKnotZ = 4, kFlyingZ = 6, kToolZ = 11;
constexpr int kCategoryZ = 3, kItemButtonZ = 5, kBadgeZ = 20, kGermPopupZ = 50, kGermZ = 51;
constexpr int kTouchTrailZ = 50;
constexpr float kBadgeScale = 0.7f;

constexpr Vec2 kSideBarStart{-320, 548};  // off the screen to the left, before and after play
constexpr std::string_view kFlowerKey = "flower";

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

// Idle motions of the germs, from build on (they run while the germs are still at scale 0).
constexpr Vec2 kGerm1Drift{50, -10}, kGerm2Drift{50, 0}, kGerm3Drift{-30, 10};
constexpr double kGermDriftLeg = 1.0;
constexpr float kGerm2Tilt = 3;
constexpr double kGerm2TiltLeg = 0.3;

std::string numbered(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n) + ".png";
}

// "flower" as stored (0..5); anything else shows the first flower.
int storedFlower() {
  int f = engine::get().settings().getInt(kFlowerKey, 0);
  return f >= 0 && f < kFlowers ? f : 0;
}

motions::Slide slideBump() {
  return motions::Slide().bounceBy(kSlideBounce, kSlideBounceLeg).soundLast();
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
  background = add(engine::Sprite::create(kBackgroundPicture), kBackgroundZ, "background");
  background->setPosition(layout::kCenter);
  bouquet = add(engine::Sprite::create(kBouquetPicture), kBouquetZ, "bouquet");
  bouquet->setPosition(layout::kCenter);
  leaves = add(engine::Sprite::create(kLeavesPicture), kLeavesZ, "leaves");  // over the bouquet
  leaves->setPosition(layout::kCenter);
  itemPanel = add(engine::Sprite::create(kBarPicture), kItemPanelZ, "itemPanel");
  itemPanel->setPosition(layout::kCenter);
  itemPanel->setVisible(false);
  sideBar = add(engine::Sprite::create(kBarPicture), kSideBarZ, "sideBar");
  sideBar->setPosition(kSideBarStart);

  struct Piece {
    engine::Sprite** member;
    const char* picture;
    int z;
    const char* name;
  };
  const std::string flowerNow = flowerPicture(storedFlower() + 1);
  const Piece pieces[] = {{&heartSprite, kHeartStartPicture, kHeartZ, "heartSprite"},
                          {&bouquetFlower, flowerNow.c_str(), kFlowerZ, "bouquetFlower"},
                          {&cardSprite, kCardStartPicture, kCardZ, "cardSprite"},
                          {&knot, kKnotPicture, kKnotZ, "knot"},
                          {&flyingPiece, kFlyingStartPicture, kFlyingZ, "flyingPiece"}};
  for (const Piece& piece : pieces) {
    *piece.member = add(engine::Sprite::create(piece.picture), piece.z, piece.name);
    (*piece.member)->setPosition(layout::kCenter);
    (*piece.member)->setVisible(false);
  }
}

void Scene_SetFlower::buildSideBar() {
  for (int n = 1; n <= kTools; ++n) {
    engine::Sprite* t =
        add(engine::Sprite::create(numbered("ssf_tool_", n)), kToolZ, "tools" + std::to_string(n));
    t->setPosition(toolSlot[n - 1] + kOffLeft);
    tools[n - 1] = t;
  }
  for (int c = 1; c <= kCategories; ++c) {
    engine::Sprite* b = add(engine::Sprite::create(numbered("ssf_btn_", c)), kCategoryZ,
                            "categoryButton" + std::to_string(c));
    b->setPosition(categoryHome[c - 1] + kOffLeft);
    categoryButton[c - 1] = b;
  }
}

void Scene_SetFlower::buildDecorations() {
  for (int c = 1; c <= kCategories; ++c) {
    for (int j = 1; j <= kItems; ++j) {
      const std::string id = std::to_string(c) + "_" + std::to_string(j);
      engine::Sprite* b =
          add(engine::Sprite::create("ssf_btn_" + id + ".png"), kItemButtonZ, "itemButton" + id);
      b->setPosition(itemPos[j - 1] + kItemButtonLift);
      b->setVisible(false);
      itemButton[c - 1][j - 1] = b;
    }
  }
  for (int c = 1; c <= kCategories; ++c)
    for (int j = kFirstLockedItem; j <= kItems; ++j)
      videoBadge[c - 1][j - kFirstLockedItem] =
          miniStore()->addBadge(c, j, itemPos[j - 1] + kBadgeOffset, kBadgeScale, kBadgeZ);
}

void Scene_SetFlower::buildGerms() {
  germPopup = add(engine::Sprite::create(kGermPopupPicture), kGermPopupZ, "germPopup");
  germPopup->setPosition(layout::kCenter);
  germPopup->setScale(0);
  for (int n = 1; n <= kGerms; ++n) {
    engine::Sprite* g =
        add(engine::Sprite::create(numbered("ssf_germs_", n)), kGermZ, "germs" + std::to_string(n));
    g->setPosition(germPos[n - 1]);
    g->setScale(0);
    germs[n - 1] = g;
  }
  germs[0]->run(motions::bob(kGerm1Drift, kGermDriftLeg));
  germs[1]->run(motions::wobble(kGerm2Tilt, kGerm2TiltLeg));
  germs[1]->run(motions::bob(kGerm2Drift, kGermDriftLeg));
  germs[2]->run(motions::bob(kGerm3Drift, kGermDriftLeg));
}

void Scene_SetFlower::buildEffects() {
  touchTrail = add(engine::ParticleSystem::create(kTouchTrailFile), kTouchTrailZ, "touchTrail");
  touchTrail->setPosition(layout::kCenter);
  touchTrail->stop();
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
      slideInNext(categoriesShown, categoryButton.data(), categoryHome.data(), kCategories);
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
                           engine::moveTo(kBarOut, kSideBarStart),
                           engine::call([this] { showLevelComplete(); })));
}

void Scene_SetFlower::slideOutCategory() {
  if (categoriesHidden + 1 >= kCategories) return;
  ++categoriesHidden;
  categoryButton[categoriesHidden]->run(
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
