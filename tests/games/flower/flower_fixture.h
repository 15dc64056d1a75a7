// Starts the flower bouquet and plays it up to a chosen step, touching the scene's own nodes.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/frame/mini_store.h"
#include "game/games/flower/scene_set_flower.h"
#include "game/games/flower/scene_set_flower_pop.h"
#include "tests/support/engine_fixture.h"

namespace flower_test {

using testing_support::centreOf;
using testing_support::expectAt;

using engine::Vec2;

// The bouquet's position tables as the rules give them (the scene's own are checked against
// these): tool slots, category homes, decoration items, germ homes; and the flower row.
inline constexpr std::array<Vec2, 3> kToolSlot = {{{85, 868}, {85, 728}, {85, 588}}};
inline constexpr std::array<Vec2, 2> kCategoryHome = {{{90, 448}, {90, 308}}};
inline constexpr std::array<Vec2, 6> kItemPos = {
    {{90, 878}, {90, 758}, {90, 633}, {90, 516}, {90, 390}, {90, 273}}};
inline constexpr std::array<Vec2, 3> kGermPos = {{{420, 348}, {440, 748}, {170, 628}}};
inline constexpr std::array<Vec2, 6> kFlowerPos = {
    {{80, 298}, {170, 298}, {260, 298}, {350, 298}, {440, 298}, {530, 298}}};
inline constexpr Vec2 kOffLeft{-640, 0};  // where the side bar's buttons wait before the intro

// One sprite of a scene's stage as the rules' tables give it.
struct StageRow {
  std::string name;
  std::string picture;
  Vec2 at;
  int z;
  bool shown;
};

// The layer holds these sprites in this build order (others may stand between them), each with
// its picture, position, z-order and visibility.
inline void expectStage(const engine::Node* layer, const std::vector<StageRow>& rows) {
  const auto& children = layer->children();
  auto from = children.begin();
  for (const StageRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto it =
        std::find_if(from, children.end(), [&](const auto& c) { return c->name() == row.name; });
    ASSERT_NE(it, children.end()) << "missing, or built out of order";
    from = it + 1;
    const auto* sprite = dynamic_cast<const engine::Sprite*>(it->get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->picture(), row.picture);
    EXPECT_EQ(sprite->position(), row.at);
    EXPECT_EQ(sprite->z(), row.z);
    EXPECT_EQ(sprite->visible(), row.shown);
  }
}

// The rows of a scene's stage: both start with the background, the bouquet and its leaves, at the
// centre; `more` follows.
inline std::vector<StageRow> stageRows(std::initializer_list<StageRow> more) {
  const Vec2 c{320, 548};
  std::vector<StageRow> rows = {{"background", "ssf_bg.jpg", c, -1, true},
                                {"bouquet", "ssf_bouquet.png", c, 0, true},
                                {"leaves", "ssf_leaves.png", c, 0, true}};
  rows.insert(rows.end(), more);
  return rows;
}

class FlowerFixture : public testing_support::EngineFixture {
 protected:
  // Runs a new bouquet as the first scene; the store may be written before.
  Scene_SetFlower* start() {
    engine().director().runWithScene(Scene_SetFlower::createScene());
    game = layer<Scene_SetFlower>();
    return game;
  }
  static bool hits(const engine::Node* n, Vec2 p) { return n->boxIn(nullptr).contains(p); }
  void press(const engine::Node* n) { tap(centreOf(n)); }
  int count(const std::string& kind, const std::string& detail) const {
    std::vector<std::string> all = calls(kind);
    return int(std::count(all.begin(), all.end(), detail));
  }
  std::size_t stackSize() { return engine().director().stack().size(); }

  // --- Playing the bouquet step by step (each leaves the scene idle and the log cleared).
  // The intro has run to its last slide-in: tool 1 accepts taps.
  void playIntro() {
    seconds(1.0 + 3.2);
    frames(2);
    clearLog();
  }
  // Tool 1 tapped and its pop-up fully grown.
  void openGerms() {
    press(game->tools[0]);
    seconds(1.3);
    clearLog();
  }
  // Taps germ k (1..3) where its idle motion has carried it, and waits for it to vanish.
  void removeGerm(int k) {
    press(game->germs[k - 1]);
    seconds(0.5);
  }
  // All three germs gone and the pop-up shrunk away.
  void clearGerms() {
    openGerms();
    for (int k = 1; k <= 3; ++k) removeGerm(k);
    seconds(2.4);
    clearLog();
  }
  // The knot flown, tied, and tool 2 gone.
  void tieKnot() {
    press(game->tools[1]);
    seconds(2.0 + 0.8);
    clearLog();
  }
  void toDecoration() {
    playIntro();
    clearGerms();
    tieKnot();
  }
  // Opens category c (1 hearts, 2 cards); the row shows on the next frame.
  void openCategory(int c) {
    press(game->decorTab[c - 1]);
    frames(1);
  }
  // A point inside item j of category c that no tool covers (an unused tool 3 stands over part
  // of the column, and it is drawn on top).
  Vec2 itemPoint(int c, int j) const {
    engine::Rect b = game->decorButton[c - 1][j - 1]->boxIn(nullptr);
    for (float fy : {0.5f, 0.1f, 0.9f}) {
      Vec2 p{b.center().x, b.minY + fy * b.height()};
      if (std::none_of(game->tools.begin(), game->tools.end(),
                       [&](engine::Sprite* t) { return hits(t, p); }))
        return p;
    }
    return b.center();
  }
  void tapItem(int c, int j) { tap(itemPoint(c, j)); }
  // Places item j of category c (owned or free) and waits for its landing.
  void place(int c, int j) {
    openCategory(c);
    tapItem(c, j);
    seconds(c == 1 ? 1.0 : 0.5);
    frames(1);
  }
  // Presses the store's video button once the pop-up has dropped in, and waits until the video
  // layer has gone and the item is unlocked.
  void unlockByVideo(frame::MiniStore* store) {
    seconds(1.1);
    press(store->storeButton[0]);
    seconds(0.5 + 0.3);
    frames(3);
  }

  Scene_SetFlower* game = nullptr;
};

}  // namespace flower_test
