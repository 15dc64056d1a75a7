// The salad sub-game, pushed over the snack counter: five ingredients in a fixed order, each cut
// with the knife and its pieces dragged into the bowl; the done button pops back.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "game/games/customer/salad_layout.h"
#include "game/games/customer/sub_game.h"

class Scene_Salad : public customer::SubGameScene<Scene_Salad> {
 public:
  static constexpr std::string_view kClassName = "Scene_Salad";
  Scene_Salad();

  // --- Scene nodes (debug names are these names; arrays add the 1-based stage number). Read by
  // tests and tools; only the scene writes them.
  engine::Sprite* bowlBack = nullptr;
  engine::Sprite* board = nullptr;
  // Stage s: 0 cucumber, 1 tomato, 2 salad leaves, 3 chili, 4 onion.
  std::array<engine::Sprite*, salad::kStages> ingredient{};
  std::array<engine::Sprite*, salad::kStages> pieces{};  // pieces[2] is the leaves themselves
  engine::Sprite* knife = nullptr;
  engine::Sprite* bowlFront = nullptr;  // added after the pieces, so they drop inside the bowl
  engine::Sprite* finishedSalad = nullptr;

  // --- Scene state, per stage.
  std::array<bool, salad::kStages> knifeHeld{};
  std::array<bool, salad::kStages> cut{};
  std::array<bool, salad::kStages> piecesHeld{};
  std::array<bool, salad::kStages> inBowl{};

  // Hit boxes in layer coordinates, refreshed when a touch begins.
  engine::Rect knifeBox{}, bowlBox{};
  std::array<engine::Rect, salad::kStages> ingredientBox{};
  std::array<engine::Rect, salad::kStages> piecesBox{};

  // Whether stage s takes the knife: the first from the start, the next three when the pieces
  // before are in the bowl, the onion as soon as the chili is cut.
  bool stageOpen(int s) const;

 protected:
  // The build (_stage.cpp).
  void buildContent() override;
  // The knife and the pieces (_cutting.cpp).
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;

 private:
  void refreshBoxes();
  bool takeKnife(int s, engine::Vec2 p);
  bool takePieces(int s, engine::Vec2 p);
  // The knife reaches stage s's ingredient: to the cut, a hop, then the stage's sequence.
  void startCut(int s);
  engine::ActionPtr cuttingSequence(int s);
  engine::ActionPtr leavesSequence();
  void applyStep(int s, int k);  // step k (1-based) of stage s's cut
  void cutEnds(int s);
  void dropPieces(int s);
  void stageEnds(int s);
  void enter(int s);
  void finish();
};
