// The skateboard's build and intro: every sprite in build order, then the shelf bar sliding in
// with the three tool buttons and the two decoration tabs.
#include <string>

#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/frame/mini_store.h"
#include "game/frame/placed.h"
#include "game/frame/side_bar.h"
#include "game/games/skateboard/scene_skate_board.h"

using engine::Sprite;
using engine::Vec2;
using namespace skate;

namespace {

// The wardrobe keys shared with the car cleanup (designs "dress1".., stickers "neckless1"..),
// with the coin counter; a bought item's coin would set off from its button.
constexpr frame::StoreSetup kStore{frame::kWardrobeRows, true, kDecorButtonPos};

constexpr frame::MiniGameConfig kFrame = frame::dressUpFrame(&kStore);

// The single sprites as the skateboard's stage table gives them: picture, position, z-order.
// Numbered sprites follow as picture prefix and z; what a sprite does at the start is in the build.
constexpr frame::Placed kBackground{"ssb_bg.jpg", layout::kCenter, -1};
constexpr frame::Placed kBoard{"ssb_skate_board_1.png", kBoardAt, 1};
constexpr frame::Placed kWheels{"ssb_wheel.png", kBoardAt, 2};
constexpr frame::Placed kShelfBar{"ssb_bar.png", layout::kBarOffLeft, 0};      // slides in
constexpr frame::Placed kDuster{"ssb_duster.png", kToolHome[0], 11};           // hidden
constexpr frame::Placed kBrush{"ssb_brush.png", kToolHome[1], 9};              // hidden
constexpr frame::Placed kScrewdriver{kDriverResting, kToolHome[2], 9};         // hidden
constexpr frame::Placed kItemPanel{"ssb_bar.png", kBoardAt, 5};                // hidden
constexpr frame::Placed kSticker{"ssb_sticker_1.png", kBoardAt, 4};            // hidden
constexpr frame::Placed kDecorFlyer{"ssb_sticker_1.png", kBoardAt, 6};         // hidden
constexpr frame::Placed kTouchParticle{"p_touch.plist", layout::kCenter, 50};  // stopped

constexpr const char* kDirtPrefix = "ssb_dirt_";
constexpr const char* kGrimePrefix = "ssb_dirt_1_";
constexpr const char* kArrowPicture = "c_arrow.png";
constexpr const char* kToolPrefix = "ssb_tool_";
constexpr const char* kTabPrefix = "ssb_btn_";
constexpr int kDirtZ = 3, kArrowZ = 4, kGrimeZ = 3, kScrewZ = 3;
constexpr int kToolButtonZ = 11, kTabZ = 3, kDecorButtonZ = 5, kBadgeZ = 20;

// Start places and looks.
constexpr Vec2 kArrowAbove{0, 70};
constexpr float kArrowRotation = -180, kArrowScale = 0.7f;
constexpr Vec2 kArrowBob{0, 15};
constexpr double kArrowBobSeconds = 0.3;
constexpr Vec2 kBadgeOffset{25, 0};
constexpr float kBadgeScale = 0.7f;

std::string numbered(const char* prefix, int n) {
  return prefix + std::to_string(n) + ".png";
}

std::string numberedName(const char* name, int n) {
  return name + std::to_string(n);
}

}  // namespace

Scene_SkateBoard::Scene_SkateBoard() : MiniGameScene(kFrame) {}

void Scene_SkateBoard::buildContent() {
  buildStage();
  buildSpots();
  buildTools();
  buildDecorations();
}

void Scene_SkateBoard::buildEffects() {
  touchParticle = add(engine::ParticleSystem::create(kTouchParticle.picture), kTouchParticle.z,
                      "touchParticle");
  touchParticle->setPosition(kTouchParticle.at);
  touchParticle->stop();
}

void Scene_SkateBoard::buildStage() {
  background = frame::place(this, kBackground, "background");
  board = frame::place(this, kBoard, "board");
  wheels = frame::place(this, kWheels, "wheels");
  shelfBar = frame::place(this, kShelfBar, "shelfBar");
}

void Scene_SkateBoard::buildSpots() {
  auto arrow = [this](Vec2 spot, const std::string& name) {
    Sprite* a = add(Sprite::create(kArrowPicture), kArrowZ, name);
    a->setPosition(spot + kArrowAbove);
    a->setVisible(false);
    a->setRotation(kArrowRotation);
    a->setScale(kArrowScale);
    a->run(motions::bob(kArrowBob, kArrowBobSeconds));
    return a;
  };
  for (int n = 0; n < kDirtSpots; ++n) {
    dirt[n] = frame::place(this, numbered(kDirtPrefix, n + 1), kDirtPos[n], kDirtZ,
                           numberedName("dirt", n + 1));
    dirt[n]->setOpacity(float(dirtOpacity[n]));
  }
  for (int n = 0; n < kDirtSpots; ++n)
    dirtArrow[n] = arrow(kDirtPos[n], numberedName("dirtArrow", n + 1));
  for (int n = 0; n < kGrimeSpots; ++n) {
    grime[n] = frame::place(this, numbered(kGrimePrefix, n + 1), kGrimePos[n], kGrimeZ,
                            numberedName("grime", n + 1));
    grime[n]->setOpacity(float(grimeOpacity[n]));
  }
  for (int n = 0; n < kGrimeSpots; ++n)
    grimeArrow[n] = arrow(kGrimePos[n], numberedName("grimeArrow", n + 1));
  for (int n = 0; n < kScrews; ++n) {
    screw[n] =
        frame::place(this, kScrewResting, kScrewPos[n], kScrewZ, numberedName("screw", n + 1));
    // Taken once: the screwdriver finds a screw where it was built, tightened or not.
    screwBox[n] = box(screw[n]);
  }
}

void Scene_SkateBoard::buildTools() {
  for (int n = 0; n < kTools; ++n)
    toolButton[n] = frame::place(this, numbered(kToolPrefix, n + 1), kToolHome[n] + kOffLeft,
                                 kToolButtonZ, numberedName("toolButton", n + 1));
  duster = frame::placeHidden(this, kDuster, "duster");
  brush = frame::placeHidden(this, kBrush, "brush");
  screwdriver = frame::placeHidden(this, kScrewdriver, "screwdriver");
}

void Scene_SkateBoard::buildDecorations() {
  for (int c = 0; c < kCategories; ++c)
    decorTab[c] = frame::place(this, numbered(kTabPrefix, c + 1), kTabHome[c] + kOffLeft, kTabZ,
                               numberedName("decorTab", c + 1));
  // Same z as the item row and added before it, so the panel is drawn behind the row.
  itemPanel = frame::placeHidden(this, kItemPanel, "itemPanel");
  for (int c = 0; c < kCategories; ++c) {
    for (int j = 0; j < kDecorItems; ++j) {
      const std::string row = std::to_string(c + 1) + "_" + std::to_string(j + 1);
      decorButton[c][j] = frame::placeHidden(
          this, {(kTabPrefix + row + ".png").c_str(), kDecorButtonPos[j], kDecorButtonZ},
          "decorButton" + row);
    }
  }
  for (int c = 0; c < kCategories; ++c) {
    for (int j = frame::kFirstLockedItem; j <= kDecorItems; ++j) {
      videoBadge[c][j - frame::kFirstLockedItem] = miniStore()->addBadge(
          c + 1, j, kDecorButtonPos[j - 1] + kBadgeOffset, kBadgeScale, kBadgeZ);
    }
  }
  sticker = frame::placeHidden(this, kSticker, "sticker");
  decorFlyer = frame::placeHidden(this, kDecorFlyer, "decorFlyer");
}

// --- The intro.

void Scene_SkateBoard::story() {
  auto tool = [this] { frame::slideNext(toolsShown, toolButton, kToolHome); };
  auto tab = [this] { frame::slideNext(tabsShown, decorTab, kTabHome); };
  auto finish = [this] { introFinished(); };
  // After the shelf bar's entrance: six steps, each 0.3 s after the one before.
  shelfBar->run(frame::sideBarIntro(
      {{0.3, tool}, {0.3, tool}, {0.3, tool}, {0.3, tab}, {0.3, tab}, {0.3, finish}}));
}

void Scene_SkateBoard::introFinished() {
  introDone = true;
  toolButton[0]->run(motions::wobble());
  for (Sprite* a : dirtArrow) a->setVisible(true);
}
