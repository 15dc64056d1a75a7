// The flower choice, pushed over the bouquet by its tool 3: a row of six flowers under the
// bouquet. A tapped flower flies in and is stored under "flower"; flowers 3..6 are locked until
// opened through the mini coin store. The done button pops back to the bouquet.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/games/flower/bouquet_scene.h"
#include "game/games/flower/flower_tables.h"

class Scene_SetFlower_pop : public flower::BouquetScene<Scene_SetFlower_pop> {
 public:
  static constexpr std::string_view kClassName = "Scene_SetFlower_pop";
  Scene_SetFlower_pop();

  // Stored value of flower 3..6 ("cards1".."cards4"); 0 when locked, 0 for the free flowers.
  int itemState(int flower) const;

  // --- Position table: the row of flowers across the lower screen.
  std::array<engine::Vec2, flower::kFlowers> itemPos{
      {{80, 298}, {170, 298}, {260, 298}, {350, 298}, {440, 298}, {530, 298}}};

  // --- Stage beside the bouquet's (debug names are these names; arrays add their 1-based
  // number).
  engine::Sprite* flowerPanel = nullptr;
  std::array<engine::Sprite*, flower::kFlowers> itemButton{};
  // [j - 1] marks flower j + 2; built through the store ("videoBadge1_<j + 2>").
  std::array<engine::Sprite*, flower::kLockedItems> videoBadge{};

  // --- State.
  int storeItem = 0;     // 0-based, the flower last tapped
  int chosenFlower = 0;  // 0..5 as stored: the flower last sent flying
  bool flowerChosen = false;

 private:
  void buildContent() override;
  // A tapped flower flies onto the bouquet (a locked one is offered in the store first).
  void onTouchBegan(const engine::Touch& touch) override;
  void flyIn(int flower);
  void flowerLands();
  void doneButtonPressed() override;  // back to the bouquet beneath
};
