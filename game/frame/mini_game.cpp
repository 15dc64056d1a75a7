/*
 * Builds the common parts of a mini-game scene and handles the ways out of it. init() wires touch
 * and the Back key, then creates the board, the optional store, the done button, the scene's
 * content and the particles in a fixed order. From then on callbacks drive it: the done button
 * leads to the doneButtonPressed() hook, while the board's home, replay and next buttons and the
 * Back key end in leaveTo(). donePressed and backPressed keep a repeated press from doing its work
 * twice, and busy is shared by reference with the store.
 */
#include "game/frame/mini_game.h"

#include <array>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/bridge/private_message.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/mini_store.h"
#include "game/frame/scene_flow.h"

namespace frame {

namespace {

using engine::Button;
using engine::Vec2;

// The level-complete board waits above the top edge until the level-complete effect grows it in.
constexpr const char* kBoardPicture = "c_complete.png";
constexpr Vec2 kBoardStart{320, 1148};
constexpr int kBoardZ = 500;
constexpr int kCompleteMenuZ = 500;

// The five level-complete buttons, in menu order; positions are layout::kCompleteButtons.
struct CompleteButtonArt {
  const char* name;
  const char* normal;
  const char* pressed;
};
// The order is tied to the slots array in buildCompleteBoard() and to layout::kCompleteButtons, so
// an entry moved here has to move in both of them too.
constexpr std::array<CompleteButtonArt, 5> kCompleteButtonArt = {{
    {"completeHome", "c_home.png", "c_home_p.png"},
    {"completeRate", "c_rate_us.png", "c_rate_us_p.png"},
    {"completeReplay", "c_play_again.png", "c_play_again_p.png"},
    {"completeNext", "c_next.png", "c_next_p.png"},
    {"completeMore", "c_more_games.png", "c_more_games_p.png"},
}};

constexpr const char* kDoneNormal = "c_btn_next.png";
constexpr const char* kDonePressed = "c_btn_next_p.png";
constexpr const char* kDoneSparkleFile = "p_done.plist";
constexpr const char* kFinalParticleFile = "p_final_screen.plist";

constexpr double kIntroDelay = 1.0;  // story() after the build
constexpr double kLeaveFade = 1.0;   // every way out of a mini-game
constexpr double kBackLatch = 1.0;   // Back presses within this time are ignored

constexpr std::string_view kDressUpKey = "DressUp";

void setDressUp(int value) {
  engine::get().settings().setInt(kDressUpKey, value);
}

}  // namespace

// The config is copied, but its store member stays a pointer: the StoreSetup must still exist when
// init() runs, where MiniStore takes its own copy.
MiniGame::MiniGame(const MiniGameConfig& config) : config_(config) {}

// Defined here because the header only forward-declares MiniStore, and unique_ptr needs the
// complete type to delete it.
MiniGame::~MiniGame() = default;

bool MiniGame::init() {
  engine::Node::TouchHandlers touch;
  touch.swallow = true;
  touch.began = [this](const engine::Touch& t) {
    onTouchBegan(t);
    return true;  // every touch is claimed, also one that starts nothing
  };
  touch.moved = [this](const engine::Touch& t) { onTouchMoved(t); };
  touch.ended = [this](const engine::Touch& t) { onTouchEnded(t); };
  setTouchHandlers(std::move(touch));
  if (!config_.buildMessage.empty()) privateMessage(config_.buildMessage);
  setKeyReleased([this](int keyCode) { onKeyReleased(keyCode); });

  buildCompleteBoard();
  if (config_.store) {
    // The store receives a reference to busy, so it can release the scene's input flag itself when
    // a pop-up closes.
    miniStore_ = std::make_unique<MiniStore>(*this, busy, *config_.store);
    miniStore_->buildPopups();
  }
  buildDoneButton();
  // Reads the balance and the item values before buildContent(), so the scene can already ask
  // itemState() while it builds; the coin counter below also takes its first text from that
  // balance.
  if (miniStore_) miniStore_->start();

  buildContent();
  if (miniStore_) miniStore_->buildCoinCounter();
  buildParticles();
  buildEffects();

  if (config_.intro)
    run(engine::seq(engine::delay(kIntroDelay), engine::call([this] { story(); })));
  return true;
}

void MiniGame::buildCompleteBoard() {
  completeBoard = add(engine::Sprite::create(kBoardPicture), kBoardZ, "completeBoard");
  completeBoard->setPosition(kBoardStart);
  completeBoard->setVisible(false);

  completeMenu = completeBoard->add(engine::Menu::create(), kCompleteMenuZ, "completeMenu");
  completeMenu->setPosition({0, 0});
  std::array<Button**, 5> slots = {&completeHome, &completeRate, &completeReplay, &completeNext,
                                   &completeMore};
  // One index joins picture, position and member: i = 3 gives c_next.png at kCompleteButtons[3],
  // stored in completeNext. levelComplete() tells the buttons apart by these stored pointers.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const CompleteButtonArt& art = kCompleteButtonArt[i];
    Button* b = completeMenu->addButton(
        Button::create(art.normal, art.pressed, [this](Button* sender) { levelComplete(sender); }),
        0, art.name);
    b->setPosition(layout::kCompleteButtons[i]);
    *slots[i] = b;
  }
}

void MiniGame::buildDoneButton() {
  engine::Menu* doneMenu = add(engine::Menu::create(), config_.doneMenuZ, "doneMenu");
  doneMenu->setPosition({0, 0});
  doneButton =
      doneMenu->addButton(Button::create(kDoneNormal, kDonePressed,
                                         [this](Button* sender) { MenuCloseCallback(sender); }),
                          0, "doneButton");
  doneButton->setPosition(config_.donePosition);
  doneButton->setScale(config_.doneScale);
  doneButton->setVisible(false);
  doneButton->run(motions::nudge());
}

void MiniGame::buildParticles() {
  doneSparkle =
      add(engine::ParticleSystem::create(kDoneSparkleFile), config_.doneSparkleZ, "doneSparkle");
  doneSparkle->setPosition(config_.doneSparklePosition);
  // Stays idle until sparkle() moves it to a finished spot and fires it.
  doneSparkle->stop();
  finalParticle = add(engine::ParticleSystem::create(kFinalParticleFile), config_.finalParticleZ,
                      "finalParticle");
  finalParticle->setPosition(config_.finalParticlePosition);
  finalParticle->stop();
}

// The sender's pointer selects the action; a sender that is none of the five only clicks. In form
// B "DressUp" is written before the next scene is created, 1 for a replay and 0 for home or next,
// so the new scene can read it while building.
void MiniGame::levelComplete(Button* sender) {
  click();
  const bool formB = config_.form == CompleteForm::B;
  if (sender == completeHome) {
    if (formB) setDressUp(0);
    cleanup();
    leaveTo(flow::home()());
  } else if (sender == completeReplay) {
    if (formB) setDressUp(1);
    cleanup();
    leaveTo(replay());
  } else if (sender == completeNext) {
    if (formB) setDressUp(0);
    cleanup();
    leaveTo(flow::selection()());
  } else if (sender == completeRate) {
    if (formB) {
      privateMessage("rateUs");
    } else {
      MyClass::rateUs();
    }
  } else if (sender == completeMore) {
    if (formB) {
      privateMessage("moreGames");
    } else {
      MyClass::moreGames();
    }
  }
}

void MiniGame::MenuCloseCallback(Button* sender) {
  // The null test matters before the done button exists, when a null sender would equal the null
  // doneButton.
  if (!sender || sender != doneButton) return;
  click();
  doneButton->setVisible(false);
  // Tested after the hiding, so a button that was shown again still disappears on a press, yet
  // doneButtonPressed() runs only once per scene.
  if (donePressed) return;
  donePressed = true;
  doneButtonPressed();
}

void MiniGame::backMenuCallback(Button* sender) {
  (void)sender;
  click();
}

void MiniGame::onKeyReleased(int keyCode) {
  if (keyCode != engine::kKeyBack || backPressed) return;
  // Latched before any other work, so further Back releases are dropped until the delayed call
  // below clears it 1.0 s later.
  backPressed = true;
  click();
  // Form B resets "DressUp" to 0, as its home button does, and silences effects; form A goes
  // straight to the fade without cleanup().
  if (config_.form == CompleteForm::B) {
    privateMessage("showSlot1");
    setDressUp(0);
    engine::get().audio().stopAllEffects();
    cleanup();
  }
  leaveTo(flow::home()());
  // Started after the cleanup, so it runs while the fade plays this scene out.
  run(engine::seq(engine::delay(kBackLatch), engine::call([this] {
                    backPressed = false;
                    if (config_.showSlot1AfterBack) privateMessage("showSlot1");
                  })));
}

void MiniGame::showLevelComplete() {
  MyClass::levelComplete(completeBoard, finalParticle);
}

void MiniGame::sparkle(Vec2 at, int range) {
  doneSparkle->setPosition(at);
  MyClass::Sparking(doneSparkle, range);
}

void MiniGame::letGoTool(bool& held, engine::Node* tool, Vec2 home, std::function<void()> atHome,
                         double seconds) {
  if (!held) return;
  // Cleared at once, so a second call during the flight returns early. busy is left as the caller
  // set it until the tool lands, 0.3 s later by default.
  held = false;
  tool->run(
      engine::seq(engine::moveTo(seconds, home), engine::call([this, atHome = std::move(atHome)] {
                    // Cleared before atHome runs, so atHome may set busy again for a follow-up
                    // animation.
                    busy = false;
                    if (atHome) atHome();
                  })));
}

int MiniGame::itemState(int category, int item) const {
  return miniStore_ ? miniStore_->value(category, item) : 0;
}

engine::Rect MiniGame::box(const engine::Node* node) const {
  return node->boxIn(this);
}

void MiniGame::leaveTo(std::unique_ptr<engine::Scene> scene) {
  // A sub-scene leaves its paused parent beneath; replacing the whole stack releases it when
  // the fade ends, so leaving from sub-scenes again and again never piles up paused scenes.
  engine::get().director().replaceStack(std::move(scene), kLeaveFade);
}

}  // namespace frame
