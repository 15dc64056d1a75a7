// The lunch-pack sub-game, pushed over the snack counter: two slices drop onto a board, two jam
// bottles pour one onto each, the knife spreads both, and the toast's done button pops back.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/games/customer/sub_game.h"

class Scene_Lunch_pack : public customer::SubGameScene<Scene_Lunch_pack> {
 public:
  static constexpr std::string_view kClassName = "Scene_Lunch_pack";
  Scene_Lunch_pack();

  // --- Scene nodes (debug names are these names; arrays add 1, 2). Read by tests and tools;
  // only the scene writes them.
  engine::Sprite* board = nullptr;
  engine::Sprite* tray = nullptr;
  std::array<engine::Sprite*, 2> slice{};
  std::array<engine::Sprite*, 2> sliceArrow{};
  std::array<engine::Sprite*, 2> jamPool{};    // fades in while its bottle pours
  std::array<engine::Sprite*, 2> spreadJam{};  // grows opaque while the knife spreads
  std::array<engine::Sprite*, 2> jamBottle{};
  engine::Sprite* knife = nullptr;
  engine::ParticleSystem* touchParticle = nullptr;  // follows the finger

  // --- Scene state.
  std::array<bool, 2> bottleHeld{};
  std::array<bool, 2> poured{};
  bool knifeHeld = false;
  bool toastDone = false;
  std::array<bool, 2> spread{};
  std::array<int, 2> spreadOpacity{};
  int rubCount = 0;  // knife strokes over both slices, in steps of 2
  int currentSlice = 0;
  bool touchParticleOn = false;
  int slicesIn = -1;    // the intro's slice counter
  int bottlesIn = -1;   // the intro's bottle counter
  int bottlesLeft = 2;  // counts down as the bottles leave, so bottle 2 goes first

  // Hit boxes in layer coordinates, refreshed when a touch begins.
  std::array<engine::Rect, 2> bottleBox{};
  engine::Rect knifeBox{};
  std::array<engine::Rect, 2> sliceBox{};
  std::array<engine::Rect, 2> poolBox{};

 protected:
  // The build (_stage.cpp).
  void buildContent() override;
  void buildEffects() override;
  // The bottles, the knife and the spreading (_tools.cpp).
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;

 private:
  void intro();
  void introFinished();
  void sliceIn();
  void bottleIn();
  void bottleOut();
  void knifeIn();
  void refreshBoxes();

  bool takeBottle(int i, engine::Vec2 p);
  bool takeKnife(engine::Vec2 p);
  void pour(int i);
  void pourFinished(int i);
  void spreadOn(int i);  // one knife stroke over slice i
  void toast();
};
