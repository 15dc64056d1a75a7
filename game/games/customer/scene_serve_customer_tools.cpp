// The snack counter's touch rules and scripted steps: dusting, spraying, the pizza pop-up, the
// two pushed sub-games and the done button.
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/base/music_state.h"
#include "game/bridge/private_message.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/rubbing.h"
#include "game/games/customer/scene_lunch_pack.h"
#include "game/games/customer/scene_salad.h"
#include "game/games/customer/scene_serve_customer.h"
#include "game/games/customer/serve_customer_layout.h"

using namespace serve_customer;

namespace {

// Seconds of the counter's steps, and what else they vary; each block in the order of its step.
constexpr struct Dusting {
  frame::RubRule rub{.fade = 2};  // the 113th rub cleans a spot
  double park = 1.0;              // both spots clean: the duster parks on the spray's slot
  double buttonGone = 1.0;        // then its button leaves
} kDusting{};

constexpr struct Spraying {
  Vec2 fromStain{130, -80};  // the bottle stands here, seen from the stain
  double approach = 1.0;
  const char* sound = "m_spray.mp3";
  double fadeWait = 0.2, fade = 1.2;  // the stain
  double spraying = 0.4;              // then the particle stops
  double settle = 0.5;                // then the stain counts
  double back = 1.0;                  // to the slot; after the last stain, the exit wins
  double gone = 1.0;                  // the exit after the last stain
} kSpraying{};

constexpr struct PizzaPopUp {
  double open = 1.0, close = 1.0;
  double settle = 0.1;  // each leg of the closing bump
  float closeBump = 0.1f;
} kPopUp{};

constexpr double kExitWait = 0.7;  // a tool leaves this long after its step
constexpr int kToppingSparkleRange = 6, kSpotSparkleRange = 5;

constexpr struct SubGames {
  double fade = 1.0;
  double followUp = 0.7;  // the step closes under the fade
} kSubGames{};

constexpr struct Ending {
  const char* music = "m_bg.mp3";
  double barGone = 0.3;
  double boardWait = 0.8;
} kEnding{};

// Wait, slide out to `to`, click and bounce: how a tool leaves once its step is over.
void leave(engine::Node* tool, Vec2 to) {
  tool->run(motions::slideInBounce(to, motions::Slide().after(kExitWait)));
}

}  // namespace

void Scene_ServeCustomer::refreshBoxes() {
  dusterBox = box(duster);
  sprayBox = box(sprayBottle);
  pizzaBox = box(pizza);
  saladBox = box(saladButton);
  breadBox = box(bread);
  for (std::size_t i = 0; i < toppingItem.size(); ++i) itemBox[i] = box(toppingItem[i]);
  for (std::size_t i = 0; i < dirt.size(); ++i) dirtBox[i] = box(dirt[i]);
}

// --- Touch began -------------------------------------------------------------------------------

void Scene_ServeCustomer::onTouchBegan(const engine::Touch& touch) {
  refreshBoxes();
  if (!bannerShown) {
    privateMessage("showSlotBT");
    bannerShown = true;
  }
  // Tried in this order; every rule sets busy, so at most one fires.
  using Rule = bool (Scene_ServeCustomer::*)(Vec2);
  static constexpr Rule kRules[] = {
      &Scene_ServeCustomer::pickUpDuster, &Scene_ServeCustomer::pickUpSpray,
      &Scene_ServeCustomer::openPizza,    &Scene_ServeCustomer::pickTopping,
      &Scene_ServeCustomer::startSalad,   &Scene_ServeCustomer::startLunch};
  for (Rule rule : kRules)
    if ((this->*rule)(touch.location)) break;
}

bool Scene_ServeCustomer::pickUpDuster(Vec2 p) {
  if (!dusterBox.contains(p) || busy || dusterHeld || dusterDone) return false;
  click();
  dusterHeld = busy = true;
  duster->setVisible(true);
  dusterButton->stopAllActions();
  dusterButton->setScale(1.0f);
  // Picked up while the tools are still sliding in: the button must not stay stranded off
  // screen or half-way through its bounce.
  dusterButton->setPosition(kHome.dusterButton);
  return true;
}

bool Scene_ServeCustomer::pickUpSpray(Vec2 p) {
  if (!sprayBox.contains(p) || !dusterDone || busy || sprayHeld || sprayDone) return false;
  click();
  sprayHeld = busy = true;
  sprayBottle->setVisible(true);
  sprayBottle->stopAllActions();
  sprayBottle->setScale(1.0f);
  return true;
}

bool Scene_ServeCustomer::openPizza(Vec2 p) {
  if (!pizzaBox.contains(p) || !sprayDone || pizzaOpening || busy || pizzaOpen) return false;
  click();
  pizzaOpening = busy = true;
  pizza->stopAllActions();
  pizza->setRotation(0);
  motions::play(motions::kPopUpSound);
  toppingPopUp->run(engine::seq(motions::popOpen(kPopUp.open), engine::call([this] {
                                  busy = pizzaOpening = false;
                                  pizzaOpen = true;
                                  for (engine::Sprite* item : toppingItem) item->setVisible(true);
                                })));
  return true;
}

bool Scene_ServeCustomer::pickTopping(Vec2 p) {
  for (int i = 0; i < int(toppingItem.size()); ++i) {
    if (!itemBox[i].contains(p) || !pizzaOpen || toppingsConfirmed || busy) continue;
    doneSparkle->setPosition(layout::kCenter);
    currentIndex = i;
    busy = true;
    Animations::changetexture(dough, "ssc_toping_" + std::to_string(i + 1) + ".png");
    MyClass::Sparking(doneSparkle, kToppingSparkleRange);
    // On the next frame: the pizza leaves, the next button and the plate appear.
    toppingItem[i]->run(engine::seq(engine::call([this] {
      motions::wobbleAfresh(saladButton);  // a second pick restarts the wobble, never doubles it
      busy = false;
      nextButton->setVisible(true);
      pizzaPlate->setVisible(true);
      leave(pizza, kGone.pizza);
    })));
    return true;
  }
  return false;
}

// The salad's and the lunch pack's rules, a row each: button, box, open, started, done, gone,
// made, sub-game, cue.
bool Scene_ServeCustomer::startSalad(Vec2 p) {
  return startSubGame(
      p, {saladButton, saladBox, toppingsConfirmed, saladStarted, saladDone, kGone.saladButton,
          saladBowl, &Scene_Salad::createScene, [this] { bread->run(motions::wobble()); }});
}

bool Scene_ServeCustomer::startLunch(Vec2 p) {
  return startSubGame(p,
                      {bread, breadBox, saladDone, lunchStarted, lunchDone, kGone.bread, sandwich,
                       &Scene_Lunch_pack::createScene, [this] { doneButton->setVisible(true); }});
}

bool Scene_ServeCustomer::startSubGame(Vec2 p, const SubGameStep& step) {
  if (!step.box.contains(p) || !step.open || step.started || busy || step.done) return false;
  click();
  step.started = busy = true;
  step.button->stopAllActions();
  step.button->setRotation(0);
  engine::get().director().pushScene(step.create(), kSubGames.fade);
  // Runs while the fade still shows this scene; what it starts waits, paused, for the pop.
  run(engine::seq(engine::delay(kSubGames.followUp), engine::call([this, step] {
                    busy = step.started = false;
                    step.done = true;
                    step.cue();
                    leave(step.button, step.gone);
                  })));
  step.made->setVisible(true);
  return true;
}

// --- Touch moved -------------------------------------------------------------------------------

void Scene_ServeCustomer::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  if (dusterHeld) {
    duster->setPosition(p);
    // One move over the overlap of both spots rubs both.
    for (int i = 0; i < int(dirt.size()); ++i)
      if (dirtBox[i].contains(p)) rub(i);
  }
  if (sprayHeld) {
    sprayBottle->setPosition(p);
    for (int i = 0; i < int(stain.size()); ++i) {
      if (!stainBox[i].contains(p)) continue;
      spray(i);
      break;  // one spray at a time: the bottle cannot run two sequences at once
    }
  }
}

void Scene_ServeCustomer::rub(int i) {
  currentIndex = i;
  const bool cleared = frame::rub(
      *this, rubCount, kDusting.rub,
      {dirt[i], &dirtOpacity[i], dirt[i]->position(), &dirtClean[i], dirtArrow[i], &dirtBox[i]});
  if (cleared && dirtClean[0] && dirtClean[1]) dustingFinished();
}

void Scene_ServeCustomer::dustingFinished() {
  dusterHeld = false;
  duster->run(engine::seq(engine::moveTo(kDusting.park, kHome.sprayBottle), engine::call([this] {
                            dusterDone = true;
                            duster->setVisible(false);
                            dusterButton->run(
                                engine::seq(engine::moveTo(kDusting.buttonGone, kGone.dusterButton),
                                            engine::call([this] {
                                              busy = false;
                                              sprayBottle->run(motions::wobble());
                                            })));
                          })));
}

void Scene_ServeCustomer::spray(int i) {
  currentIndex = i;
  const Vec2 at = kObjects.stain[i].at;
  const Spraying& s = kSpraying;
  doneSparkle->setPosition(at);
  sprayHeld = false;
  sprayBottle->run(engine::seq(
      engine::moveTo(s.approach, at + s.fromStain), engine::call([this, i] {
        motions::play(kSpraying.sound);
        sprayParticle->restart();
        stain[i]->run(
            engine::seq(engine::delay(kSpraying.fadeWait), engine::fadeOut(kSpraying.fade)));
      }),
      engine::delay(s.spraying), engine::call([this] { sprayParticle->stop(); }),
      engine::delay(s.settle), engine::call([this] { stainSprayed(currentIndex); }),
      // Runs together with the exit move after the last stain, which wins: the bottle leaves.
      engine::moveTo(s.back, kHome.sprayBottle), engine::setScale(kSprayRestScale)));
}

void Scene_ServeCustomer::stainSprayed(int i) {
  busy = false;
  MyClass::Sparking(doneSparkle, kSpotSparkleRange);
  sprayed[i] = true;
  if (!sprayed[0] || !sprayed[1]) return;
  sprayDone = true;
  sprayBottle->run(
      engine::seq(engine::moveTo(kSpraying.gone, kGone.sprayBottle), engine::call([this] {
                    sprayBottle->setScale(kSprayRestScale);
                    pizza->run(motions::wobble());
                  })));
}

// --- Touch ended -------------------------------------------------------------------------------

void Scene_ServeCustomer::onTouchEnded(const engine::Touch&) {
  // Rubbed opacities and the rub count stay.
  letGoTool(dusterHeld, duster, kHome.dusterButton, [this] {
    duster->setVisible(false);
    dusterButton->run(motions::wobble());
  });
  letGoTool(sprayHeld, sprayBottle, kHome.sprayBottle, [this] {
    sprayBottle->setScale(kSprayRestScale);
    sprayBottle->run(motions::wobble());
  });
}

// --- Buttons -----------------------------------------------------------------------------------

void Scene_ServeCustomer::MenuCloseCallback(engine::Button* sender) {
  if (!sender || sender != nextButton) {
    MiniGame::MenuCloseCallback(sender);  // doneButton, or nothing
    return;
  }
  closePizza();
}

void Scene_ServeCustomer::closePizza() {
  click();
  nextButton->setVisible(false);
  // The items go at once but their boxes stay: no pick while the pop-up closes.
  busy = true;
  for (engine::Sprite* item : toppingItem) item->setVisible(false);
  toppingPopUp->run(engine::seq(engine::scaleTo(kPopUp.close, 0.0f),
                                engine::scaleTo(kPopUp.settle, kPopUp.closeBump),
                                engine::scaleTo(kPopUp.settle, 0.0f), engine::call([this] {
                                  busy = false;
                                  toppingsConfirmed = true;
                                })));
}

void Scene_ServeCustomer::doneButtonPressed() {
  // The home scene's switch is respected: with music off the end stays quiet.
  if (getMusicState() == 1) engine::get().audio().playMusic(kEnding.music, false);
  finalParticle2->restart();
  counterBar->run(engine::seq(engine::moveTo(kEnding.barGone, kGone.counterBar),
                              engine::delay(kEnding.boardWait), engine::call([this] {
                                showLevelComplete();
                                finalParticle2->stop();
                              })));
}
