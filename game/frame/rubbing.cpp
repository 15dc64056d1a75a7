#include "game/frame/rubbing.h"

#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/mini_game.h"

namespace frame {

namespace {
constexpr int kCleanAtOrBelow = 29;
constexpr int kCountStep = 2;
constexpr int kSoundEvery = 30;
constexpr int kClearedSparkle = 5;
}  // namespace

bool rub(MiniGame& scene, int& rubCount, const RubRule& rule, const RubSpot& spot) {
  if (rule.countBeforeSound) rubCount += kCountStep;
  int& opacity = *spot.opacity;
  opacity -= rule.fade;
  spot.sprite->setOpacity(float(opacity));
  scene.doneSparkle->setPosition(spot.sparkleAt);
  if (rubCount % kSoundEvery == 0) motions::play(rule.sound);
  if (!rule.countBeforeSound) rubCount += kCountStep;
  if (opacity > kCleanAtOrBelow) return false;

  opacity = 0;
  spot.sprite->setOpacity(0);
  if (spot.clean) *spot.clean = true;
  if (spot.hint) spot.hint->setVisible(false);
  spot.sprite->setPosition(kOutOfReach);
  if (spot.hitBox) *spot.hitBox = spot.sprite->boxIn(&scene);
  MyClass::Sparking(scene.doneSparkle, kClearedSparkle);
  return true;
}

}  // namespace frame
