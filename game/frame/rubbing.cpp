#include "game/frame/rubbing.h"

#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/mini_game.h"

namespace frame {

namespace {
// What every rubbing tool shares (rubbing.h says how they play together).
struct Shared {
  int cleanAtOrBelow = 29;
  int countStep = 2;
  int soundEvery = 30;
  int clearedSparkle = 5;  // the range of the sparkle when a spot clears
};
constexpr Shared kRub;
}  // namespace

bool rub(MiniGame& scene, int& rubCount, const RubRule& rule, const RubSpot& spot) {
  if (rule.countBeforeSound) rubCount += kRub.countStep;
  int& opacity = *spot.opacity;
  opacity -= rule.fade;
  spot.sprite->setOpacity(float(opacity));
  scene.doneSparkle->setPosition(spot.sparkleAt);
  if (rubCount % kRub.soundEvery == 0) motions::play(rule.sound);
  if (!rule.countBeforeSound) rubCount += kRub.countStep;
  if (opacity > kRub.cleanAtOrBelow) return false;

  opacity = 0;
  spot.sprite->setOpacity(0);
  if (spot.clean) *spot.clean = true;
  if (spot.hint) spot.hint->setVisible(false);
  spot.sprite->setPosition(kOutOfReach);
  if (spot.hitBox) *spot.hitBox = spot.sprite->boxIn(&scene);
  MyClass::Sparking(scene.doneSparkle, kRub.clearedSparkle);
  return true;
}

}  // namespace frame
