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

// The two categories: category 1 dresses the steering wheel, category 2 puts a speaker in, which
// sounds its horn when it lands.
struct Category {
  const char* prefix;  // "prefix" + item + ".png"
  double flight;       // seconds from the button to the car
  Vec2 sparkle;        // where doneSparkle bursts on landing
  const char* sound;   // played on landing, or nothing
};
constexpr std::array<Category, kCategories> kCategory = {{
    {"ssc_donut_", 1.0, {520, 518}, nullptr},
    {"ssc_speaker_", 0.5, {320, 698}, "m_horn.mp3"},
}};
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
  frame::DecorRows::flyIn(decorFlyer, kDecorButtonPos[item - 1], layout::kCenter,
                          kCategory[c].flight, picture(kCategory[c].prefix, item),
                          [this, c] { placed(c); });
}

void Scene_CarCleanup::placed(int c) {
  engine::Sprite* overlay = c == 0 ? donutOverlay : speakerOverlay;
  decorFlyer->setVisible(false);
  overlay->setVisible(true);
  doneSparkle->setPosition(kCategory[c].sparkle);
  MyClass::Sparking(doneSparkle, kPlacedSparkRange);
  if (kCategory[c].sound) motions::play(kCategory[c].sound);
  Animations::changetexture(
      overlay, picture(kCategory[c].prefix, (c == 0 ? donutChoice : speakerChoice) + 1));
  (c == 0 ? donutPlaced : speakerPlaced) = true;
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
