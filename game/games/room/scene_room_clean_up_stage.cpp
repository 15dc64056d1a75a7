// The room cleanup's build and story(): every node in build order, then, once the seat belts are
// closed, the rubbish rising from below the screen and the tool bar sliding in from the left.
#include <string>

#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/effects/motions.h"
#include "game/frame/placed.h"
#include "game/frame/script.h"
#include "game/games/room/scene_room_clean_up.h"

using engine::Button;
using engine::Sprite;
using engine::Vec2;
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

// Pictures ("prefix" + number + ".png" for the numbered ones).
constexpr const char* kDirtAPrefix = "src_dirt_";
constexpr const char* kDirtBPrefix = "src_dirt_1_";
constexpr const char* kArrowPicture = "c_arrow.png";
constexpr const char* kTrashPrefix = "src_trash_";
constexpr const char* kPlayerButtonPrefix = "src_item_";  // 1 prev, 2 play, 3 next
constexpr const char* kCloseNormal = "c_btn_store_3.png";
constexpr const char* kClosePressed = "c_btn_store_3_p.png";
constexpr const char* kBeltOpenPrefix = "src_belt_open_";

// The single sprites as the room's stage table gives them: picture, position (in the popup for
// the sticker), z-order. The tools wait off the screen to the left until the tool bar slides in.
constexpr Vec2 kAway{kOffLeft, 0};
constexpr frame::Placed kBackground{"src_bg.jpg", layout::kCenter, -1};
constexpr frame::Placed kToolBar{"src_bar.png", layout::kBarOffLeft, 2};
constexpr frame::Placed kBasket{"src_bakset.png", kBasketSlot - kAway, 9};
constexpr frame::Placed kDusterButton{"src_duster_btn.png", kDusterSlot - kAway, 9};
constexpr frame::Placed kVacuumButton{"src_vacume_btn.png", kVacuumButtonSlot - kAway, 9};
constexpr frame::Placed kDuster{"src_duster.png", kDusterSlot, 11};            // hidden
constexpr frame::Placed kDuster2{"src_duster1.png", kDuster2Slot - kAway, 9};  // scale 0.7
constexpr frame::Placed kTornSeat{"src_torned_seat.png", {500, 573}, 3};
constexpr frame::Placed kSeatArrow{"c_arrow.png", {500, 633}, 3};  // hidden
constexpr frame::Placed kThread{"src_thread.png", kNeedleSlot - kAway, 3};
constexpr frame::Placed kMobile{"src_mobile.png", kMobileSlot - kAway, 3};  // scale 0.8
constexpr frame::Placed kNeedle{"src_needle.png", kNeedleSlot, 9};          // hidden
constexpr frame::Placed kPuddle{"src_water.png", kPuddleAt, 1};
constexpr frame::Placed kDropZone{"src_water.png", {420, 248}, 1};  // opacity 0: never seen
constexpr frame::Placed kVacuum{"src_vacume.png", {470, 198}, 9};   // hidden
// The rubbish (7) drops between the dustbin's halves (6 and 8).
constexpr frame::Placed kDustbinBack{"src_dustbin_1.png", kDustbinPos, 6};   // hidden
constexpr frame::Placed kDustbinFront{"src_dustbin_2.png", kDustbinPos, 8};  // hidden
constexpr frame::Placed kPopup{"src_popUpbg.png", layout::kCenter, 50};      // scale 0
constexpr frame::Placed kSticker{kTracks[0].sticker, {320, 616}, 50};        // in the popup
constexpr frame::Placed kFinalParticle2{"p_final_screen.plist", layout::kCenter, 50};  // stopped

// Numbered and repeated sprites: z-orders on the layer (the player menu's in the popup).
constexpr int kDirtZ = 3, kArrowZ = 3, kTrashZ = 7, kPlayerMenuZ = 1, kBeltZ = 0, kBeltArrowZ = 3;
constexpr Vec2 kCloseAt{520, 978};
constexpr Vec2 kSpotArrowOffset{0, 65};
constexpr Vec2 kBeltArrowOffset{0, 100};
constexpr Vec2 kBelowScreen{0, -1096};  // one screen height down

// Start looks and recurring motions.
constexpr float kArrowScale = 0.7f;
constexpr float kArrowRotation = -180;  // the arrow picture points up; the hints point down
constexpr Vec2 kArrowBob{0, -15};
constexpr Vec2 kArrowBBob{0, 10};
constexpr double kArrowBobSeconds = 0.3;
constexpr float kDuster2Scale = 0.7f;
constexpr float kMobileScale = 0.8f;
constexpr float kTrashScale = 0.6f;

std::string numberedName(const char* name, int n) {
  return name + std::to_string(n);
}

// The pointing-down hint arrow over a spot, seat or belt.
void styleArrow(Sprite* arrow, Vec2 bob) {
  arrow->setScale(kArrowScale);
  arrow->setRotation(kArrowRotation);
  arrow->run(motions::bob(bob, kArrowBobSeconds));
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
  background = frame::place(this, kBackground, "background");
  toolBar = frame::place(this, kToolBar, "toolBar");
  for (int n = 0; n < kDirtSpots; ++n) {
    dirtA[n] = frame::place(this, numbered(kDirtAPrefix, n + 1), kDirtAPos[n], kDirtZ,
                            numberedName("dirtA", n + 1));
    dirtARect[n] = box(dirtA[n]);
  }
  for (int n = 0; n < kDirtSpots; ++n) {
    dirtB[n] = frame::place(this, numbered(kDirtBPrefix, n + 1), kDirtBPos[n], kDirtZ,
                            numberedName("dirtB", n + 1));
    dirtBRect[n] = box(dirtB[n]);
  }
  for (int n = 0; n < kDirtSpots; ++n) {
    arrowA[n] = frame::place(this, kArrowPicture, kDirtAPos[n] + kSpotArrowOffset, kArrowZ,
                             numberedName("arrowA", n + 1));
    arrowA[n]->setVisible(false);
    styleArrow(arrowA[n], kArrowBob);
  }
}

void Scene_RoomCleanUp::buildTools() {
  basket = frame::place(this, kBasket, "basket");
  dusterButton = frame::place(this, kDusterButton, "dusterButton");
  vacuumButton = frame::place(this, kVacuumButton, "vacuumButton");
  duster = frame::placeHidden(this, kDuster, "duster");
  duster2 = frame::place(this, kDuster2, "duster2");
  duster2->setScale(kDuster2Scale);
  tornSeat = frame::place(this, kTornSeat, "tornSeat");
  seatArrow = frame::placeHidden(this, kSeatArrow, "seatArrow");
  styleArrow(seatArrow, kArrowBob);
  thread = frame::place(this, kThread, "thread");
  mobile = frame::place(this, kMobile, "mobile");
  mobile->setScale(kMobileScale);
  needle = frame::placeHidden(this, kNeedle, "needle");
  puddle = frame::place(this, kPuddle, "puddle");
  dropZone = frame::place(this, kDropZone, "dropZone");
  dropZone->setOpacity(0);
  dropRect = box(dropZone);
  vacuum = frame::placeHidden(this, kVacuum, "vacuum");
  for (int n = 0; n < kDirtSpots; ++n) {
    arrowB[n] = frame::place(this, kArrowPicture, kDirtBPos[n] + kSpotArrowOffset, kArrowZ,
                             numberedName("arrowB", n + 1));
    arrowB[n]->setVisible(false);
    styleArrow(arrowB[n], kArrowBBob);
  }
}

void Scene_RoomCleanUp::buildRubbish() {
  for (int n = 0; n < kTrashPieces; ++n) {
    trash[n] = frame::place(this, numbered(kTrashPrefix, n + 1), kTrashHome[n] + kBelowScreen,
                            kTrashZ, numberedName("trash", n + 1));
    trash[n]->setScale(kTrashScale);
  }
  dustbinBack = frame::placeHidden(this, kDustbinBack, "dustbinBack");
  dustbinFront = frame::placeHidden(this, kDustbinFront, "dustbinFront");
}

void Scene_RoomCleanUp::buildPlayer() {
  popup = frame::place(this, kPopup, "popup");
  popup->setScale(0);
  sticker = frame::place(popup, kSticker, "sticker");

  playerMenu = popup->add(engine::Menu::create(), kPlayerMenuZ, "playerMenu");
  playerMenu->setPosition({0, 0});
  auto handler = [this](Button* sender) { MenuCloseCallback(sender); };
  const std::array<const char*, kPlayerButtons> names = {"prevButton", "playButton", "nextButton"};
  std::array<Button**, kPlayerButtons> slots = {&prevButton, &playButton, &nextButton};
  for (int n = 0; n < kPlayerButtons; ++n) {
    const std::string picture = numbered(kPlayerButtonPrefix, n + 1);  // same when pressed
    Button* b = playerMenu->addButton(Button::create(picture, picture, handler), 0, names[n]);
    b->setPosition(kPlayerButtonPos[n]);
    b->setEnabled(false);
    *slots[n] = b;
  }
  closeButton =
      playerMenu->addButton(Button::create(kCloseNormal, kClosePressed, handler), 0, "closeButton");
  closeButton->setPosition(kCloseAt);
  closeButton->setEnabled(false);
}

void Scene_RoomCleanUp::buildEffects() {
  finalParticle2 = add(engine::ParticleSystem::create(kFinalParticle2.picture), kFinalParticle2.z,
                       "finalParticle2");
  finalParticle2->setPosition(kFinalParticle2.at);
  finalParticle2->stop();
  for (int n = 0; n < kBelts; ++n) {
    belts[n] = frame::place(this, numbered(kBeltOpenPrefix, n + 1), kBeltPos[n], kBeltZ,
                            numberedName("belts", n + 1));
    beltRect[n] = box(belts[n]);
  }
  for (int n = 0; n < kBelts; ++n) {
    beltArrows[n] = frame::place(this, kArrowPicture, kBeltPos[n] + kBeltArrowOffset, kBeltArrowZ,
                                 numberedName("beltArrows", n + 1));
    styleArrow(beltArrows[n], kArrowBob);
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
      {toolBar, 0.3, layout::kCenter},  {basket, 0.6, kBasketSlot},
      {dusterButton, 0.9, kDusterSlot}, {duster2, 1.2, kDuster2Slot},
      {thread, 1.5, kNeedleSlot},       {vacuumButton, 1.8, kVacuumButtonSlot},
      {mobile, 2.1, kMobileSlot}};
  frame::enter(slideIn);
}
