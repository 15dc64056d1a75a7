// Level 3, the skateboard: a dirty, loose board that the child repairs with three tools in a
// fixed order (a duster rubs five dirt spots off, a brush scrubs two grime spots, a screwdriver
// tightens two screws), then decorates with one of six designs and one of six stickers, the
// locked ones through the mini coin store; the done button ends with the level-complete board.
//
// Files: _stage.cpp builds the scene and runs the intro, _tools.cpp holds the touch rules and
// scripted sequences of the three tools, _decor.cpp the decoration and the closing sequence.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/frame/decor_rows.h"
#include "game/frame/mini_game.h"
#include "game/games/skateboard/skate_tables.h"

class Scene_SkateBoard : public frame::MiniGameScene<Scene_SkateBoard> {
 public:
  static constexpr std::string_view kClassName = "Scene_SkateBoard";
  Scene_SkateBoard();

  // The intro: the shelf bar slides in, then the three tool buttons and the two decorTab.
  void story() override;

  // --- Stage (debug names are these names; arrays add their 1-based number).
  engine::Sprite* background = nullptr;
  engine::Sprite* board = nullptr;  // shows the applied design
  engine::Sprite* wheels = nullptr;
  engine::Sprite* shelfBar = nullptr;
  std::array<engine::Sprite*, skate::kDirtSpots> dirt{};
  std::array<engine::Sprite*, skate::kDirtSpots> dirtArrow{};
  std::array<engine::Sprite*, skate::kGrimeSpots> grime{};
  std::array<engine::Sprite*, skate::kGrimeSpots> grimeArrow{};  // later mark the screws
  std::array<engine::Sprite*, skate::kScrews> screw{};
  std::array<engine::Sprite*, skate::kTools> toolButton{};
  engine::Sprite* duster = nullptr;
  engine::Sprite* brush = nullptr;
  engine::Sprite* screwdriver = nullptr;
  engine::ParticleSystem* touchParticle = nullptr;  // follows the finger
  // --- Decoration.
  std::array<engine::Sprite*, skate::kCategories> decorTab{};
  // [category][item - 1], debug names "decorButton<c>_<j>" (c and j 1-based).
  std::array<frame::DecorRow, skate::kCategories> decorButton{};
  // [category][item - 3] marks items 3..6; built through the store ("videoBadge<c>_<j>").
  std::array<std::array<engine::Sprite*, skate::kDecorItems - 2>, skate::kCategories> videoBadge{};
  engine::Sprite* itemPanel = nullptr;  // behind the open row
  engine::Sprite* sticker = nullptr;    // the applied sticker over the board
  engine::Sprite* decorFlyer = nullptr;

  // --- Hit boxes in the layer's coordinates: the tools' and spots' are taken at every touch
  // begin (and a spot's again when it goes away), the screws' once at build.
  engine::Rect dusterBox{}, brushBox{}, driverBox{};
  std::array<engine::Rect, skate::kDirtSpots> dirtBox{};
  std::array<engine::Rect, skate::kGrimeSpots> grimeBox{};
  std::array<engine::Rect, skate::kScrews> screwBox{};

  // --- Repair state.
  bool introDone = false;
  bool dusterHeld = false, dusterDone = false;
  bool brushHeld = false, brushDone = false;
  bool driverHeld = false, driverDone = false;
  std::array<int, skate::kDirtSpots> dirtOpacity{skate::kFullOpacity, skate::kFullOpacity,
                                                 skate::kFullOpacity, skate::kFullOpacity,
                                                 skate::kFullOpacity};
  std::array<int, skate::kGrimeSpots> grimeOpacity{skate::kFullOpacity, skate::kFullOpacity};
  int rubCount = 0;  // rub events of duster and brush together, in steps of 2
  std::array<bool, skate::kDirtSpots> dirtClean{};
  std::array<bool, skate::kGrimeSpots> scrubbed{};
  std::array<bool, skate::kScrews> screwed{};
  int currentIndex = 0;  // the spot, screw or category last touched
  bool touchParticleOn = false;
  int toolsShown = -1, tabsShown = -1;  // the intro's slide-ins so far, minus one
  int tabsHidden = -1;                  // the ending's slide-outs so far, minus one

  // --- Decoration state.
  std::array<bool, skate::kCategories> tabOpened{};
  bool decorEnabled = false;
  bool designApplied = false, stickerApplied = false;
  int chosenDesign = 0, chosenSticker = 0;  // 0-based, the last applied
  int storeItem = 0;                        // 0-based, the item last tapped
  frame::DecorRows decorRows{*this, decorTab, decorButton, tabOpened, decorEnabled};

 private:
  // Stage (_stage.cpp).
  void buildContent() override;
  void buildEffects() override;
  void buildStage();
  void buildSpots();
  void buildTools();
  void buildDecorations();
  void introFinished();

  // Repair (_tools.cpp).
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void refreshBoxes();
  bool pickUp(engine::Vec2 p);
  void rubDirt(engine::Vec2 p);
  void rubGrime(engine::Vec2 p);
  // Tool n (0 the duster, 1 the brush) has cleaned its spots: it leaves, then its button.
  void toolFinished(int n, bool& held, bool& done);
  void driveScrew(engine::Vec2 p);
  void screwTightened(int n);
  void letGo();

  // Decoration (_decor.cpp).
  void doneButtonPressed() override;  // the tabs and the shelf leave, then the board
  void decorTouch(engine::Vec2 p);
  void flyIn(int c, int item);
  void applyDecoration(int c);
};
