// The room cleanup's scripted sequences once a tool has met its target: the dusters go home, the
// needle stitches the seat, the vacuum sucks up the puddle, the music player opens.
#include <string>

#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/numbered.h"
#include "game/games/room/scene_room_clean_up.h"

using engine::Vec2;
using frame::numbered;
using namespace room;

namespace {

// Dusters: home once both their spots are clean, then their buttons leave.
constexpr struct {
  double home = 1.0, buttonLeave = 1.0, duster2Leave = 1.0;
  Vec2 buttonAway{-165, 868};
  Vec2 duster2Away{-215, 768};
} kDusters{};

// Needle: four stitches (a move and a sway each), home, thread away.
constexpr struct {
  Vec2 step{0, -10};
  double stepSeconds = 0.6, swaySeconds = 0.3;  // two sways make one stitch
  float sway = 3;
  double pause = 0.8, back = 0.2;
  const char* stitchedPrefix = "src_torned_seat_stiched_";
  double threadLeave = 1.0;
  Vec2 threadAway{-215, 668};
} kNeedle{};

// Vacuum: it sucks the puddle up in six strokes and leaves; the puddle fades.
constexpr struct {
  int strokes = 6;  // the vacuum sound follows each but the last
  Vec2 stroke{-70, 0};
  double strokeSeconds = 0.3;
  const char* sound = "m_vacume_sound.mp3";
  Vec2 away{-280, 218};
  double leave = 0.3;
  double puddleWait = 0.6, puddleFade = 3.0;
} kVacuum{};

// Mobile: the phone leaves once the music player is open.
constexpr struct {
  Vec2 away{-515, -132};
  double leave = 0.7;
} kMobile{};

}  // namespace

void Scene_RoomCleanUp::dusterFinished() {
  dusterHeld = false;
  duster->run(engine::seq(engine::moveTo(kDusters.home, kToolSlot.duster), engine::call([this] {
                            dusterDone = true;
                            duster->setVisible(false);
                            dusterButton->run(engine::seq(
                                engine::moveTo(kDusters.buttonLeave, kDusters.buttonAway),
                                engine::call([this] {
                                  busy = false;
                                  for (engine::Sprite* arrow : arrowB) arrow->setVisible(true);
                                  duster2->run(motions::wobble());
                                })));
                          })));
}

void Scene_RoomCleanUp::duster2Finished() {
  duster2Held = false;
  duster2->run(
      engine::seq(engine::moveTo(kDusters.duster2Leave, kDusters.duster2Away), engine::call([this] {
                    busy = false;
                    duster2Done = true;
                    duster2->setVisible(false);
                    thread->run(motions::wobble());
                  })));
}

void Scene_RoomCleanUp::stitching() {
  auto stitchAt = [this](int n) { return engine::call([this, n] { stitch(n); }); };
  auto step = [] { return engine::moveBy(kNeedle.stepSeconds, kNeedle.step); };
  auto sway = [] {
    return engine::seq(engine::rotateTo(kNeedle.swaySeconds, kNeedle.sway),
                       engine::rotateTo(kNeedle.swaySeconds, -kNeedle.sway));
  };
  // Both carry the four stitches, so each stitch runs twice, at the same moment.
  needle->run(
      engine::together(engine::seq(step(), stitchAt(1), step(), stitchAt(2), step(), stitchAt(3),
                                   step(), stitchAt(4), engine::delay(kNeedle.pause),
                                   engine::moveTo(kNeedle.back, kToolSlot.needle),
                                   engine::call([this] { stitchingDone(); })),
                       engine::seq(sway(), stitchAt(1), sway(), stitchAt(2), sway(), stitchAt(3),
                                   sway(), stitchAt(4))));
}

void Scene_RoomCleanUp::stitch(int n) {
  Animations::changetexture(tornSeat, numbered(kNeedle.stitchedPrefix, n));
  click();
}

void Scene_RoomCleanUp::stitchingDone() {
  needle->setVisible(false);
  MyClass::Sparking(doneSparkle, kBigSparkle);
  needleHeld = false;
  thread->run(
      engine::seq(engine::moveTo(kNeedle.threadLeave, kNeedle.threadAway), engine::call([this] {
                    busy = false;
                    stitchDone = true;
                  })));
}

void Scene_RoomCleanUp::vacuumReady() {
  busy = vacuumButtonBusy = false;
  vacuumButtonDone = true;
  motions::play(kBtnSound);
  vacuum->run(motions::wobble());
}

void Scene_RoomCleanUp::vacuuming() {
  puddle->run(engine::seq(engine::delay(kVacuum.puddleWait), engine::fadeOut(kVacuum.puddleFade),
                          engine::call([] { engine::get().audio().stopAllEffects(); })));
  std::vector<engine::ActionPtr> strokes;
  for (int n = 1; n <= kVacuum.strokes; ++n) {
    strokes.push_back(motions::bounce(kVacuum.stroke, kVacuum.strokeSeconds));
    if (n < kVacuum.strokes) strokes.push_back(motions::sound(kVacuum.sound));
  }
  strokes.push_back(engine::moveTo(kVacuum.leave, kVacuum.away));
  strokes.push_back(engine::call([this] { vacuumDoneStep(); }));
  vacuum->run(engine::seq(std::move(strokes)));
}

void Scene_RoomCleanUp::vacuumDoneStep() {
  vacuumBusy = false;
  vacuumDone = true;
  busy = false;
  doneSparkle->setPosition(kPuddleAt);
  MyClass::Sparking(doneSparkle, kBigSparkle);
  mobile->run(motions::wobble());
}

void Scene_RoomCleanUp::popupOpen() {
  busy = mobileBusy = false;
  mobileDone = true;
  MyClass::ScaleTo(playButton);
  playButton->setEnabled(true);
  mobile->run(engine::moveTo(kMobile.leave, kMobile.away));
}
