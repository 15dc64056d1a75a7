// The room cleanup's tools: the touch rules in phase order, the dragging and rubbing, and the way
// home of a tool let go early (the sequences a finished tool starts are in _steps.cpp).
#include <functional>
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

// The rule table's figures: what a rule that fires starts.
struct Leave {  // a tapped tool waits, then leaves to the left
  double wait;
  Vec2 to;
  double seconds;
};
constexpr struct {
  const char* seatbeltSound = "m_seatbelt.mp3";
  const char* beltClosePrefix = "src_belt_close_";
  Leave basket{0.7, {-265, 968}, 0.3};
  Leave vacuumButton{0.7, {-265, 568}, 0.3};
  Vec2 vacuumAtPuddle{270, 218};
  double vacuumToPuddle = 0.3;
  double popupGrow = 1.0;  // the music player grows in
} kRule{};

// Touch moved: where each dragged tool hangs from the finger and what it does at its target.
constexpr struct {
  Vec2 trashHold{0, 20};  // the piece, then over the bin and into it
  double dropWait = 0.1, dropOver = 0.3;
  Vec2 overBin{500, 268};
  Vec2 dusterDrawn{0, -150};  // the first duster is drawn below the finger
  Vec2 dusterRubs{0, -350};   // and rubs further below it
  Vec2 stitchSparkle{500, 548};
  Vec2 needleOnSeat{575, 633};  // the needle goes onto the seat with a little jab
  double needleToSeat = 0.2, jabSeconds = 0.1;
  Vec2 jab{-30, 50};
} kMove{};

// The rubbish's callbacks: the drop into the bin, the bins' exit, then the duster button's hint,
// a bob and a sway.
constexpr struct {
  double dropIn = 0.3;
  float dropTurn = 360;
  const char* trashSound = "m_trash.mp3";
  double binsWait = 1.0, binsLeave = 0.3;
  Vec2 binsAway{1120, 348};
  Vec2 hintBob{0, 10};
  double hintSeconds = 0.3;
  float hintSway = 3;
} kBin{};

// Both dusters take 2 off a spot per rub: 255 - 2 * 113 = 29, so the 113th rub cleans it.
constexpr frame::RubRule kDusterRub{.fade = 2};
constexpr float kDuster2SlotScale = 0.7f;

// A tapped tool's exit, then its step.
engine::ActionPtr leave(const Leave& l, std::function<void()> then) {
  return engine::seq(engine::delay(l.wait), engine::moveTo(l.seconds, l.to),
                     engine::call(std::move(then)));
}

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
  motions::play(kRule.seatbeltSound);
  currentIndex = k;
  beltBusy = busy = true;
  doneSparkle->setPosition(kBeltPos[k]);
  beltArrows[k]->setVisible(false);
  Animations::changetexture(belts[k], numbered(kRule.beltClosePrefix, k + 1));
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
  basket->run(leave(kRule.basket, [this] { basketGone(); }));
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
      engine::seq(engine::moveTo(kBin.dropIn, kDustbinPos), engine::call([this] { binned(); })),
      engine::rotateBy(kBin.dropIn, kBin.dropTurn)));
  motions::play(kBin.trashSound);
}

void Scene_RoomCleanUp::binned() {
  busy = false;
  trashBinned[currentIndex] = true;
  trash[currentIndex]->setVisible(false);
  MyClass::Sparking(doneSparkle, kSmallSparkle);
  for (bool in : trashBinned)
    if (!in) return;
  for (engine::Sprite* bin : {dustbinFront, dustbinBack})
    bin->run(engine::seq(engine::delay(kBin.binsWait),
                         engine::moveTo(kBin.binsLeave, kBin.binsAway),
                         engine::call([this] { binsGone(); })));
}

void Scene_RoomCleanUp::binsGone() {  // once for each half of the bin
  busy = false;
  trashDone = true;
  if (dusterHintShown) return;
  dusterHintShown = true;
  dusterButton->run(motions::bob(kBin.hintBob, kBin.hintSeconds));
  dusterButton->run(motions::wobble(kBin.hintSway, kBin.hintSeconds));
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
  vacuumButton->run(leave(kRule.vacuumButton, [this] { vacuumReady(); }));
}

void Scene_RoomCleanUp::tapVacuum(Vec2 p) {
  if (!stopUpright(p, vacuum, vacuumBusy, vacuumDone, vacuumButtonDone)) return;
  vacuum->run(engine::seq(engine::moveTo(kRule.vacuumToPuddle, kRule.vacuumAtPuddle),
                          engine::call([this] { vacuuming(); })));
}

void Scene_RoomCleanUp::tapMobile(Vec2 p) {
  if (!stopUpright(p, mobile, mobileBusy, mobileDone, vacuumDone)) return;
  motions::play(motions::kPopUpSound);
  popup->run(engine::seq(motions::popOpen(kRule.popupGrow), engine::call([this] { popupOpen(); })));
}

// --- Touch moved: the tool in hand follows the finger and meets its target.

void Scene_RoomCleanUp::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  if (dusterHeld) {
    duster->setPosition(p + kMove.dusterDrawn);
    for (int k = 0; k < kDirtSpots; ++k)
      if (dusterHeld && dirtARect[k].contains(p + kMove.dusterRubs) && rub(spotsA(), k))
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
      doneSparkle->setPosition(kMove.stitchSparkle);
      needle->run(engine::seq(engine::moveTo(kMove.needleToSeat, kMove.needleOnSeat),
                              motions::bounce(kMove.jab, kMove.jabSeconds),
                              engine::call([this] { stitching(); })));
    }
  }
  if (trashHeld) {
    engine::Sprite* piece = trash[currentIndex];
    piece->setPosition(p + kMove.trashHold);
    if (dropRect.contains(p)) {
      trashHeld = false;
      doneSparkle->setPosition(kDustbinPos);
      piece->run(engine::seq(engine::delay(kMove.dropWait),
                             engine::moveTo(kMove.dropOver, kMove.overBin),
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
