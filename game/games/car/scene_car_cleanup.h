// Level 0, the car cleanup: dirt flies onto a car, then five tools in a fixed order (pump the
// two tyres, shovel two ice creams into the bin, buff the battery's fungus away, put the lamp's
// three items back, brush the dirt off), then a steering-wheel cover and a speaker from two rows
// of six, the locked ones through the mini coin store; the done button ends with the
// level-complete board.
//
// Files: _stage.cpp builds the scene and runs the intro, _tools.cpp holds the touch rules and
// the battery, lamp and brush steps, _pump.cpp the pump and shovel steps, _decor.cpp the
// decoration step and the finish.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/frame/decor_rows.h"
#include "game/frame/mini_game.h"
#include "game/games/car/car_tables.h"

class Scene_CarCleanup : public frame::MiniGameScene<Scene_CarCleanup> {
 public:
  static constexpr std::string_view kClassName = "Scene_CarCleanup";
  Scene_CarCleanup();

  // The intro: dirt spots fly on, then the tool bar and the five tools slide in.
  void story() override;

  // --- Stage (debug names are these names; arrays add their 1-based number, tyres A and B).
  engine::Sprite* background = nullptr;
  engine::Sprite* toolBar = nullptr;
  engine::Sprite* car = nullptr;
  engine::Sprite* bonnet = nullptr;
  std::array<engine::Sprite*, car::kTyres> flatTyre{};  // [0] tyre A, [1] tyre B
  std::array<engine::Sprite*, car::kTyres> goodTyre{};
  std::array<engine::Sprite*, car::kTools> toolIcon{};
  std::array<engine::Sprite*, car::kDirtSpots> dirt{};
  std::array<engine::Sprite*, car::kDirtSpots> dirtHand{};
  engine::Sprite* shovel = nullptr;
  engine::Sprite* brush = nullptr;
  engine::Sprite* batteryPopup = nullptr;
  engine::Sprite* battery = nullptr;
  std::array<engine::Sprite*, car::kFungusSpots> fungusHand{};
  std::array<engine::Sprite*, car::kFungusSpots> fungus{};
  engine::Sprite* buffer = nullptr;
  std::array<engine::Sprite*, car::kTyres> pumpArrow{};
  std::array<engine::Sprite*, car::kIceCreams> iceCream{};
  std::array<engine::Sprite*, car::kIceCreams> shovelLoad{};  // children of the shovel
  std::array<engine::Sprite*, car::kIceCreams> binIceCream{};
  engine::Sprite* dustbinFront = nullptr;
  engine::Sprite* dustbinBack = nullptr;
  engine::Sprite* lightPopup = nullptr;
  engine::Sprite* lamp = nullptr;
  std::array<engine::Sprite*, car::kLightItems> lightItem{};
  engine::Sprite* itemDropZone = nullptr;  // never drawn; its box is the lamp's opening
  engine::Sprite* heldPump = nullptr;
  engine::Sprite* donutOverlay = nullptr;
  engine::Sprite* speakerOverlay = nullptr;
  engine::Sprite* decorFlyer = nullptr;
  std::array<engine::Sprite*, car::kCategories> decorTab{};
  // [category - 1][item - 1], debug names "decorButton<c>_<i>".
  std::array<frame::DecorRow, car::kCategories> decorButton{};
  // [category - 1][j - 1] marks item j + 2; built through the store ("videoBadge<c>_<j + 2>").
  std::array<std::array<engine::Sprite*, car::kLockedItems>, car::kCategories> videoBadge{};
  // The flat tyres' boxes as built: the pump's targets.
  std::array<engine::Rect, car::kTyres> tyreBox{};

  // --- Step flags.
  bool pumpHeldA = false, pumpHeldB = false, tyreADone = false, tyreBDone = false;
  bool tyreAReached = false;  // the pump is on tyre A: the intro must not bring its arrow back
  bool shovelHeld = false, shovelDone = false;
  std::array<bool, car::kIceCreams> iceCreamBinned{};
  bool batteryOpening = false, batteryOpen = false, bufferHeld = false, bufferDone = false;
  std::array<bool, car::kFungusSpots> fungusClean{};
  bool lightOpening = false, lightOpen = false, itemHeld = false, itemsDone = false;
  std::array<bool, car::kLightItems> itemStored{};
  bool brushHeld = false, brushDone = false;
  std::array<bool, car::kDirtSpots> dirtClean{};
  bool decorEnabled = false;
  std::array<bool, car::kCategories> tabOpened{};
  bool donutPlaced = false, speakerPlaced = false;

  int currentIndex = 0;  // the spot, item or category being handled
  int storeItem = 0;     // 0..5: the decoration item last tapped
  frame::DecorRows decorRows{*this, decorTab, decorButton, tabOpened, decorEnabled};
  int donutChoice = 0, speakerChoice = 0;
  int introCount = -1;  // dirt spots shown so far by the intro, minus one
  std::array<int, car::kFungusSpots> fungusOpacity{car::kFullOpacity, car::kFullOpacity};
  std::array<int, car::kDirtSpots> dirtOpacity{car::kFullOpacity, car::kFullOpacity,
                                               car::kFullOpacity, car::kFullOpacity};
  int rubCount = 0;

 private:
  // Stage (_stage.cpp).
  void buildContent() override;
  void buildCar();
  void buildTools();
  void buildPopups();
  void buildDecorations();
  void dirtArrival();
  void toolStep();
  void introFinished();

  // Tool steps (_tools.cpp).
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  bool pickUp(engine::Vec2 p);
  // The pump and the shovel (_pump.cpp).
  void reachTyre(int tyre);
  void pumping();
  void tyreDone(int tyre);
  void scoopIceCream(int n);
  void scoop(int n);
  void tip(int n);
  void shovelBack(int n);
  // The battery, the lamp and the brush (_tools.cpp).
  void batteryOpened();
  void rubFungus(engine::Vec2 p);
  void batteryClosed();
  void lampOpened();
  void itemStoredStep();
  void lampClosed();
  void brushTurn();  // after the lamp: the brush hints unless done, the dirt hands show
  void hintBrush();  // tool icon 5 wobbles and bobs
  void rubDirt(engine::Vec2 p);
  void brushDoneStep();
  void letGo();
  void toolsOut();
  void tabsIn();
  void pickTool(int n, bool toSlot);  // stops tool icon n's hint (n 0-based)

  // Decoration (_decor.cpp).
  void doneButtonPressed() override;  // the tabs leave, then the level-complete board
  void decorTouch(engine::Vec2 p);
  void flyIn(int category, int item);
  void placed(int category);  // the cover or the speaker has landed on the car
  void resetDecor();
};
