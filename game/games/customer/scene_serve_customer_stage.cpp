// The snack counter's build: sprites in their start places, the pizza pop-up, the extra burst,
// and the intro that slides the counter and the tools in.
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/frame/hint_arrow.h"
#include "game/frame/placed.h"
#include "game/frame/placed_button.h"
#include "game/frame/script.h"
#include "game/games/customer/customer_build.h"
#include "game/games/customer/scene_serve_customer.h"
#include "game/games/customer/serve_customer_layout.h"

using namespace serve_customer;
using customer::numbered;

namespace {

// The frame's done button, menu and final burst where the frame puts them by default.
constexpr frame::MiniGameConfig kFrame{
    .buildMessage = "cacheSlot2", .intro = true, .doneSparklePosition = {500, 128}};

}  // namespace

Scene_ServeCustomer::Scene_ServeCustomer() : MiniGameScene(kFrame) {}

void Scene_ServeCustomer::buildContent() {
  buildCounter();
  buildTools();
  buildPizzaPopUp();
}

void Scene_ServeCustomer::buildCounter() {
  const Objects& o = kObjects;
  background = frame::place(this, customer::kBackground, "background");
  counterBar = frame::place(this, o.counterBar, "counterBar");
  for (std::size_t i = 0; i < dirt.size(); ++i)
    dirt[i] = frame::place(this, o.dirt[i], numbered("dirt", i));
  for (std::size_t i = 0; i < stain.size(); ++i)
    stain[i] = frame::place(this, o.stain[i], numbered("stain", i));
  for (std::size_t i = 0; i < dirtArrow.size(); ++i) {
    const Placed arrow{o.dirtArrow.picture, o.dirt[i].at + o.dirtArrow.at, o.dirtArrow.z};
    dirtArrow[i] = frame::placeHintArrow(this, arrow, {0, -20}, numbered("dirtArrow", i));
    dirtArrow[i]->setVisible(false);  // until the tools have landed
  }
  // The stains never move, so their boxes are taken once, here.
  for (std::size_t i = 0; i < stain.size(); ++i) stainBox[i] = box(stain[i]);
}

void Scene_ServeCustomer::buildTools() {
  const Objects& o = kObjects;
  dusterButton = frame::place(this, o.dusterButton, "dusterButton");
  duster = frame::placeHidden(this, o.duster, "duster");
  sprayBottle = frame::place(this, o.sprayBottle, "sprayBottle");
  sprayBottle->setScale(kSprayRestScale);
  sprayParticle = frame::placeStopped(sprayBottle, o.sprayParticle, "sprayParticle");
  pizza = frame::place(this, o.pizza, "pizza");
  saladButton = frame::place(this, o.saladButton, "saladButton");
  bread = frame::place(this, o.bread, "bread");
  bread->setScale(0.8f);
  tornSeat = frame::place(this, o.tornSeat, "tornSeat");
  saladBowl = frame::placeHidden(this, o.saladBowl, "saladBowl");
  pizzaPlate = frame::placeHidden(this, o.pizzaPlate, "pizzaPlate");
  sandwich = frame::placeHidden(this, o.sandwich, "sandwich");
}

void Scene_ServeCustomer::buildPizzaPopUp() {
  const Objects& o = kObjects;
  toppingPopUp = frame::place(this, o.toppingPopUp, "toppingPopUp");
  toppingPopUp->setScale(0);
  dough = frame::place(toppingPopUp, o.dough, "dough");
  for (std::size_t i = 0; i < toppingItem.size(); ++i)
    toppingItem[i] = frame::placeHidden(this, o.toppingItem[i], numbered("toppingItem", i));
  nextButton = frame::placeButtonMenu(
      this, o.nextButton, o.nextMenuZ,
      [this](engine::Button* sender) { MenuCloseCallback(sender); }, "nextButton", "nextMenu");
  nextButton->setVisible(false);
  nextButton->run(motions::nudge());
}

void Scene_ServeCustomer::buildEffects() {
  finalParticle2 = frame::placeStopped(this, kObjects.finalParticle2, "finalParticle2");
}

void Scene_ServeCustomer::story() {
  run(frame::beats({{1.6, [this] { intro(); }}}));
}

void Scene_ServeCustomer::intro() {
  // Each node waits, slides home, clicks and bounces; the bread lands last and opens the dusting.
  const frame::Entrance entrances[] = {{counterBar, 0.3, kHome.counterBar},
                                       {dusterButton, 0.6, kHome.dusterButton},
                                       {sprayBottle, 0.9, kHome.sprayBottle},
                                       {pizza, 1.2, kHome.pizza},
                                       {saladButton, 1.5, kHome.saladButton},
                                       {bread, 2.1, kHome.bread, [this] { introFinished(); }}};
  frame::enter(entrances);
}

void Scene_ServeCustomer::introFinished() {
  // A spot cleaned while the tools were still coming in keeps its arrow hidden.
  for (std::size_t i = 0; i < dirtArrow.size(); ++i) dirtArrow[i]->setVisible(!dirtClean[i]);
  // A duster already in the hand keeps its button still until it is let go.
  if (!dusterHeld && !dusterDone) dusterButton->run(motions::wobble());
}
