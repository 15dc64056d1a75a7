// The room cleanup's build and story(): every node in build order, then, once the seat belts are
// closed, the rubbish rising from below the screen and the tool bar sliding in from the left.
#include <string>

#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/frame/hint_arrow.h"
#include "game/frame/numbered.h"
#include "game/frame/placed.h"
#include "game/frame/script.h"
#include "game/games/room/scene_room_clean_up.h"

using engine::Button;
using engine::Sprite;
using engine::Vec2;
using frame::numbered;
using frame::numberedName;
using namespace room;

namespace {

constexpr frame::MiniGameConfig kFrame{.form = frame::CompleteForm::A,
                                       .buildMessage = "cacheSlot2",
                                       .donePosition = {540, 128},
                                       .doneMenuZ = 25,
                                       .intro = false,  // story() follows the seat belts
                                       .doneSparklePosition = kDustbinPos,
                                       .doneSparkleZ = 50,
                                       .finalParticlePosition = layout::kCenter,
                                       .finalParticleZ = 5};

// The stage table in build order: picture, position (inside the popup for the sticker and the
// player's menu), z-order. The tools wait off the screen to the left until the tool bar slides in.
// A numbered row (n = 1, 2, ...) gives the prefix of "prefix" + n + ".png" unless it names one
// picture for all, and where its position table is named, the offset from that table's entry n.
constexpr Vec2 kAway{kOffLeft, 0};
constexpr struct {
  frame::Placed background{"src_bg.jpg", layout::kCenter, -1};
  frame::Placed toolBar{"src_bar.png", layout::kBarOffLeft, 2};
  frame::Placed dirtA{"src_dirt_", {}, 3};          // kDirtAPos
  frame::Placed dirtB{"src_dirt_1_", {}, 3};        // kDirtBPos
  frame::Placed arrowA{"c_arrow.png", {0, 65}, 3};  // kDirtAPos
  frame::Placed basket{"src_bakset.png", kToolSlot.basket - kAway, 9};
  frame::Placed dusterButton{"src_duster_btn.png", kToolSlot.duster - kAway, 9};
  frame::Placed vacuumButton{"src_vacume_btn.png", kToolSlot.vacuumButton - kAway, 9};
  frame::Placed duster{"src_duster.png", kToolSlot.duster, 11};
  frame::Placed duster2{"src_duster1.png", kToolSlot.duster2 - kAway, 9};
  frame::Placed tornSeat{"src_torned_seat.png", {500, 573}, 3};
  frame::Placed seatArrow{"c_arrow.png", {500, 633}, 3};
  frame::Placed thread{"src_thread.png", kToolSlot.needle - kAway, 3};
  frame::Placed mobile{"src_mobile.png", kToolSlot.mobile - kAway, 3};
  frame::Placed needle{"src_needle.png", kToolSlot.needle, 9};
  frame::Placed puddle{"src_water.png", kPuddleAt, 1};
  frame::Placed dropZone{"src_water.png", {420, 248}, 1};
  frame::Placed vacuum{"src_vacume.png", {470, 198}, 9};
  frame::Placed arrowB{"c_arrow.png", {0, 65}, 3};   // kDirtBPos
  frame::Placed trash{"src_trash_", {0, -1096}, 7};  // kTrashHome, one screen height down
  // The rubbish (7) drops between the dustbin's halves (6 and 8).
  frame::Placed dustbinBack{"src_dustbin_1.png", kDustbinPos, 6};
  frame::Placed dustbinFront{"src_dustbin_2.png", kDustbinPos, 8};
  frame::Placed popup{"src_popUpbg.png", layout::kCenter, 50};
  frame::Placed sticker{kTracks[0].sticker, {320, 616}, 50};
  frame::Placed playerMenu{nullptr, {0, 0}, 1};
  frame::Placed playerButton{"src_item_", {}, 0};  // kPlayerButtonPos: 1 prev, 2 play, 3 next
  frame::Placed closeButton{"c_btn_store_3.png", {520, 978}, 0};  // pressed: closePressed
  const char* closePressed = "c_btn_store_3_p.png";
  frame::Placed finalParticle2{"p_final_screen.plist", layout::kCenter, 50};
  frame::Placed belts{"src_belt_open_", {}, 0};          // kBeltPos
  frame::Placed beltArrows{"c_arrow.png", {0, 100}, 3};  // kBeltPos
} kStage{};

// The stage table's notes at start: how the hint arrows bob; the tools' first scales.
constexpr struct {
  Vec2 arrowBob{0, -15};  // and back, 0.3 s each way, forever
  Vec2 arrowBBob{0, 10};
  float duster2Scale = 0.7f;
  float mobileScale = 0.8f;
  float trashScale = 0.6f;
} kStart{};

// The hidden hint arrows over a row of spots.
void spotArrows(engine::Node* layer, std::array<Sprite*, kDirtSpots>& arrows,
                const frame::Placed& row, const std::array<Vec2, kDirtSpots>& spots, Vec2 bob,
                const char* name) {
  for (int n = 0; n < kDirtSpots; ++n) {
    arrows[n] = frame::placeHintArrow(layer, {row.picture, spots[n] + row.at, row.z}, bob,
                                      numberedName(name, n + 1));
    arrows[n]->setVisible(false);
  }
}

}  // namespace

Scene_RoomCleanUp::Scene_RoomCleanUp() : MiniGameScene(kFrame) {}

void Scene_RoomCleanUp::buildContent() {
  buildRoom();
  buildTools();
  buildRubbish();
  buildPlayer();
}

void Scene_RoomCleanUp::buildRoom() {
  background = frame::place(this, kStage.background, "background");
  toolBar = frame::place(this, kStage.toolBar, "toolBar");
  for (int n = 0; n < kDirtSpots; ++n) {
    dirtA[n] = frame::placeNumbered(this, kStage.dirtA, n + 1, kDirtAPos[n], "dirtA");
    dirtARect[n] = box(dirtA[n]);
  }
  for (int n = 0; n < kDirtSpots; ++n) {
    dirtB[n] = frame::placeNumbered(this, kStage.dirtB, n + 1, kDirtBPos[n], "dirtB");
    dirtBRect[n] = box(dirtB[n]);
  }
  spotArrows(this, arrowA, kStage.arrowA, kDirtAPos, kStart.arrowBob, "arrowA");
}

void Scene_RoomCleanUp::buildTools() {
  basket = frame::place(this, kStage.basket, "basket");
  dusterButton = frame::place(this, kStage.dusterButton, "dusterButton");
  vacuumButton = frame::place(this, kStage.vacuumButton, "vacuumButton");
  duster = frame::placeHidden(this, kStage.duster, "duster");
  duster2 = frame::place(this, kStage.duster2, "duster2");
  duster2->setScale(kStart.duster2Scale);
  tornSeat = frame::place(this, kStage.tornSeat, "tornSeat");
  seatArrow = frame::placeHintArrow(this, kStage.seatArrow, kStart.arrowBob, "seatArrow");
  seatArrow->setVisible(false);
  thread = frame::place(this, kStage.thread, "thread");
  mobile = frame::place(this, kStage.mobile, "mobile");
  mobile->setScale(kStart.mobileScale);
  needle = frame::placeHidden(this, kStage.needle, "needle");
  puddle = frame::place(this, kStage.puddle, "puddle");
  dropZone = frame::place(this, kStage.dropZone, "dropZone");
  dropZone->setOpacity(0);
  dropRect = box(dropZone);
  vacuum = frame::placeHidden(this, kStage.vacuum, "vacuum");
  spotArrows(this, arrowB, kStage.arrowB, kDirtBPos, kStart.arrowBBob, "arrowB");
}

void Scene_RoomCleanUp::buildRubbish() {
  for (int n = 0; n < kTrashPieces; ++n) {
    trash[n] = frame::placeNumbered(this, kStage.trash, n + 1, kTrashHome[n], "trash");
    trash[n]->setScale(kStart.trashScale);
  }
  dustbinBack = frame::placeHidden(this, kStage.dustbinBack, "dustbinBack");
  dustbinFront = frame::placeHidden(this, kStage.dustbinFront, "dustbinFront");
}

void Scene_RoomCleanUp::buildPlayer() {
  popup = frame::place(this, kStage.popup, "popup");
  popup->setScale(0);
  sticker = frame::place(popup, kStage.sticker, "sticker");

  playerMenu = popup->add(engine::Menu::create(), kStage.playerMenu.z, "playerMenu");
  playerMenu->setPosition(kStage.playerMenu.at);
  auto handler = [this](Button* sender) { MenuCloseCallback(sender); };
  const std::array<const char*, kPlayerButtons> names = {"prevButton", "playButton", "nextButton"};
  std::array<Button**, kPlayerButtons> slots = {&prevButton, &playButton, &nextButton};
  for (int n = 0; n < kPlayerButtons; ++n) {
    const std::string picture = numbered(kStage.playerButton.picture, n + 1);  // same when pressed
    Button* b = playerMenu->addButton(Button::create(picture, picture, handler),
                                      kStage.playerButton.z, names[n]);
    b->setPosition(kPlayerButtonPos[n]);
    b->setEnabled(false);
    *slots[n] = b;
  }
  closeButton = playerMenu->addButton(
      Button::create(kStage.closeButton.picture, kStage.closePressed, handler),
      kStage.closeButton.z, "closeButton");
  closeButton->setPosition(kStage.closeButton.at);
  closeButton->setEnabled(false);
}

void Scene_RoomCleanUp::buildEffects() {
  finalParticle2 = frame::placeStopped(this, kStage.finalParticle2, "finalParticle2");
  for (int n = 0; n < kBelts; ++n) {
    belts[n] = frame::placeNumbered(this, kStage.belts, n + 1, kBeltPos[n], "belts");
    beltRect[n] = box(belts[n]);
  }
  for (int n = 0; n < kBelts; ++n) {
    beltArrows[n] = frame::placeHintArrow(
        this, {kStage.beltArrows.picture, kBeltPos[n] + kStage.beltArrows.at, kStage.beltArrows.z},
        kStart.arrowBob, numberedName("beltArrows", n + 1));
  }
}

// --- story(): called once, when the second seat belt closes.

void Scene_RoomCleanUp::story() {
  // The rubbish rise, a pause of twice 1.6 s, then the tool bar.
  run(frame::beats({{0, [this] { rubbishRise(); }}, {1.6}, {1.6, [this] { toolBarSlideIn(); }}}));
}

void Scene_RoomCleanUp::rubbishRise() {
  auto rise = [this] { riseStep(); };
  // The four pieces rise 1.0, 1.3, 1.6 and 1.9 s after the rise begins.
  run(frame::beats({{1.0, rise}, {0.3, rise}, {0.3, rise}, {0.3, rise}}));
}

void Scene_RoomCleanUp::riseStep() {
  // A second rise (story() again) would count past the last piece: nothing more rises then.
  if (trashRiseCount + 1 >= kTrashPieces) return;
  ++trashRiseCount;
  trash[trashRiseCount]->run(motions::slideInBounce(kTrashHome[trashRiseCount]));
}

void Scene_RoomCleanUp::toolBarSlideIn() {
  const frame::Entrance slideIn[] = {
      {toolBar, 0.3, layout::kCenter},       {basket, 0.6, kToolSlot.basket},
      {dusterButton, 0.9, kToolSlot.duster}, {duster2, 1.2, kToolSlot.duster2},
      {thread, 1.5, kToolSlot.needle},       {vacuumButton, 1.8, kToolSlot.vacuumButton},
      {mobile, 2.1, kToolSlot.mobile}};
  frame::enter(slideIn);
}
