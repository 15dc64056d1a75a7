// Level 4, the flower bouquet: a side bar slides in with three tools and two category buttons.
// Tool 1 opens a pop-up whose three germs are tapped away, tool 2 ties a ribbon knot, tool 3
// (optional) pushes the flower choice; then a heart and a card from two rows of six, the locked
// ones through the mini coin store, go onto the bouquet. The done button slides the bar away and
// shows the level-complete board.
//
// Files: _stage.cpp builds the scene, runs the intro and the closing, and shows the stored flower
// when the scene runs again; _tools.cpp holds the touch rules and steps of the three tools;
// _decor.cpp the categories, the items and their store offer.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/frame/decor_rows.h"
#include "game/frame/mini_game.h"
#include "game/games/flower/flower_tables.h"

class Scene_SetFlower : public frame::MiniGameScene<Scene_SetFlower> {
 public:
  static constexpr std::string_view kClassName = "Scene_SetFlower";
  Scene_SetFlower();

  // The intro: the side bar slides in, then the tools and the category buttons one by one.
  void story() override;
  // Shows the flower stored under "flower" on the bouquet each time the scene runs (again).
  void onEnter() override;

  // --- Position tables.
  std::array<engine::Vec2, flower::kTools> toolSlot;
  std::array<engine::Vec2, flower::kCategories> categoryHome;
  std::array<engine::Vec2, flower::kItems> itemPos;
  std::array<engine::Vec2, flower::kGerms> germPos;

  // --- Stage (debug names are these names; arrays add their 1-based number).
  engine::Sprite* background = nullptr;
  engine::Sprite* bouquet = nullptr;
  engine::Sprite* leaves = nullptr;
  engine::Sprite* itemPanel = nullptr;
  engine::Sprite* sideBar = nullptr;
  engine::Sprite* heartSprite = nullptr;
  engine::Sprite* bouquetFlower = nullptr;
  engine::Sprite* cardSprite = nullptr;
  engine::Sprite* knot = nullptr;
  engine::Sprite* flyingPiece = nullptr;  // carries the knot, a heart or a card to the bouquet
  std::array<engine::Sprite*, flower::kTools> tools{};
  std::array<engine::Sprite*, flower::kCategories> categoryButton{};
  // [category - 1][item - 1], debug names "itemButton<c>_<j>".
  std::array<frame::DecorRow, flower::kCategories> itemButton{};
  // [category - 1][j - 1] marks item j + 2; built through the store ("videoBadge<c>_<j + 2>").
  std::array<std::array<engine::Sprite*, flower::kLockedItems>, flower::kCategories> videoBadge{};
  engine::Sprite* germPopup = nullptr;
  std::array<engine::Sprite*, flower::kGerms> germs{};
  engine::ParticleSystem* touchTrail = nullptr;

  // --- State.
  int currentIndex = 0;  // the germ last tapped (1..3), later the open category (1..2)
  int toolsShown = -1, categoriesShown = -1, categoriesHidden = -1;
  bool tool1Ready = false;
  bool tool1Taken = false;  // tool 1 has been tapped: it opens the germ pop-up once
  bool germPopupOpening = false, germPopupOpen = false;
  bool germBusy = false;
  std::array<bool, flower::kGerms> germRemoved{};
  bool germsDone = false;
  bool knotBusy = false, knotDone = false;
  bool flowerPopupBusy = false, flowerPopupDone = false;
  bool touchParticleOn = false;
  bool tool2Hinting = false;  // tool 2's wobble runs (started once, however often it is asked)

  // --- Decoration state.
  std::array<bool, flower::kCategories> categoryOpen{};
  bool itemsLive = false;
  bool heartPlaced = false, cardPlaced = false;
  int chosenHeart = 0, chosenCard = 0;  // 1..6 once sent flying
  int storeItem = 0;                    // 1..6: the item last tapped in the open category
  frame::DecorRows decorRows{*this, categoryButton, itemButton, categoryOpen, itemsLive};

 private:
  // Stage (_stage.cpp).
  void buildContent() override;
  void buildEffects() override;
  void doneButtonPressed() override;  // the bar leaves, then the level-complete board
  void buildStage();
  void buildSideBar();
  void buildDecorations();
  void buildGerms();
  void showStoredFlower();

  // Tool steps (_tools.cpp).
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void toolRules(engine::Vec2 p);
  void tapTool1();
  void tapGerm(int k);
  void tapTool2();
  void tapTool3();
  void popupOpened();
  void germGone();
  void knotArrives();
  void knotTied();
  void flowerStep();
  void hintTool2();

  // Decoration (_decor.cpp).
  void categoryRule(engine::Vec2 p);
  void itemRule(engine::Vec2 p);
  void flyIn(int category, int item);
  void heartLanded();
  void cardLanded();
  void closeDecoration();
};
