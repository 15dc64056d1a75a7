// The bouquet's build, its intro, the closing after the done button, and the stored flower on
// the bouquet whenever the scene runs again.
#include <array>
#include <string>

#include "engine/engine.h"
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

// The numbered rows of the side bar and the germ pop-up: picture prefix (+ n + ".png"), offset
// from the row's position table, z-order.
constexpr frame::Placed kToolRow{"ssf_tool_", kOffLeft, 11}, kTabRow{"ssf_btn_", kOffLeft, 3},
    kGermRow{"ssf_germs_", {}, 51};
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

// "flower" as stored (0..5); anything else shows the first flower.
int storedFlower() {
  int f = engine::get().settings().getInt(kFlowerKey, 0);
  return f >= 0 && f < kFlowers ? f : 0;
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
  placeRow(tools, kToolRow, toolSlot, "tools");
  placeRow(decorTab, kTabRow, categoryHome, "categoryButton");
}

void Scene_SetFlower::buildDecorations() {
  for (int c = 0; c < kCategories; ++c) {
    const std::string category = std::to_string(c + 1) + "_";
    const std::string picture = "ssf_btn_" + category, name = "itemButton" + category;
    placeRow(decorButton[c], {picture.c_str(), kItemButtonLift, kItemRow.z}, itemPos, name.c_str());
    for (engine::Sprite* item : decorButton[c]) item->setVisible(false);
  }
  for (int c = 0; c < kCategories; ++c)
    placeBadges(videoBadge[c], c + 1, itemPos, kItemRow.badgeScale, kItemRow.badgeZ);
}

void Scene_SetFlower::buildGerms() {
  germPopup = frame::place(this, kGermPopup, "germPopup");
  germPopup->setScale(0);
  placeRow(germs, kGermRow, germPos, "germs");
  for (int n = 0; n < kGerms; ++n) {
    germs[n]->setScale(0);
    const Idle& idle = kGermIdle[n];
    if (idle.tilt != 0) germs[n]->run(motions::wobble(idle.tilt, idle.tiltLeg));
    germs[n]->run(motions::bob(idle.drift, idle.driftLeg));
  }
}

void Scene_SetFlower::story() {
  auto tool = [this] { frame::slideNext(toolsShown, tools, toolSlot); };
  auto category = [this] { frame::slideNext(categoriesShown, decorTab, categoryHome); };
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
  auto category = [this, out] { frame::slideNext(categoriesHidden, decorTab, out); };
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
