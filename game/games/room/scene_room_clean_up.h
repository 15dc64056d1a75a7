// Level 1, the room cleanup: the child buckles two seat belts, the rubbish rises and a tool bar
// slides in, then six tools in a fixed order (the basket brings out two dustbins for four pieces
// of rubbish, two dusters rub two dirt spots each, the needle stitches the torn seat, the vacuum
// cleaner sucks up the puddle, the phone opens a music player); closing the player shows the done
// button, which leads to the level-complete board.
//
// Files: _stage.cpp builds the scene and runs story() (rubbish rise, tool-bar slide-in),
// _tools.cpp holds the touch rules, _steps.cpp the scripted sequences a finished tool starts
// (the dusters', the needle's, the vacuum's, the music player's opening), _player.cpp the music
// player, its buttons and the finish.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/frame/mini_game.h"
#include "game/games/room/room_tables.h"

class Scene_RoomCleanUp : public frame::MiniGameScene<Scene_RoomCleanUp> {
 public:
  static constexpr std::string_view kClassName = "Scene_RoomCleanUp";
  Scene_RoomCleanUp();

  // The phase after the seat belts: the rubbish rises, then the tool bar and its tools slide in.
  void story() override;
  // doneButton, and the music player's play, prev, next and close buttons.
  void MenuCloseCallback(engine::Button* sender) override;

  // --- Stage (debug names are these names; arrays add their 1-based number).
  engine::Sprite* background = nullptr;
  engine::Sprite* toolBar = nullptr;
  std::array<engine::Sprite*, room::kDirtSpots> dirtA{};
  std::array<engine::Sprite*, room::kDirtSpots> dirtB{};
  std::array<engine::Sprite*, room::kDirtSpots> arrowA{};
  engine::Sprite* basket = nullptr;
  engine::Sprite* dusterButton = nullptr;
  engine::Sprite* vacuumButton = nullptr;
  engine::Sprite* duster = nullptr;  // the tool that is dragged; hidden in its slot
  engine::Sprite* duster2 = nullptr;
  engine::Sprite* tornSeat = nullptr;
  engine::Sprite* seatArrow = nullptr;
  engine::Sprite* thread = nullptr;
  engine::Sprite* mobile = nullptr;
  engine::Sprite* needle = nullptr;  // hidden in the thread's slot
  engine::Sprite* puddle = nullptr;
  engine::Sprite* dropZone = nullptr;  // never seen; its box is where rubbish drops into the bin
  engine::Sprite* vacuum = nullptr;
  std::array<engine::Sprite*, room::kDirtSpots> arrowB{};
  std::array<engine::Sprite*, room::kTrashPieces> trash{};
  engine::Sprite* dustbinBack = nullptr;
  engine::Sprite* dustbinFront = nullptr;
  engine::Sprite* popup = nullptr;
  engine::Sprite* sticker = nullptr;   // child of popup
  engine::Menu* playerMenu = nullptr;  // child of popup
  engine::Button* prevButton = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* nextButton = nullptr;
  engine::Button* closeButton = nullptr;
  engine::ParticleSystem* finalParticle2 = nullptr;
  std::array<engine::Sprite*, room::kBelts> belts{};
  std::array<engine::Sprite*, room::kBelts> beltArrows{};

  // Boxes taken at build (dirtA's again at every touch; a clean spot's where it went).
  std::array<engine::Rect, room::kDirtSpots> dirtARect{};
  std::array<engine::Rect, room::kDirtSpots> dirtBRect{};
  std::array<engine::Rect, room::kBelts> beltRect{};
  engine::Rect dropRect{};

  // --- Phase flags, in phase order.
  bool beltBusy = false, beltsDone = false;
  std::array<bool, room::kBelts> beltClosed{};
  bool basketBusy = false, basketDone = false;
  bool trashHeld = false, trashDone = false;
  std::array<bool, room::kTrashPieces> trashBinned{};
  bool dusterHeld = false, dusterDone = false;
  std::array<bool, room::kDirtSpots> dirtACleaned{};
  bool duster2Held = false, duster2Done = false;
  std::array<bool, room::kDirtSpots> dirtBCleaned{};
  bool needleHeld = false, stitchDone = false;
  bool vacuumButtonBusy = false, vacuumButtonDone = false, vacuumBusy = false, vacuumDone = false;
  bool mobileBusy = false, mobileDone = false;
  bool dusterHintShown = false;
  bool bannerShown = false;  // "showSlotBT" went out with the first touch

  int currentIndex = 0;     // the belt, rubbish piece or dirt spot being handled
  int trashRiseCount = -1;  // rubbish pieces risen so far, minus one
  int trackIndex = 0;       // the music player's track; prev may take it below 0
  std::array<int, room::kDirtSpots> dirtAOpacity{room::kFullOpacity, room::kFullOpacity};
  std::array<int, room::kDirtSpots> dirtBOpacity{room::kFullOpacity, room::kFullOpacity};
  int rubCount = 0;  // shared by both dusters and all four spots

 private:
  // One duster's two spots, so both dusters rub through the same steps.
  struct Spots {
    std::array<engine::Sprite*, room::kDirtSpots>& sprite;
    std::array<engine::Sprite*, room::kDirtSpots>& arrow;
    std::array<engine::Rect, room::kDirtSpots>& rect;
    std::array<int, room::kDirtSpots>& opacity;
    std::array<bool, room::kDirtSpots>& cleaned;
    const std::array<engine::Vec2, room::kDirtSpots>& pos;
  };
  Spots spotsA() { return {dirtA, arrowA, dirtARect, dirtAOpacity, dirtACleaned, room::kDirtAPos}; }
  Spots spotsB() { return {dirtB, arrowB, dirtBRect, dirtBOpacity, dirtBCleaned, room::kDirtBPos}; }

  // Stage (_stage.cpp).
  void buildContent() override;
  void buildEffects() override;
  void buildRoom();
  void buildTools();
  void buildRubbish();
  void buildPlayer();
  void rubbishRise();
  void riseStep();
  void toolBarSlideIn();

  // Touch rules (_tools.cpp) and their sequences (_steps.cpp), in phase order. Each rule tests
  // its own conditions.
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void refreshBoxes();
  // The rules' common starts; true when the rule fires.
  bool stopUpright(engine::Vec2 p, engine::Sprite* node, bool& nodeBusy, bool done, bool ready);
  bool takeIntoHand(engine::Vec2 p, engine::Sprite* tool, bool& held, bool done, bool ready,
                    engine::Sprite* hint);
  void tapBelt(int k, engine::Vec2 p);
  void beltClosedStep();
  void tapBasket(engine::Vec2 p);
  void basketGone();
  void pickTrash(int k, engine::Vec2 p);
  void dropIn();
  void binned();
  void binsGone();
  void pickDuster(engine::Vec2 p);
  void pickDuster2(engine::Vec2 p);
  // One rub of spot k; true when it finished the duster's last spot.
  bool rub(Spots spots, int k);
  void dusterFinished();
  void duster2Finished();
  void pickNeedle(engine::Vec2 p);
  void stitching();
  void stitch(int n);
  void stitchingDone();
  void tapVacuumButton(engine::Vec2 p);
  void vacuumReady();
  void tapVacuum(engine::Vec2 p);
  void vacuuming();
  void vacuumDoneStep();
  void tapMobile(engine::Vec2 p);
  void popupOpen();

  // Music player and finish (_player.cpp).
  void doneButtonPressed() override;
  void playPressed();
  void nextPressed();
  void prevPressed();
  void closePressed();
  void playTrack(int index);  // music and sticker of a track inside the table; else nothing
  void pulseClose();
  // Disables prev and next, then enables both again a second later.
  void holdSkipButtons();
  // Enables prev and next a second from now, unless the player has closed meanwhile.
  void enableSkipButtonsLater();

  engine::Rect seatRect{};    // tornSeat's box, taken at every touch
  bool playerClosed = false;  // close was pressed: the shrinking player takes no more presses
};
