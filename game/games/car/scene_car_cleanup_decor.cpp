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

// The finish: the tabs leave, then the level-complete board.
constexpr std::array<double, kCategories> kTabOutWait = {0.3, 0.7};
constexpr std::array<Vec2, kCategories> kTabOut = {{{-265, 848}, {-270, 608}}};
constexpr double kSlideSeconds = 0.4;

std::string picture(const char* prefix, int item) {
  return prefix + std::to_string(item) + ".png";
}

}  // namespace

void Scene_CarCleanup::decorTouch(Vec2 p) {
  if (donePressed) return;  // the board is on its way; nothing more goes on the car
  for (int k = 0; k < kCategories; ++k) {
    if (!box(decorTab[k]).contains(p) || tabOpened[k] || busy || !decorTab[k]->visible()) continue;
    busy = true;
    click();
    currentIndex = k;
    // The row opens on the next frame, so this touch cannot also pick an item.
    run(engine::seq(engine::delay(0), engine::call([this] { openCategory(); })));
    tabOpened[k] = true;
    hideRows();
    busy = false;
  }

  // currentIndex also counts spots and items of the tool steps: only a category opens a row.
  const int c = currentIndex;
  if (c < 0 || c >= kCategories || !tabOpened[c]) return;
  for (int i = 1; i <= kDecorItems; ++i) {
    if (!box(decorButton[c][i - 1]).contains(p) || busy || !decorEnabled) continue;
    click();
    storeItem = i - 1;
    busy = true;
    if (miniStore()->owned(c + 1, i)) {
      flyIn(c, i);
    } else if (!miniStore()->offer(c + 1, i)) {
      busy = false;  // nothing opened that could clear it
    }
  }
}

void Scene_CarCleanup::hideRows() {
  for (int c = 0; c < kCategories; ++c) {
    decorTab[c]->setVisible(false);
    tabOpened[c] = false;
    for (engine::Sprite* b : decorButton[c]) b->setVisible(false);
  }
  miniStore()->hideBadges();
}

void Scene_CarCleanup::openCategory() {
  const int c = currentIndex;
  if (c < 0 || c >= kCategories || donePressed) return;
  decorEnabled = true;
  busy = false;
  tabOpened[c] = true;
  for (engine::Sprite* tab : decorTab) tab->setVisible(false);
  for (engine::Sprite* b : decorButton[c]) b->setVisible(true);
  miniStore()->showBadges(c + 1);
}

void Scene_CarCleanup::flyIn(int c, int item) {
  decorFlyer->setPosition(kDecorButtonPos[item - 1]);
  decorFlyer->setScale(0);
  decorFlyer->setVisible(true);
  if (c == 0) {
    donutChoice = item - 1;
    Animations::changetexture(decorFlyer, picture(kDonutPrefix, item));
  } else {
    speakerChoice = item - 1;
    Animations::changetexture(decorFlyer, picture(kSpeakerPrefix, item));
  }
  decorFlyer->run(engine::together(
      engine::seq(engine::moveTo(kFlight[c], layout::kCenter), engine::call([this, c] {
                    if (c == 0) {
                      coverPlaced();
                    } else {
                      speakerPlacedStep();
                    }
                  })),
      engine::scaleTo(kFlight[c], 1.0f)));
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
  decorEnabled = false;
  busy = false;
  for (int c = 0; c < kCategories; ++c) {
    decorTab[c]->setVisible(true);
    tabOpened[c] = false;
    for (engine::Sprite* b : decorButton[c]) b->setVisible(false);
  }
  miniStore()->hideBadges();
  // A decoration landing after the done button was pressed must not bring the button back.
  if (donutPlaced && speakerPlaced && !donePressed) doneButton->setVisible(true);
}

void Scene_CarCleanup::doneButtonPressed() {
  for (int c = 0; c < kCategories; ++c) {
    tabOpened[c] = false;
    for (engine::Sprite* b : decorButton[c]) b->setVisible(false);
  }
  miniStore()->hideBadges();
  for (int c = 0; c < kCategories; ++c) {
    std::function<void()> last;
    if (c == kCategories - 1) last = [this] { showLevelComplete(); };
    decorTab[c]->run(motions::slideInBounce(kTabOutWait[c], kTabOut[c], kSlideSeconds, "m_btn.mp3",
                                            std::move(last)));
  }
}
