// Small scenes built on the mini-game frame, and a fixture that starts and drives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/frame/mini_game.h"
#include "game/frame/mini_store.h"
#include "tests/support/engine_fixture.h"

namespace frame_test {

using testing_support::centreOf;
using testing_support::expectAt;

using engine::Vec2;
using frame::CompleteForm;
using frame::MiniGameConfig;
using frame::StoreSetup;

// Item positions a bought coin sets off from (the car's decoration column).
inline constexpr std::array<Vec2, 6> kCoinStarts = {
    {{80, 968}, {75, 868}, {80, 768}, {80, 668}, {80, 568}, {80, 463}}};

inline constexpr StoreSetup kWardrobeStore{frame::kWardrobeRows, false, kCoinStarts};
inline constexpr StoreSetup kBouquetStore{frame::kBouquetRows, true, kCoinStarts};
inline constexpr StoreSetup kCardStore{frame::kCardRows, true, kCoinStarts};

// A car-like scene: form A, "cacheSlot2", an intro, the wardrobe store without a coin counter.
struct CarLike {
  static constexpr std::string_view kName = "Test_CarLike";
  static constexpr MiniGameConfig kConfig{.form = CompleteForm::A,
                                          .buildMessage = "cacheSlot2",
                                          .intro = true,
                                          .store = &kWardrobeStore};
};
// A plain form-A scene without store or intro (room-like).
struct FormA {
  static constexpr std::string_view kName = "Test_FormA";
  static constexpr MiniGameConfig kConfig{.form = CompleteForm::A, .buildMessage = "cacheSlot2"};
};
// The lunch pack: no message at build, "showSlot1" when the Back latch is released.
struct LunchLike {
  static constexpr std::string_view kName = "Test_LunchLike";
  static constexpr MiniGameConfig kConfig{
      .form = CompleteForm::A, .donePosition = {520, 948}, .showSlot1AfterBack = true};
};
// A flower-like scene: form B, "cacheSlot3", an intro, the bouquet store with a coin counter.
struct FlowerLike {
  static constexpr std::string_view kName = "Test_FlowerLike";
  static constexpr MiniGameConfig kConfig{.form = CompleteForm::B,
                                          .buildMessage = "cacheSlot3",
                                          .donePosition = {120, 998},
                                          .doneMenuZ = 55,
                                          .intro = true,
                                          .store = &kBouquetStore,
                                          .finalParticlePosition = {450, 548}};
};
// A pop-like sub-scene: form B, the card store, no intro.
struct PopLike {
  static constexpr std::string_view kName = "Test_PopLike";
  static constexpr MiniGameConfig kConfig{.form = CompleteForm::B,
                                          .buildMessage = "cacheSlot3",
                                          .donePosition = {120, 998},
                                          .doneMenuZ = 55,
                                          .store = &kCardStore};
};
// A salad-like sub-scene: the done button scaled down.
struct SaladLike {
  static constexpr std::string_view kName = "Test_SaladLike";
  static constexpr MiniGameConfig kConfig{.form = CompleteForm::A,
                                          .buildMessage = "cacheSlot2",
                                          .donePosition = {540, 968},
                                          .doneScale = 0.85f,
                                          .doneMenuZ = 50};
};

// Records what the frame hands to the scene's hooks.
template <class Spec>
class TestScene : public frame::MiniGameScene<TestScene<Spec>> {
  using Base = frame::MiniGameScene<TestScene<Spec>>;

 public:
  static constexpr std::string_view kClassName = Spec::kName;
  TestScene() : Base(Spec::kConfig) {}

  void story() override { ++stories; }
  using Base::box;
  using Base::showLevelComplete;
  using Base::sparkle;

  int stories = 0;
  int donePresses = 0;
  int contentBuilt = 0;
  std::vector<std::string> touches;
  engine::Sprite* target = nullptr;  // a content sprite for hit tests

 protected:
  void buildContent() override {
    ++contentBuilt;
    target = this->add(engine::Sprite::create("c_coin.png"), 3, "target");
    target->setPosition({200, 300});
  }
  void onTouchBegan(const engine::Touch& t) override {
    touches.push_back(this->box(target).contains(t.location) ? "began on target" : "began");
  }
  void onTouchMoved(const engine::Touch&) override { touches.push_back("moved"); }
  void onTouchEnded(const engine::Touch&) override { touches.push_back("ended"); }
  void doneButtonPressed() override { ++donePresses; }
};

using CarScene = TestScene<CarLike>;
using FormAScene = TestScene<FormA>;
using LunchScene = TestScene<LunchLike>;
using FlowerScene = TestScene<FlowerLike>;
using PopScene = TestScene<PopLike>;
using SaladScene = TestScene<SaladLike>;

class FrameFixture : public testing_support::EngineFixture {
 public:
  // Runs a new scene of S as the first scene and returns its layer.
  template <class S>
  S* start() {
    engine().director().runWithScene(S::createScene());
    return layer<S>();
  }
  // Pushes a new scene of S over the running one (no transition) and returns its layer.
  template <class S>
  S* push() {
    engine().director().pushScene(S::createScene());
    frames(1);
    return layer<S>();
  }
  void press(const engine::Node* button) { tap(centreOf(button)); }
  // Puts the level-complete board where the level-complete effect leaves it.
  static void revealBoard(frame::MiniGame* g) {
    g->completeBoard->setPosition(layout::kCenter);
    g->completeBoard->setScale(1);
    g->completeBoard->setVisible(true);
  }
  std::size_t stackSize() { return engine().director().stack().size(); }
  int count(const std::string& kind, const std::string& detail) const {
    int n = 0;
    for (const std::string& d : calls(kind)) n += d == detail;
    return n;
  }
};

}  // namespace frame_test
