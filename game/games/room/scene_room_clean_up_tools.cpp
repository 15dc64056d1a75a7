// The room cleanup's tools: the touch rules in phase order, the dragging and rubbing, and the way
// home of a tool let go early (the sequences a finished tool starts are in _steps.cpp).
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/bridge/private_message.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/numbered.h"
#include "game/frame/rubbing.h"
#include "game/games/room/scene_room_clean_up.h"

using engine::Vec2;
using frame::numbered;
using namespace room;

namespace {

constexpr std::string_view kFirstTouchMessage = "showSlotBT";

constexpr int kSmallSparkle = 5;  // sparkle range: a spot or a piece done

// Seat belts.
constexpr const char* kSeatbeltSound = "m_seatbelt.mp3";
constexpr const char* kBeltClosePrefix = "src_belt_close_";

// Basket and dustbins.
constexpr double kBasketWait = 0.7, kBasketLeave = 0.3;
constexpr Vec2 kBasketAway{-265, 968};

// Rubbish: the piece hangs above the finger, then drops over and into the bin; the bins leave.
constexpr Vec2 kTrashHold{0, 20};
constexpr double kDropWait = 0.1, kDropOver = 0.3, kDropIn = 0.3;
constexpr Vec2 kOverBin{500, 268};
constexpr float kDropTurn = 360;
constexpr const char* kTrashSound = "m_trash.mp3";
constexpr double kBinsWait = 1.0, kBinsLeave = 0.3;
constexpr Vec2 kBinsAway{1120, 348};
// The duster button's hint once the bins have gone: a bob and a sway.
constexpr Vec2 kHintBob{0, 10};
constexpr double kHintSeconds = 0.3;
constexpr float kHintSway = 3;

// Dusters: the first one is drawn below the finger and rubs further below it.
constexpr Vec2 kDusterDrawn{0, -150};
constexpr Vec2 kDusterRubs{0, -350};
// Both dusters take 2 off a spot per rub: 255 - 2 * 113 = 29, so the 113th rub cleans it.
constexpr frame::RubRule kDusterRub{.fade = 2};
constexpr float kDuster2SlotScale = 0.7f;

// Needle: onto the seat with a little jab (the stitches are in _steps.cpp).
constexpr Vec2 kStitchSparkle{500, 548};
constexpr Vec2 kNeedleOnSeat{575, 633};
constexpr double kNeedleToSeat = 0.2, kJabSeconds = 0.1;
constexpr Vec2 kJab{-30, 50};

// Vacuum: the button leaves and the vacuum goes to the puddle.
constexpr double kVacuumButtonWait = 0.7, kVacuumButtonLeave = 0.3;
constexpr Vec2 kVacuumButtonAway{-265, 568};
constexpr Vec2 kVacuumAtPuddle{270, 218};
constexpr double kVacuumToPuddle = 0.3;

// Mobile: the music player grows in.
constexpr double kPopupGrow = 1.0;

}  // namespace

void Scene_RoomCleanUp::refreshBoxes() {
  for (int k = 0; k < kDirtSpots; ++k) dirtARect[k] = box(dirtA[k]);
  seatRect = box(tornSeat);
}

// --- Touch began: every rule in phase order; the one that fires sets busy for the others.

void Scene_RoomCleanUp::onTouchBegan(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  refreshBoxes();
  if (!bannerShown) {
    bannerShown = true;
    privateMessage(kFirstTouchMessage);
  }
  for (int k = 0; k < kBelts; ++k) tapBelt(k, p);
  tapBasket(p);
  for (int k = 0; k < kTrashPieces; ++k) pickTrash(k, p);
  pickDuster(p);
  pickDuster2(p);
  pickNeedle(p);
  tapVacuumButton(p);
  tapVacuum(p);
  tapMobile(p);
}

void Scene_RoomCleanUp::tapBelt(int k, Vec2 p) {
  if (beltClosed[k] || !beltRect[k].contains(p) || beltBusy || busy || beltsDone) return;
  motions::play(kSeatbeltSound);
  currentIndex = k;
  beltBusy = busy = true;
  doneSparkle->setPosition(kBeltPos[k]);
  beltArrows[k]->setVisible(false);
  Animations::changetexture(belts[k], numbered(kBeltClosePrefix, k + 1));
  belts[k]->run(engine::call([this] { beltClosedStep(); }));  // on the next frame
}

void Scene_RoomCleanUp::beltClosedStep() {
  beltBusy = busy = false;
  beltClosed[currentIndex] = true;
  if (beltClosed[0] && beltClosed[1]) {
    beltsDone = true;
    story();
  }
}

// The tapped and picked rules' common start: the node stops (a slide-in still under way too) and
// stands upright.
bool Scene_RoomCleanUp::stopUpright(Vec2 p, engine::Sprite* node, bool& nodeBusy, bool done,
                                    bool ready) {
  if (!box(node).contains(p) || nodeBusy || busy || done || !ready) return false;
  click();
  nodeBusy = busy = true;
  node->stopAllActions();
  node->setRotation(0);
  return true;
}

// The dragged tools' common start: the tool shows at full size and `hint` stops hinting.
bool Scene_RoomCleanUp::takeIntoHand(Vec2 p, engine::Sprite* tool, bool& held, bool done,
                                     bool ready, engine::Sprite* hint) {
  if (!box(tool).contains(p) || busy || held || done || !ready) return false;
  click();
  held = busy = true;
  tool->setVisible(true);
  tool->setScale(1);
  hint->stopAllActions();
  return true;
}

void Scene_RoomCleanUp::tapBasket(Vec2 p) {
  if (!stopUpright(p, basket, basketBusy, basketDone, true)) return;
  dustbinFront->setVisible(true);
  dustbinBack->setVisible(true);
  MyClass::Sparking(doneSparkle, kBigSparkle);
  basket->run(engine::seq(engine::delay(kBasketWait), engine::moveTo(kBasketLeave, kBasketAway),
                          engine::call([this] { basketGone(); })));
}

void Scene_RoomCleanUp::basketGone() {
  busy = basketBusy = false;
  basketDone = true;
  motions::play(kBtnSound);
  for (engine::Sprite* piece : trash) motions::wobbleAndBob(piece);
}

void Scene_RoomCleanUp::pickTrash(int k, Vec2 p) {
  if (!trashBinned[k] && stopUpright(p, trash[k], trashHeld, trashDone, basketDone))
    currentIndex = k;
}

void Scene_RoomCleanUp::dropIn() {
  engine::Sprite* piece = trash[currentIndex];
  piece->run(engine::together(
      engine::seq(engine::moveTo(kDropIn, kDustbinPos), engine::call([this] { binned(); })),
      engine::rotateBy(kDropIn, kDropTurn)));
  motions::play(kTrashSound);
}

void Scene_RoomCleanUp::binned() {
  busy = false;
  trashBinned[currentIndex] = true;
  trash[currentIndex]->setVisible(false);
  MyClass::Sparking(doneSparkle, kSmallSparkle);
  for (bool in : trashBinned)
    if (!in) return;
  for (engine::Sprite* bin : {dustbinFront, dustbinBack})
    bin->run(engine::seq(engine::delay(kBinsWait), engine::moveTo(kBinsLeave, kBinsAway),
                         engine::call([this] { binsGone(); })));
}

void Scene_RoomCleanUp::binsGone() {  // once for each half of the bin
  busy = false;
  trashDone = true;
  if (dusterHintShown) return;
  dusterHintShown = true;
  dusterButton->run(motions::bob(kHintBob, kHintSeconds));
  dusterButton->run(motions::wobble(kHintSway, kHintSeconds));
  for (engine::Sprite* arrow : arrowA) arrow->setVisible(true);
}

void Scene_RoomCleanUp::pickDuster(Vec2 p) {
  // The duster waits hidden over its button; its own box is the target, the button stops.
  takeIntoHand(p, duster, dusterHeld, dusterDone, trashDone, dusterButton);
}

void Scene_RoomCleanUp::pickDuster2(Vec2 p) {
  takeIntoHand(p, duster2, duster2Held, duster2Done, dusterDone, duster2);
}

void Scene_RoomCleanUp::pickNeedle(Vec2 p) {
  if (takeIntoHand(p, needle, needleHeld, stitchDone, duster2Done, needle))
    seatArrow->setVisible(true);
}

void Scene_RoomCleanUp::tapVacuumButton(Vec2 p) {
  if (!stopUpright(p, vacuumButton, vacuumButtonBusy, vacuumButtonDone, stitchDone)) return;
  vacuum->setVisible(true);
  MyClass::Sparking(doneSparkle, kBigSparkle);
  vacuumButton->run(engine::seq(engine::delay(kVacuumButtonWait),
                                engine::moveTo(kVacuumButtonLeave, kVacuumButtonAway),
                                engine::call([this] { vacuumReady(); })));
}

void Scene_RoomCleanUp::tapVacuum(Vec2 p) {
  if (!stopUpright(p, vacuum, vacuumBusy, vacuumDone, vacuumButtonDone)) return;
  vacuum->run(engine::seq(engine::moveTo(kVacuumToPuddle, kVacuumAtPuddle),
                          engine::call([this] { vacuuming(); })));
}

void Scene_RoomCleanUp::tapMobile(Vec2 p) {
  if (!stopUpright(p, mobile, mobileBusy, mobileDone, vacuumDone)) return;
  motions::play(motions::kPopUpSound);
  popup->run(engine::seq(motions::popOpen(kPopupGrow), engine::call([this] { popupOpen(); })));
}

// --- Touch moved: the tool in hand follows the finger and meets its target.

void Scene_RoomCleanUp::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  if (dusterHeld) {
    duster->setPosition(p + kDusterDrawn);
    for (int k = 0; k < kDirtSpots; ++k)
      if (dusterHeld && dirtARect[k].contains(p + kDusterRubs) && rub(spotsA(), k))
        dusterFinished();
  }
  if (duster2Held) {
    duster2->setPosition(p);
    for (int k = 0; k < kDirtSpots; ++k)
      if (duster2Held && dirtBRect[k].contains(p) && rub(spotsB(), k)) duster2Finished();
  }
  if (needleHeld) {
    needle->setPosition(p);
    if (seatRect.contains(p)) {
      needleHeld = false;
      seatArrow->setVisible(false);
      doneSparkle->setPosition(kStitchSparkle);
      needle->run(engine::seq(engine::moveTo(kNeedleToSeat, kNeedleOnSeat),
                              motions::bounce(kJab, kJabSeconds),
                              engine::call([this] { stitching(); })));
    }
  }
  if (trashHeld) {
    engine::Sprite* piece = trash[currentIndex];
    piece->setPosition(p + kTrashHold);
    if (dropRect.contains(p)) {
      trashHeld = false;
      doneSparkle->setPosition(kDustbinPos);
      piece->run(engine::seq(engine::delay(kDropWait), engine::moveTo(kDropOver, kOverBin),
                             engine::call([this] { dropIn(); })));
    }
  }
}

bool Scene_RoomCleanUp::rub(Spots spots, int k) {
  currentIndex = k;
  frame::rub(*this, rubCount, kDusterRub,
             {spots.sprite[k], &spots.opacity[k], spots.pos[k], &spots.cleaned[k], spots.arrow[k],
              &spots.rect[k]});
  return spots.cleaned[0] && spots.cleaned[1];
}

// --- Touch ended: a tool still in hand goes home; busy clears when it is back.

void Scene_RoomCleanUp::onTouchEnded(const engine::Touch& touch) {
  (void)touch;
  if (trashHeld) {  // currentIndex names a rubbish piece only while one is held
    engine::Sprite* piece = trash[currentIndex];
    letGoTool(trashHeld, piece, kTrashHome[currentIndex],
              [piece] { motions::wobbleAndBob(piece); });
  }
  letGoTool(dusterHeld, duster, kToolSlot.duster, [this] {
    duster->setVisible(false);
    // Its hint was stopped part-way through a bob; it bobs again from its slot, so pick-ups
    // never walk it off the bar.
    dusterButton->setPosition(kToolSlot.duster);
    motions::wobbleAndBob(dusterButton);
  });
  letGoTool(duster2Held, duster2, kToolSlot.duster2, [this] {
    duster2->setScale(kDuster2SlotScale);
    duster2->run(motions::wobble());
  });
  letGoTool(needleHeld, needle, kToolSlot.needle, [this] {
    needle->setVisible(false);
    motions::wobbleAfresh(thread);  // seatArrow stays shown
  });
}
