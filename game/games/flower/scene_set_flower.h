// Level 4, the flower bouquet: a side bar slides in with three tools and two category buttons.
// Tool 1 opens a pop-up whose three germs are tapped away, tool 2 ties a ribbon knot, tool 3
// (optional) pushes the flower choice; then a heart and a card from two rows of six, the locked
// ones through the mini coin store, go onto the bouquet. The done button slides the bar away and
// shows the level-complete board.
//
// Files: bouquet_scene.h holds what this scene shares with the flower choice (the bouquet, the
// flying piece, the finger trail); _stage.cpp builds the scene, runs the intro and the closing,
// and shows the stored flower when the scene runs again; _tools.cpp holds the touch rules and
// steps of the three tools; _decor.cpp the categories, the items and their store offer.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/frame/decor_rows.h"
#include "game/games/flower/bouquet_scene.h"
#include "game/games/flower/flower_tables.h"

class Scene_SetFlower : public flower::BouquetScene<Scene_SetFlower> {
 public:
  static constexpr std::string_view kClassName = "Scene_SetFlower";
  Scene_SetFlower();

  // The intro: the side bar slides in, then the tools and the category buttons one by one.
  void story() override;
  // Shows the flower stored under "flower" on the bouquet each time the scene runs (again).
  void onEnter() override;

  // --- Position tables: the tools' slots and the category buttons' homes on the side bar; the
  // decoration items 1..6 (their buttons stand 25 points higher; the closing also aims the
  // category buttons at these rows, off the screen); the germs' homes on their pop-up (their
  // idle motions wander from there).
  std::array<engine::Vec2, flower::kTools> toolSlot{{{85, 868}, {85, 728}, {85, 588}}};
  std::array<engine::Vec2, flower::kCategories> categoryHome{{{90, 448}, {90, 308}}};
  std::array<engine::Vec2, flower::kRowItems> itemPos{
      {{90, 878}, {90, 758}, {90, 633}, {90, 516}, {90, 390}, {90, 273}}};
  std::array<engine::Vec2, flower::kGerms> germPos{{{420, 348}, {440, 748}, {170, 628}}};

  // --- Stage beside the bouquet's (debug names are these names; arrays add their 1-based
  // number).
  engine::Sprite* itemPanel = nullptr;
  engine::Sprite* sideBar = nullptr;
  engine::Sprite* heartSprite = nullptr;
  engine::Sprite* cardSprite = nullptr;
  engine::Sprite* knot = nullptr;
  std::array<engine::Sprite*, flower::kTools> tools{};
  // [category], debug names "categoryButton<c>" (c 1-based).
  std::array<engine::Sprite*, flower::kCategories> decorTab{};
  // [category][item - 1], debug names "itemButton<c>_<j>" (c and j 1-based).
  std::array<frame::DecorRow, flower::kCategories> decorButton{};
  // [category][item - 3] marks items 3..6; built through the store ("videoBadge<c>_<j>").
  std::array<std::array<engine::Sprite*, flower::kLockedItems>, flower::kCategories> videoBadge{};
  engine::Sprite* germPopup = nullptr;
  std::array<engine::Sprite*, flower::kGerms> germs{};

  // --- State.
  int currentIndex = 0;  // the germ last tapped, later the open category (both 0-based)
  int toolsShown = -1, categoriesShown = -1, categoriesHidden = -1;
  bool tool1Ready = false;
  bool tool1Taken = false;  // tool 1 has been tapped: it opens the germ pop-up once
  bool germPopupOpening = false, germPopupOpen = false;
  bool germBusy = false;
  std::array<bool, flower::kGerms> germRemoved{};
  bool germsDone = false;
  bool knotBusy = false, knotDone = false;
  bool flowerPopupBusy = false, flowerPopupDone = false;
  bool tool2Hinting = false;  // tool 2's wobble runs (started once, however often it is asked)

  // --- Decoration state.
  std::array<bool, flower::kCategories> tabOpened{};
  bool decorEnabled = false;
  bool heartPlaced = false, cardPlaced = false;
  int chosenHeart = 0, chosenCard = 0;  // 0-based, the item last sent flying
  int storeItem = 0;                    // 0-based, the item last tapped in the open row
  frame::DecorRows decorRows{*this, decorTab, decorButton, tabOpened, decorEnabled};

 private:
  // Stage (_stage.cpp).
  void buildContent() override;
  void doneButtonPressed() override;  // the bar leaves, then the level-complete board
  void buildSideBar();
  void buildDecorations();
  void buildGerms();
  void showStoredFlower();

  // Tool steps (_tools.cpp).
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void toolRules(engine::Vec2 p);
  void takeTool(int n, bool& step);  // n 0-based
  void tapTool1();
  void tapGerm(int k);  // k 0-based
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
  void flyIn(int c, int item);  // c 0-based, item 1..6
  void landed(int c);
  void closeDecoration();
};
