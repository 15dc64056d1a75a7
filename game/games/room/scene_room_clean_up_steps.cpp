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
constexpr double kDusterHome = 1.0, kDusterButtonLeave = 1.0, kDuster2Leave = 1.0;
constexpr Vec2 kDusterButtonAway{-165, 868};
constexpr Vec2 kDuster2Away{-215, 768};

// Needle: four stitches (a move and a sway each), home, thread away.
constexpr Vec2 kStitchStep{0, -10};
constexpr double kStitchSeconds = 0.6, kSwaySeconds = 0.3;  // two sways make one stitch
constexpr float kSway = 3;
constexpr double kStitchPause = 0.8, kNeedleBack = 0.2;
constexpr const char* kStitchedPrefix = "src_torned_seat_stiched_";
constexpr double kThreadLeave = 1.0;
constexpr Vec2 kThreadAway{-215, 668};

// Vacuum: it sucks the puddle up in six strokes and leaves.
constexpr int kStrokes = 6;  // the vacuum sound follows each but the last
constexpr Vec2 kStroke{-70, 0};
constexpr double kStrokeSeconds = 0.3;
constexpr const char* kVacuumSound = "m_vacume_sound.mp3";
constexpr Vec2 kVacuumAway{-280, 218};
constexpr double kVacuumLeave = 0.3;
constexpr double kPuddleWait = 0.6, kPuddleFade = 3.0;

// Mobile: the phone leaves once the music player is open.
constexpr Vec2 kMobileAway{-515, -132};
constexpr double kMobileLeave = 0.7;

}  // namespace

void Scene_RoomCleanUp::dusterFinished() {
  dusterHeld = false;
  duster->run(engine::seq(engine::moveTo(kDusterHome, kToolSlot.duster), engine::call([this] {
                            dusterDone = true;
                            duster->setVisible(false);
                            dusterButton->run(
                                engine::seq(engine::moveTo(kDusterButtonLeave, kDusterButtonAway),
                                            engine::call([this] {
                                              busy = false;
                                              for (engine::Sprite* arrow : arrowB)
                                                arrow->setVisible(true);
                                              duster2->run(motions::wobble());
                                            })));
                          })));
}

void Scene_RoomCleanUp::duster2Finished() {
  duster2Held = false;
  duster2->run(engine::seq(engine::moveTo(kDuster2Leave, kDuster2Away), engine::call([this] {
                             busy = false;
                             duster2Done = true;
                             duster2->setVisible(false);
                             thread->run(motions::wobble());
                           })));
}

void Scene_RoomCleanUp::stitching() {
  auto stitchAt = [this](int n) { return engine::call([this, n] { stitch(n); }); };
  auto step = [] { return engine::moveBy(kStitchSeconds, kStitchStep); };
  auto sway = [] {
    return engine::seq(engine::rotateTo(kSwaySeconds, kSway),
                       engine::rotateTo(kSwaySeconds, -kSway));
  };
  // Both carry the four stitches, so each stitch runs twice, at the same moment.
  needle->run(
      engine::together(engine::seq(step(), stitchAt(1), step(), stitchAt(2), step(), stitchAt(3),
                                   step(), stitchAt(4), engine::delay(kStitchPause),
                                   engine::moveTo(kNeedleBack, kToolSlot.needle),
                                   engine::call([this] { stitchingDone(); })),
                       engine::seq(sway(), stitchAt(1), sway(), stitchAt(2), sway(), stitchAt(3),
                                   sway(), stitchAt(4))));
}

void Scene_RoomCleanUp::stitch(int n) {
  Animations::changetexture(tornSeat, numbered(kStitchedPrefix, n));
  click();
}

void Scene_RoomCleanUp::stitchingDone() {
  needle->setVisible(false);
  MyClass::Sparking(doneSparkle, kBigSparkle);
  needleHeld = false;
  thread->run(engine::seq(engine::moveTo(kThreadLeave, kThreadAway), engine::call([this] {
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
  puddle->run(engine::seq(engine::delay(kPuddleWait), engine::fadeOut(kPuddleFade),
                          engine::call([] { engine::get().audio().stopAllEffects(); })));
  std::vector<engine::ActionPtr> strokes;
  for (int n = 1; n <= kStrokes; ++n) {
    strokes.push_back(motions::bounce(kStroke, kStrokeSeconds));
    if (n < kStrokes) strokes.push_back(motions::sound(kVacuumSound));
  }
  strokes.push_back(engine::moveTo(kVacuumLeave, kVacuumAway));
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
  mobile->run(engine::moveTo(kMobileLeave, kMobileAway));
}
