// The car cleanup's decoration step: two tabs open a row of six covers or speakers each; a free
// or owned item flies onto the car, a locked one is offered through the mini coin store. The
// done button sends the tabs away and brings the level-complete board.
#include <string>

#include "engine/input.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/mini_store.h"
#include "game/frame/script.h"
#include "game/games/car/scene_car_cleanup.h"

using engine::Vec2;
using namespace car;

namespace {

// Category 1 dresses the steering wheel, category 2 puts a speaker in.
constexpr const char* kDonutPrefix = "ssc_donut_";
constexpr const char* kSpeakerPrefix = "ssc_speaker_";
constexpr std::array<double, kCategories> kFlight = {1.0, 0.5};
constexpr std::array<Vec2, kCategories> kPlacedSparkle = {{{520, 518}, {320, 698}}};
constexpr const char* kHornSound = "m_horn.mp3";
constexpr int kPlacedSparkRange = 6;

std::string picture(const char* prefix, int item) {
  return prefix + std::to_string(item) + ".png";
}

}  // namespace

void Scene_CarCleanup::decorTouch(Vec2 p) {
  if (donePressed) return;  // the board is on its way; nothing more goes on the car
  if (int c = decorRows.tapTab(p, true); c >= 0) currentIndex = c;
  // currentIndex also counts spots and items of the tool steps: only a category opens a row.
  if (int item = decorRows.tapItem(p, currentIndex, [this](int c, int i) { flyIn(c, i); }))
    storeItem = item - 1;
}

void Scene_CarCleanup::flyIn(int c, int item) {
  (c == 0 ? donutChoice : speakerChoice) = item - 1;
  frame::DecorRows::flyIn(decorFlyer, kDecorButtonPos[item - 1], layout::kCenter, kFlight[c],
                          picture(c == 0 ? kDonutPrefix : kSpeakerPrefix, item), [this, c] {
                            if (c == 0) {
                              coverPlaced();
                            } else {
                              speakerPlacedStep();
                            }
                          });
}

void Scene_CarCleanup::coverPlaced() {
  decorFlyer->setVisible(false);
  donutOverlay->setVisible(true);
  doneSparkle->setPosition(kPlacedSparkle[0]);
  MyClass::Sparking(doneSparkle, kPlacedSparkRange);
  Animations::changetexture(donutOverlay, picture(kDonutPrefix, donutChoice + 1));
  donutPlaced = true;
  resetDecor();
}

void Scene_CarCleanup::speakerPlacedStep() {
  decorFlyer->setVisible(false);
  speakerOverlay->setVisible(true);
  doneSparkle->setPosition(kPlacedSparkle[1]);
  MyClass::Sparking(doneSparkle, kPlacedSparkRange);
  motions::play(kHornSound);
  Animations::changetexture(speakerOverlay, picture(kSpeakerPrefix, speakerChoice + 1));
  speakerPlaced = true;
  resetDecor();
}

void Scene_CarCleanup::resetDecor() {
  decorRows.closeRows();
  // A decoration landing after the done button was pressed must not bring the button back.
  if (donutPlaced && speakerPlaced && !donePressed) doneButton->setVisible(true);
}

void Scene_CarCleanup::doneButtonPressed() {
  decorRows.shutRows();
  // The tabs leave, then the level-complete board.
  const frame::Entrance out[] = {{decorTab[0], 0.3, {-265, 848}},
                                 {decorTab[1], 0.7, {-270, 608}, [this] { showLevelComplete(); }}};
  frame::enter(out);
}
