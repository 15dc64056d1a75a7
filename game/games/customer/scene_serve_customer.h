// The snack counter (level 2): rub two dirt spots off with the duster, spray two stains away,
// pick a pizza topping, then make a salad and a lunch pack in two pushed sub-games, and finish
// with the done button and the level-complete board.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/geometry.h"
#include "game/frame/mini_game.h"

class Scene_ServeCustomer : public frame::MiniGameScene<Scene_ServeCustomer> {
 public:
  static constexpr std::string_view kClassName = "Scene_ServeCustomer";
  Scene_ServeCustomer();

  // A 1.6 s pause, then the counter and the tools slide in one after another.
  void story() override;
  // The pizza pop-up's next button and doneButton.
  void MenuCloseCallback(engine::Button* sender) override;

  // --- Scene nodes (debug names are these names; arrays add 1, 2, 3). Read by tests and tools;
  // only the scene writes them.
  engine::Sprite* background = nullptr;
  engine::Sprite* counterBar = nullptr;
  std::array<engine::Sprite*, 2> dirt{};
  std::array<engine::Sprite*, 2> stain{};
  std::array<engine::Sprite*, 2> dirtArrow{};
  engine::Sprite* dusterButton = nullptr;
  engine::Sprite* duster = nullptr;  // the tool in the hand; its box is the button's hit area
  engine::Sprite* sprayBottle = nullptr;
  engine::ParticleSystem* sprayParticle = nullptr;  // child of the spray bottle
  engine::Sprite* pizza = nullptr;
  engine::Sprite* saladButton = nullptr;
  engine::Sprite* bread = nullptr;  // starts the lunch pack
  engine::Sprite* tornSeat = nullptr;
  engine::Sprite* saladBowl = nullptr;
  engine::Sprite* pizzaPlate = nullptr;
  engine::Sprite* sandwich = nullptr;
  engine::Sprite* toppingPopUp = nullptr;
  engine::Sprite* dough = nullptr;  // child of the pop-up; shows the chosen topping
  std::array<engine::Sprite*, 3> toppingItem{};
  engine::Button* nextButton = nullptr;  // closes the pizza pop-up, alone in "nextMenu"
  engine::ParticleSystem* finalParticle2 = nullptr;

  // --- Scene state.
  bool dusterHeld = false;
  bool dusterDone = false;  // both dirt spots are clean
  bool sprayHeld = false;
  bool sprayDone = false;  // both stains are sprayed
  bool pizzaOpening = false;
  bool pizzaOpen = false;  // toppings can be picked
  bool toppingsConfirmed = false;
  bool saladStarted = false, saladDone = false;
  bool lunchStarted = false, lunchDone = false;
  bool bannerShown = false;  // "showSlotBT" went out with the first touch
  std::array<int, 2> dirtOpacity{255, 255};
  int rubCount = 0;  // rub events over both spots, in steps of 2
  std::array<bool, 2> dirtClean{};
  std::array<bool, 2> sprayed{};
  int currentIndex = 0;  // spot, stain or topping last touched

  // Hit boxes in layer coordinates: refreshed at each touch, except the stains' (build time).
  engine::Rect dusterBox{}, sprayBox{}, pizzaBox{}, saladBox{}, breadBox{};
  std::array<engine::Rect, 3> itemBox{};
  std::array<engine::Rect, 2> dirtBox{};
  std::array<engine::Rect, 2> stainBox{};

 protected:
  // The build (_stage.cpp).
  void buildContent() override;
  void buildEffects() override;
  // The counter's tools and the two sub-games (_tools.cpp).
  void onTouchBegan(const engine::Touch& touch) override;
  void onTouchMoved(const engine::Touch& touch) override;
  void onTouchEnded(const engine::Touch& touch) override;
  void doneButtonPressed() override;  // the end music, then the level-complete board

 private:
  void buildCounter();
  void buildTools();
  void buildPizzaPopUp();
  void intro();
  void introFinished();
  void refreshBoxes();

  // Touch-began rules, in the order they are tried; each returns true when it fired.
  bool pickUpDuster(engine::Vec2 p);
  bool pickUpSpray(engine::Vec2 p);
  bool openPizza(engine::Vec2 p);
  bool pickTopping(engine::Vec2 p);
  bool startSalad(engine::Vec2 p);
  bool startLunch(engine::Vec2 p);

  void rub(int i);
  void dustingFinished();
  void spray(int i);
  void stainSprayed(int i);
  void closePizza();

  // The salad's or the lunch pack's step, as its tap rule reads and writes it.
  struct SubGameStep {
    engine::Sprite* button;  // tapped to start; leaves when the step is over
    const engine::Rect& box;
    bool open;  // the step before is done
    bool& started;
    bool& done;
    engine::Vec2 gone;
    engine::Sprite* made;  // what the sub-game makes, shown on the counter at once
    std::unique_ptr<engine::Scene> (*create)();
    std::function<void()> cue;  // the next phase's cue, when the step is over
  };
  // Pushes the step's sub-game in a fade; 0.7 s later the step is over.
  bool startSubGame(engine::Vec2 p, const SubGameStep& step);
};
