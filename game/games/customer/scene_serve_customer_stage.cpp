// The snack counter's build: sprites in their start places, the pizza pop-up, the extra burst,
// and the intro that slides the counter and the tools in.
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/motions.h"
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
                                       .finalParticlePosition = {320, 548},
                                       .finalParticleZ = 5};

engine::Sprite* place(engine::Node* parent, const Placed& p) {
  engine::Sprite* s = parent->add(engine::Sprite::create(p.picture), p.z, p.name);
  s->setPosition(p.at);
  return s;
}

}  // namespace

Scene_ServeCustomer::Scene_ServeCustomer() : MiniGameScene(kFrame) {}

void Scene_ServeCustomer::buildContent() {
  buildCounter();
  buildTools();
  buildPizzaPopUp();
}

void Scene_ServeCustomer::buildCounter() {
  background = place(this, kBackground);
  counterBar = place(this, kCounterBar);
  for (std::size_t i = 0; i < dirt.size(); ++i) dirt[i] = place(this, kDirt[i]);
  for (std::size_t i = 0; i < stain.size(); ++i) stain[i] = place(this, kStain[i]);
  for (std::size_t i = 0; i < dirtArrow.size(); ++i) {
    dirtArrow[i] = place(this, {i == 0 ? "dirtArrow1" : "dirtArrow2", kArrowPicture,
                                kDirt[i].at + kArrowAbove, kArrowZ});
    dirtArrow[i]->setVisible(false);
    dirtArrow[i]->setScale(kArrowScale);
    dirtArrow[i]->setRotation(kArrowRotation);
    dirtArrow[i]->run(motions::bob(kArrowBob, kArrowBobSeconds));
  }
  // The stains never move, so their boxes are taken once, here.
  for (std::size_t i = 0; i < stain.size(); ++i) stainBox[i] = box(stain[i]);
}

void Scene_ServeCustomer::buildTools() {
  dusterButton = place(this, kDusterButton);
  duster = place(this, kDuster);
  duster->setVisible(false);
  sprayBottle = place(this, kSprayBottle);
  sprayBottle->setScale(kSprayRestScale);
  sprayParticle = sprayBottle->add(engine::ParticleSystem::create(kSprayParticleFile),
                                   kSprayParticleZ, "sprayParticle");
  sprayParticle->setPosition(kSprayNozzle);
  sprayParticle->stop();
  pizza = place(this, kPizza);
  saladButton = place(this, kSaladButton);
  bread = place(this, kBread);
  bread->setScale(kBreadScale);
  tornSeat = place(this, kTornSeat);
  saladBowl = place(this, kSaladBowl);
  saladBowl->setVisible(false);
  pizzaPlate = place(this, kPizzaPlate);
  pizzaPlate->setVisible(false);
  sandwich = place(this, kSandwich);
  sandwich->setVisible(false);
}

void Scene_ServeCustomer::buildPizzaPopUp() {
  toppingPopUp = place(this, kToppingPopUp);
  toppingPopUp->setScale(0);
  dough = place(toppingPopUp, kDough);
  for (std::size_t i = 0; i < toppingItem.size(); ++i) {
    toppingItem[i] = place(this, kToppingItem[i]);
    toppingItem[i]->setVisible(false);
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
  run(engine::seq(engine::delay(kStoryPause), engine::call([this] { intro(); })));
}

void Scene_ServeCustomer::intro() {
  struct Entrance {
    engine::Sprite* node;
    double wait;
    Vec2 home;
  };
  const Entrance entrances[] = {{counterBar, kCounterBarWait, kCounterBarHome},
                                {dusterButton, kDusterButtonWait, kDusterButtonHome},
                                {sprayBottle, kSprayWait, kSprayHome},
                                {pizza, kPizzaWait, kPizzaHome},
                                {saladButton, kSaladButtonWait, kSaladButtonHome}};
  for (const Entrance& e : entrances)
    e.node->run(motions::slideInBounce(
        e.home, motions::Slide().after(e.wait).taking(kSlideSeconds).withSound(kSlideSound)));
  // The bread lands last and opens the dusting.
  bread->run(motions::slideInBounce(
      kBreadHome,
      motions::Slide().after(kBreadWait).taking(kSlideSeconds).withSound(kSlideSound).then([this] {
        // A spot cleaned while the tools were still coming in keeps its arrow hidden.
        for (std::size_t i = 0; i < dirtArrow.size(); ++i) dirtArrow[i]->setVisible(!dirtClean[i]);
        // A duster already in the hand keeps its button still until it is let go.
        if (!dusterHeld && !dusterDone) dusterButton->run(motions::wobble());
      })));
}
