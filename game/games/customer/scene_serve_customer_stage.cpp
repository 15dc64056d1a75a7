// The snack counter's build: sprites in their start places, the pizza pop-up, the extra burst,
// and the intro that slides the counter and the tools in.
#include <string>

#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/frame/placed.h"
#include "game/frame/script.h"
#include "game/games/customer/scene_serve_customer.h"
#include "game/games/customer/serve_customer_layout.h"

using namespace serve_customer;

namespace {

constexpr frame::MiniGameConfig kFrame{.buildMessage = "cacheSlot2",
                                       .donePosition = {540, 128},
                                       .doneMenuZ = 25,
                                       .intro = true,
                                       .doneSparklePosition = {500, 128},
                                       .doneSparkleZ = 50,
                                       .finalParticlePosition = layout::kCenter,
                                       .finalParticleZ = 5};

std::string numbered(const char* name, std::size_t i) {
  return name + std::to_string(i + 1);
}

}  // namespace

Scene_ServeCustomer::Scene_ServeCustomer() : MiniGameScene(kFrame) {}

void Scene_ServeCustomer::buildContent() {
  buildCounter();
  buildTools();
  buildPizzaPopUp();
}

void Scene_ServeCustomer::buildCounter() {
  background = frame::place(this, kBackground, "background");
  counterBar = frame::place(this, kCounterBar, "counterBar");
  for (std::size_t i = 0; i < dirt.size(); ++i)
    dirt[i] = frame::place(this, kDirt[i], numbered("dirt", i));
  for (std::size_t i = 0; i < stain.size(); ++i)
    stain[i] = frame::place(this, kStain[i], numbered("stain", i));
  for (std::size_t i = 0; i < dirtArrow.size(); ++i) {
    dirtArrow[i] = frame::placeHidden(this, {kArrowPicture, kDirt[i].at + kArrowAbove, kArrowZ},
                                      numbered("dirtArrow", i));
    dirtArrow[i]->setScale(kArrowScale);
    dirtArrow[i]->setRotation(kArrowRotation);
    dirtArrow[i]->run(motions::bob(kArrowBob, kArrowBobSeconds));
  }
  // The stains never move, so their boxes are taken once, here.
  for (std::size_t i = 0; i < stain.size(); ++i) stainBox[i] = box(stain[i]);
}

void Scene_ServeCustomer::buildTools() {
  dusterButton = frame::place(this, kDusterButton, "dusterButton");
  duster = frame::placeHidden(this, kDuster, "duster");
  sprayBottle = frame::place(this, kSprayBottle, "sprayBottle");
  sprayBottle->setScale(kSprayRestScale);
  sprayParticle = sprayBottle->add(engine::ParticleSystem::create(kSprayParticleFile),
                                   kSprayParticleZ, "sprayParticle");
  sprayParticle->setPosition(kSprayNozzle);
  sprayParticle->stop();
  pizza = frame::place(this, kPizza, "pizza");
  saladButton = frame::place(this, kSaladButton, "saladButton");
  bread = frame::place(this, kBread, "bread");
  bread->setScale(kBreadScale);
  tornSeat = frame::place(this, kTornSeat, "tornSeat");
  saladBowl = frame::placeHidden(this, kSaladBowl, "saladBowl");
  pizzaPlate = frame::placeHidden(this, kPizzaPlate, "pizzaPlate");
  sandwich = frame::placeHidden(this, kSandwich, "sandwich");
}

void Scene_ServeCustomer::buildPizzaPopUp() {
  toppingPopUp = frame::place(this, kToppingPopUp, "toppingPopUp");
  toppingPopUp->setScale(0);
  dough = frame::place(toppingPopUp, kDough, "dough");
  for (std::size_t i = 0; i < toppingItem.size(); ++i) {
    toppingItem[i] = frame::placeHidden(this, kToppingItem[i], numbered("toppingItem", i));
  }
  nextMenu = add(engine::Menu::create(), kNextMenuZ, "nextMenu");
  nextMenu->setPosition({0, 0});
  nextButton = nextMenu->addButton(
      engine::Button::create(kNextNormal, kNextPressed,
                             [this](engine::Button* sender) { MenuCloseCallback(sender); }),
      0, "nextButton");
  nextButton->setPosition(kNextAt);
  nextButton->setVisible(false);
  nextButton->run(motions::nudge());
}

void Scene_ServeCustomer::buildEffects() {
  finalParticle2 =
      add(engine::ParticleSystem::create(kFinalParticleFile), kFinalParticle2Z, "finalParticle2");
  finalParticle2->setPosition(kFinalParticle2At);
  finalParticle2->stop();
}

void Scene_ServeCustomer::story() {
  run(frame::beats({{1.6, [this] { intro(); }}}));
}

void Scene_ServeCustomer::intro() {
  // Each node waits, slides home, clicks and bounces; the bread lands last and opens the dusting.
  const frame::Entrance entrances[] = {
      {counterBar, 0.3, layout::kCenter},   {dusterButton, 0.6, kDusterButtonHome},
      {sprayBottle, 0.9, kSprayHome},       {pizza, 1.2, kPizzaHome},
      {saladButton, 1.5, kSaladButtonHome}, {bread, 2.1, kBreadHome, [this] { introFinished(); }}};
  frame::enter(entrances);
}

void Scene_ServeCustomer::introFinished() {
  // A spot cleaned while the tools were still coming in keeps its arrow hidden.
  for (std::size_t i = 0; i < dirtArrow.size(); ++i) dirtArrow[i]->setVisible(!dirtClean[i]);
  // A duster already in the hand keeps its button still until it is let go.
  if (!dusterHeld && !dusterDone) dusterButton->run(motions::wobble());
}
