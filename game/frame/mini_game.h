// The frame every mini-game scene shares: factory, touch and Back-key wiring, the hidden
// level-complete board with its five-button menu, the done button, the success particles and,
// for the dressing-up games, the mini coin store. A scene adds only its content and its rules.
//
//   class Scene_Salad : public frame::MiniGameScene<Scene_Salad> {
//    public:
//     static constexpr std::string_view kClassName = "Scene_Salad";
//     Scene_Salad() : MiniGameScene(kSaladFrame) {}
//    protected:
//     void buildContent() override;                    // sprites, tables, flags
//     void onTouchBegan(const engine::Touch&) override;
//     void doneButtonPressed() override;               // after click + hide of doneButton
//   };
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/geometry.h"
#include "engine/node.h"
#include "game/frame/click.h"

namespace engine {
class Button;
class Menu;
class ParticleSystem;
class Sprite;
struct Touch;
}  // namespace engine

namespace frame {

class MiniStore;
struct StoreSetup;

// What the level-complete buttons do: A clicks rate/more through MyClass and leaves as is;
// B also writes "DressUp", sends "rateUs"/"moreGames", and its Back key sends "showSlot1".
enum class CompleteForm { A, B };

// How one scene class departs from the common frame.
struct MiniGameConfig {
  CompleteForm form = CompleteForm::A;
  std::string_view buildMessage{};  // platform message sent at build ("cacheSlot2"/"cacheSlot3")
  engine::Vec2 donePosition{540, 128};
  float doneScale = 1.0f;
  int doneMenuZ = 25;
  bool intro = false;                  // story() runs 1.0 s after the build
  bool showSlot1AfterBack = false;     // the Back latch's release also sends "showSlot1"
  const StoreSetup* store = nullptr;   // the mini coin store, when the scene has one
  engine::Vec2 doneSparklePosition{};  // where doneSparkle waits before its first burst
  int doneSparkleZ = 50;
  engine::Vec2 finalParticlePosition{320, 548};
  int finalParticleZ = 5;
};

// The frame of the two dressing-up games with an intro (skateboard, bouquet): form B,
// "cacheSlot3", the done button at (120, 998) in menu z 55, the final burst at (450, 548).
constexpr MiniGameConfig dressUpFrame(const StoreSetup* store) {
  return {.form = CompleteForm::B,
          .buildMessage = "cacheSlot3",
          .donePosition = {120, 998},
          .doneMenuZ = 55,
          .intro = true,
          .store = store,
          .finalParticlePosition = {450, 548}};
}

class MiniGame : public engine::Layer {
 public:
  explicit MiniGame(const MiniGameConfig& config);
  ~MiniGame() override;

  // The build step: the common part, then the scene's hooks below. True when built.
  bool init();

  // Handler of the five level-complete buttons (form A or B by the config).
  void levelComplete(engine::Button* sender);
  // Handler of doneButton; scenes that route more buttons here override it and call the base.
  virtual void MenuCloseCallback(engine::Button* sender);
  // Plays the click and nothing else; no button is bound to it.
  void backMenuCallback(engine::Button* sender);
  // The scene's scripted intro or phase change.
  virtual void story() {}

  static void click() { frame::click(); }  // as every button press does first

  const MiniGameConfig& config() const { return config_; }
  MiniStore* miniStore() const { return miniStore_.get(); }  // null in scenes without a store
  // Stored value of store item (3..6) of category (1-based) as last read; 0 when locked, and in
  // a scene without a store.
  int itemState(int category, int item) const;

  // --- Frame members (debug names are these names).
  engine::Sprite* completeBoard = nullptr;
  engine::Button* completeHome = nullptr;
  engine::Button* completeRate = nullptr;
  engine::Button* completeReplay = nullptr;
  engine::Button* completeNext = nullptr;
  engine::Button* completeMore = nullptr;
  engine::Menu* completeMenu = nullptr;
  engine::Button* doneButton = nullptr;
  engine::ParticleSystem* doneSparkle = nullptr;
  engine::ParticleSystem* finalParticle = nullptr;
  bool busy = false;         // a tool is in hand or a guarded animation runs
  bool backPressed = false;  // Back-key latch, cleared 1 s after a press
  // The done button was pressed: the game is over. A late landing must not show the button
  // again, and a second press starts nothing.
  bool donePressed = false;

 protected:
  // --- Hooks, in build order: content after the done button, then (after doneSparkle and
  // finalParticle) any further particles.
  virtual void buildContent() {}
  virtual void buildEffects() {}
  // Touch handlers of the one swallowing listener; every touch is claimed.
  virtual void onTouchBegan(const engine::Touch& touch) { (void)touch; }
  virtual void onTouchMoved(const engine::Touch& touch) { (void)touch; }
  virtual void onTouchEnded(const engine::Touch& touch) { (void)touch; }
  // doneButton was pressed (already clicked and hidden).
  virtual void doneButtonPressed() {}
  // A new scene of the same class (replay); MiniGameScene supplies it.
  virtual std::unique_ptr<engine::Scene> replay() = 0;

  // --- Helpers for the scenes.
  // The Back key; the key listener calls it for every released key.
  void onKeyReleased(int keyCode);
  // The level-complete effect: final burst, board grows in, "showSlot3", "HighestLevel".
  void showLevelComplete();
  // Moves doneSparkle to a finished spot and fires it with a random cheer (range 5 or 6).
  void sparkle(engine::Vec2 at, int range);
  // A tool let go before its target: when `held` is set it clears, and the tool goes home in
  // `seconds`; there busy clears and `atHome` does the game's own rest (hide it, hint again).
  void letGoTool(bool& held, engine::Node* tool, engine::Vec2 home, std::function<void()> atHome,
                 double seconds = kLetGoSeconds);
  static constexpr double kLetGoSeconds = 0.3;
  // A node's bounding box in this layer's coordinates (hit tests).
  engine::Rect box(const engine::Node* node) const;
  // Leaves for scene through a 1 s fade, releasing any paused scenes beneath this one.
  void leaveTo(std::unique_ptr<engine::Scene> scene);

 private:
  void buildCompleteBoard();
  void buildDoneButton();
  void buildParticles();

  MiniGameConfig config_;
  std::unique_ptr<MiniStore> miniStore_;
};

// Supplies createScene(), className() and replay() for a scene class that names itself with
// `static constexpr std::string_view kClassName`.
template <class Derived>
class MiniGameScene : public MiniGame {
 public:
  static std::unique_ptr<engine::Scene> createScene() { return engine::Scene::with<Derived>(); }
  std::string_view className() const override { return Derived::kClassName; }

 protected:
  explicit MiniGameScene(const MiniGameConfig& config) : MiniGame(config) {}
  std::unique_ptr<engine::Scene> replay() override { return createScene(); }
};

}  // namespace frame
