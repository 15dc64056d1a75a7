// The flower choice, pushed over the bouquet by its tool 3: a row of six flowers under the
// bouquet. A tapped flower flies in and is stored under "flower"; flowers 3..6 are locked until
// opened through the mini coin store. The done button pops back to the bouquet.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/frame/mini_game.h"
#include "game/games/flower/flower_tables.h"

class Scene_SetFlower_pop : public frame::MiniGameScene<Scene_SetFlower_pop> {
 public:
  static constexpr std::string_view kClassName = "Scene_SetFlower_pop";
  Scene_SetFlower_pop();

  // Stored value of flower 3..6 ("cards1".."cards4"); 0 when locked, 0 for the free flowers.
  int itemState(int flower) const;

  // --- Position table: the row of flowers.
  std::array<engine::Vec2, flower::kFlowers> itemPos;

  // --- Stage (debug names are these names; arrays add their 1-based number).
  engine::Sprite* background = nullptr;
  engine::Sprite* bouquet = nullptr;
  engine::Sprite* leaves = nullptr;
  engine::Sprite* flowerPanel = nullptr;
  engine::Sprite* bouquetFlower = nullptr;
  engine::Sprite* flyingPiece = nullptr;
  std::array<engine::Sprite*, flower::kFlowers> itemButton{};
  // [j - 1] marks flower j + 2; built through the store ("videoBadge1_<j + 2>").
  std::array<engine::Sprite*, flower::kLockedItems> videoBadge{};
  engine::ParticleSystem* touchTrail = nullptr;

  // --- State.
  int storeItem = 0;     // 1..6: the flower last tapped
  int chosenFlower = 0;  // 1..6: the flower last sent flying
  bool flowerChosen = false;
  bool touchParticleOn = false;

 private:
  void buildContent() override;
  void buildEffects() override;
  // A tapped flower flies onto the bouquet (a locked one is offered in the store first).
  void onTouchBegan(const engine::Touch& touch) override;
  void flyIn(int flower);
  void flowerLands();
  // The touch trail follows the finger and stops with it.
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void doneButtonPressed() override;  // back to the bouquet beneath
};
