// The skateboard's build and intro: every sprite in build order, then the shelf bar sliding in
// with the three tool buttons and the two decoration tabs.
#include <string>

#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/frame/hint_arrow.h"
#include "game/frame/mini_store.h"
#include "game/frame/numbered.h"
#include "game/frame/placed.h"
#include "game/frame/side_bar.h"
#include "game/games/skateboard/scene_skate_board.h"

using engine::Sprite;
using engine::Vec2;
using frame::numbered;
using frame::numberedName;
using namespace skate;

namespace {

// The wardrobe keys shared with the car cleanup (designs "dress1".., stickers "neckless1"..),
// with the coin counter; a bought item's coin would set off from its button.
constexpr frame::StoreSetup kStore{frame::kWardrobeRows, true, kDecorButtonPos};

constexpr frame::MiniGameConfig kFrame = frame::dressUpFrame(&kStore);

// The stage table in build order: picture, position, z-order. A numbered row (n = 1, 2, ...) gives
// the prefix of "prefix" + n + ".png" unless it names one picture for all, and where its position
// table is named, the offset from that table's entry n. What a sprite does at the start follows
// in the build.
constexpr struct {
  frame::Placed background{"ssb_bg.jpg", layout::kCenter, -1};
  frame::Placed board{"ssb_skate_board_1.png", layout::kCenter, 1};
  frame::Placed wheels{"ssb_wheel.png", layout::kCenter, 2};
  frame::Placed shelfBar{"ssb_bar.png", layout::kBarOffLeft, 0};
  frame::Placed dirt{"ssb_dirt_", {}, 3};               // kDirtPos
  frame::Placed dirtArrow{"c_arrow.png", {0, 70}, 4};   // kDirtPos
  frame::Placed grime{"ssb_dirt_1_", {}, 3};            // kGrimePos
  frame::Placed grimeArrow{"c_arrow.png", {0, 70}, 4};  // kGrimePos
  frame::Placed screw{kScrewResting, {}, 3};            // kScrewPos
  frame::Placed toolButton{"ssb_tool_", kOffLeft, 11};  // kToolHome
  frame::Placed duster{"ssb_duster.png", kToolHome[0], 11};
  frame::Placed brush{"ssb_brush.png", kToolHome[1], 9};
  frame::Placed screwdriver{kDriverResting, kToolHome[2], 9};
  frame::Placed decorTab{"ssb_btn_", kOffLeft, 3};  // kTabHome
  frame::Placed itemPanel{"ssb_bar.png", layout::kCenter, 5};
  frame::Placed decorButton{"ssb_btn_", {}, 5};          // "ssb_btn_<c>_<j>.png"; kDecorButtonPos
  frame::Placed videoBadge{"c_video.png", {25, 0}, 20};  // built by the store; kDecorButtonPos
  frame::Placed sticker{"ssb_sticker_1.png", layout::kCenter, 4};
  frame::Placed decorFlyer{"ssb_sticker_1.png", layout::kCenter, 6};
  frame::Placed touchParticle{"p_touch.plist", layout::kCenter, 50};
} kStage{};

// The stage table's start column: how the hidden arrows bob; the badges' scale.
constexpr struct {
  Vec2 arrowBob{0, 15};  // and back, 0.3 s each way, forever
  float badgeScale = 0.7f;
} kStart{};

// A row of spots and the hidden arrows over them: the spots first, then the arrows.
template <std::size_t N>
void spots(engine::Node* layer, std::array<Sprite*, N>& sprite, std::array<Sprite*, N>& arrow,
           const std::array<int, N>& opacity, const std::array<Vec2, N>& at,
           const frame::Placed& spotRow, const char* spotName, const frame::Placed& arrowRow,
           const char* arrowName) {
  for (std::size_t n = 0; n < N; ++n) {
    sprite[n] = frame::placeNumbered(layer, spotRow, int(n) + 1, at[n], spotName);
    sprite[n]->setOpacity(float(opacity[n]));
  }
  for (std::size_t n = 0; n < N; ++n) {
    arrow[n] = frame::placeHintArrow(layer, {arrowRow.picture, at[n] + arrowRow.at, arrowRow.z},
                                     kStart.arrowBob, numberedName(arrowName, int(n) + 1));
    arrow[n]->setVisible(false);
  }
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
  touchParticle = frame::placeStopped(this, kStage.touchParticle, "touchParticle");
}

void Scene_SkateBoard::buildStage() {
  background = frame::place(this, kStage.background, "background");
  board = frame::place(this, kStage.board, "board");
  wheels = frame::place(this, kStage.wheels, "wheels");
  shelfBar = frame::place(this, kStage.shelfBar, "shelfBar");
}

void Scene_SkateBoard::buildSpots() {
  spots(this, dirt, dirtArrow, dirtOpacity, kDirtPos, kStage.dirt, "dirt", kStage.dirtArrow,
        "dirtArrow");
  spots(this, grime, grimeArrow, grimeOpacity, kGrimePos, kStage.grime, "grime", kStage.grimeArrow,
        "grimeArrow");
  for (int n = 0; n < kScrews; ++n) {
    screw[n] = frame::place(this, kStage.screw.picture, kScrewPos[n], kStage.screw.z,
                            numberedName("screw", n + 1));
    // Taken once: the screwdriver finds a screw where it was built, tightened or not.
    screwBox[n] = box(screw[n]);
  }
}

void Scene_SkateBoard::buildTools() {
  for (int n = 0; n < kTools; ++n)
    toolButton[n] =
        frame::placeNumbered(this, kStage.toolButton, n + 1, kToolHome[n], "toolButton");
  duster = frame::placeHidden(this, kStage.duster, "duster");
  brush = frame::placeHidden(this, kStage.brush, "brush");
  screwdriver = frame::placeHidden(this, kStage.screwdriver, "screwdriver");
}

void Scene_SkateBoard::buildDecorations() {
  for (int c = 0; c < kCategories; ++c)
    decorTab[c] = frame::placeNumbered(this, kStage.decorTab, c + 1, kTabHome[c], "decorTab");
  // Same z as the item row and added before it, so the panel is drawn behind the row.
  itemPanel = frame::placeHidden(this, kStage.itemPanel, "itemPanel");
  for (int c = 0; c < kCategories; ++c) {
    for (int j = 0; j < kDecorItems; ++j) {
      const std::string row = std::to_string(c + 1) + "_" + std::to_string(j + 1);
      decorButton[c][j] = frame::placeHidden(this,
                                             {(kStage.decorButton.picture + row + ".png").c_str(),
                                              kDecorButtonPos[j], kStage.decorButton.z},
                                             "decorButton" + row);
    }
  }
  for (int c = 0; c < kCategories; ++c) {
    for (int j = frame::kFirstLockedItem; j <= kDecorItems; ++j) {
      videoBadge[c][j - frame::kFirstLockedItem] =
          miniStore()->addBadge(c + 1, j, kDecorButtonPos[j - 1] + kStage.videoBadge.at,
                                kStart.badgeScale, kStage.videoBadge.z);
    }
  }
  sticker = frame::placeHidden(this, kStage.sticker, "sticker");
  decorFlyer = frame::placeHidden(this, kStage.decorFlyer, "decorFlyer");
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
