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
constexpr const char* kBackgroundPicture = "src_bg.jpg";
constexpr const char* kToolBarPicture = "src_bar.png";
constexpr const char* kDirtAPrefix = "src_dirt_";
constexpr const char* kDirtBPrefix = "src_dirt_1_";
constexpr const char* kArrowPicture = "c_arrow.png";
constexpr const char* kBasketPicture = "src_bakset.png";
constexpr const char* kDusterButtonPicture = "src_duster_btn.png";
constexpr const char* kVacuumButtonPicture = "src_vacume_btn.png";
constexpr const char* kDusterPicture = "src_duster.png";
constexpr const char* kDuster2Picture = "src_duster1.png";
constexpr const char* kTornSeatPicture = "src_torned_seat.png";
constexpr const char* kThreadPicture = "src_thread.png";
constexpr const char* kMobilePicture = "src_mobile.png";
constexpr const char* kNeedlePicture = "src_needle.png";
constexpr const char* kWaterPicture = "src_water.png";  // the puddle, and the unseen drop zone
constexpr const char* kVacuumPicture = "src_vacume.png";
constexpr const char* kTrashPrefix = "src_trash_";
constexpr const char* kDustbinBackPicture = "src_dustbin_1.png";
constexpr const char* kDustbinFrontPicture = "src_dustbin_2.png";
constexpr const char* kPopupPicture = "src_popUpbg.png";
constexpr const char* kPlayerButtonPrefix = "src_item_";  // 1 prev, 2 play, 3 next
constexpr const char* kCloseNormal = "c_btn_store_3.png";
constexpr const char* kClosePressed = "c_btn_store_3_p.png";
constexpr const char* kFinalParticleFile = "p_final_screen.plist";
constexpr const char* kBeltOpenPrefix = "src_belt_open_";

// Z-orders on the layer (or inside the popup). The rubbish (7) drops between the dustbin's
// halves (6 and 8).
constexpr int kBackgroundZ = -1, kToolBarZ = 2, kDirtZ = 3, kArrowZ = 3, kToolZ = 9;
constexpr int kDusterZ = 11, kTornSeatZ = 3, kThreadZ = 3, kMobileZ = 3, kNeedleZ = 9;
constexpr int kPuddleZ = 1, kDropZoneZ = 1, kVacuumZ = 9, kTrashZ = 7;
constexpr int kDustbinBackZ = 6, kDustbinFrontZ = 8, kPopupZ = 50, kStickerZ = 50;
constexpr int kPlayerMenuZ = 1, kFinalParticle2Z = 50, kBeltZ = 0, kBeltArrowZ = 3;

// Positions not in the shared tables.
constexpr Vec2 kToolBarStart{-320, 548};
constexpr Vec2 kTornSeatAt{500, 573};
constexpr Vec2 kSeatArrowAt{500, 633};
constexpr Vec2 kPuddleAt{120, 98};
constexpr Vec2 kDropZoneAt{420, 248};
constexpr Vec2 kVacuumAt{470, 198};
constexpr Vec2 kStickerAt{320, 616};  // in the popup's own coordinates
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

// story(): the rubbish rise, the pause, then the tool bar.
constexpr double kRiseWait = 1.0, kRiseInterval = 0.3, kRiseSeconds = 0.4;
constexpr double kStoryPause = 1.6;  // twice, between the rise and the slide-in
constexpr double kSlideSeconds = 0.4;

// The tool-bar slide-in: each node waits, then moves to its target, sounds and bounces.
struct SlideEntry {
  Sprite* Scene_RoomCleanUp::*node;
  double wait;
  Vec2 target;
};
constexpr std::array<SlideEntry, 7> kSlideIn = {{
    {&Scene_RoomCleanUp::toolBar, 0.3, layout::kCenter},
    {&Scene_RoomCleanUp::basket, 0.6, kBasketSlot},
    {&Scene_RoomCleanUp::dusterButton, 0.9, kDusterSlot},
    {&Scene_RoomCleanUp::duster2, 1.2, kDuster2Slot},
    {&Scene_RoomCleanUp::thread, 1.5, kNeedleSlot},
    {&Scene_RoomCleanUp::vacuumButton, 1.8, kVacuumButtonSlot},
    {&Scene_RoomCleanUp::mobile, 2.1, kMobileSlot},
}};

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
  background = add(Sprite::create(kBackgroundPicture), kBackgroundZ, "background");
  background->setPosition(layout::kCenter);
  toolBar = add(Sprite::create(kToolBarPicture), kToolBarZ, "toolBar");
  toolBar->setPosition(kToolBarStart);
  for (int n = 0; n < kDirtSpots; ++n) {
    dirtA[n] =
        add(Sprite::create(numbered(kDirtAPrefix, n + 1)), kDirtZ, numberedName("dirtA", n + 1));
    dirtA[n]->setPosition(kDirtAPos[n]);
    dirtARect[n] = box(dirtA[n]);
  }
  for (int n = 0; n < kDirtSpots; ++n) {
    dirtB[n] =
        add(Sprite::create(numbered(kDirtBPrefix, n + 1)), kDirtZ, numberedName("dirtB", n + 1));
    dirtB[n]->setPosition(kDirtBPos[n]);
    dirtBRect[n] = box(dirtB[n]);
  }
  for (int n = 0; n < kDirtSpots; ++n) {
    arrowA[n] = add(Sprite::create(kArrowPicture), kArrowZ, numberedName("arrowA", n + 1));
    arrowA[n]->setPosition(kDirtAPos[n] + kSpotArrowOffset);
    arrowA[n]->setVisible(false);
    styleArrow(arrowA[n], kArrowBob);
  }
}

void Scene_RoomCleanUp::buildTools() {
  const Vec2 away{kOffLeft, 0};
  auto sprite = [this](const std::string& picture, Vec2 at, int z, const std::string& name) {
    return frame::place(this, picture, at, z, name);
  };
  basket = sprite(kBasketPicture, kBasketSlot - away, kToolZ, "basket");
  dusterButton = sprite(kDusterButtonPicture, kDusterSlot - away, kToolZ, "dusterButton");
  vacuumButton = sprite(kVacuumButtonPicture, kVacuumButtonSlot - away, kToolZ, "vacuumButton");
  duster = sprite(kDusterPicture, kDusterSlot, kDusterZ, "duster");
  duster->setVisible(false);
  duster2 = sprite(kDuster2Picture, kDuster2Slot - away, kToolZ, "duster2");
  duster2->setScale(kDuster2Scale);
  tornSeat = sprite(kTornSeatPicture, kTornSeatAt, kTornSeatZ, "tornSeat");
  seatArrow = sprite(kArrowPicture, kSeatArrowAt, kArrowZ, "seatArrow");
  seatArrow->setVisible(false);
  styleArrow(seatArrow, kArrowBob);
  thread = sprite(kThreadPicture, kNeedleSlot - away, kThreadZ, "thread");
  mobile = sprite(kMobilePicture, kMobileSlot - away, kMobileZ, "mobile");
  mobile->setScale(kMobileScale);
  needle = sprite(kNeedlePicture, kNeedleSlot, kNeedleZ, "needle");
  needle->setVisible(false);
  puddle = sprite(kWaterPicture, kPuddleAt, kPuddleZ, "puddle");
  dropZone = sprite(kWaterPicture, kDropZoneAt, kDropZoneZ, "dropZone");
  dropZone->setOpacity(0);
  dropRect = box(dropZone);
  vacuum = sprite(kVacuumPicture, kVacuumAt, kVacuumZ, "vacuum");
  vacuum->setVisible(false);
  for (int n = 0; n < kDirtSpots; ++n) {
    arrowB[n] = add(Sprite::create(kArrowPicture), kArrowZ, numberedName("arrowB", n + 1));
    arrowB[n]->setPosition(kDirtBPos[n] + kSpotArrowOffset);
    arrowB[n]->setVisible(false);
    styleArrow(arrowB[n], kArrowBBob);
  }
}

void Scene_RoomCleanUp::buildRubbish() {
  for (int n = 0; n < kTrashPieces; ++n) {
    trash[n] =
        add(Sprite::create(numbered(kTrashPrefix, n + 1)), kTrashZ, numberedName("trash", n + 1));
    trash[n]->setPosition(kTrashHome[n] + kBelowScreen);
    trash[n]->setScale(kTrashScale);
  }
  dustbinBack = add(Sprite::create(kDustbinBackPicture), kDustbinBackZ, "dustbinBack");
  dustbinBack->setPosition(kDustbinPos);
  dustbinBack->setVisible(false);
  dustbinFront = add(Sprite::create(kDustbinFrontPicture), kDustbinFrontZ, "dustbinFront");
  dustbinFront->setPosition(kDustbinPos);
  dustbinFront->setVisible(false);
}

void Scene_RoomCleanUp::buildPlayer() {
  popup = add(Sprite::create(kPopupPicture), kPopupZ, "popup");
  popup->setPosition(layout::kCenter);
  popup->setScale(0);
  sticker = popup->add(Sprite::create(kTracks[0].sticker), kStickerZ, "sticker");
  sticker->setPosition(kStickerAt);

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
  finalParticle2 =
      add(engine::ParticleSystem::create(kFinalParticleFile), kFinalParticle2Z, "finalParticle2");
  finalParticle2->setPosition(layout::kCenter);
  finalParticle2->stop();
  for (int n = 0; n < kBelts; ++n) {
    belts[n] =
        add(Sprite::create(numbered(kBeltOpenPrefix, n + 1)), kBeltZ, numberedName("belts", n + 1));
    belts[n]->setPosition(kBeltPos[n]);
    beltRect[n] = box(belts[n]);
  }
  for (int n = 0; n < kBelts; ++n) {
    beltArrows[n] =
        add(Sprite::create(kArrowPicture), kBeltArrowZ, numberedName("beltArrows", n + 1));
    beltArrows[n]->setPosition(kBeltPos[n] + kBeltArrowOffset);
    styleArrow(beltArrows[n], kArrowBob);
  }
}

// --- story(): called once, when the second seat belt closes.

void Scene_RoomCleanUp::story() {
  run(engine::seq(engine::call([this] { rubbishRise(); }), engine::delay(kStoryPause),
                  engine::delay(kStoryPause), engine::call([this] { toolBarSlideIn(); })));
}

void Scene_RoomCleanUp::rubbishRise() {
  auto step = [this] { return engine::call([this] { riseStep(); }); };
  run(engine::seq(engine::delay(kRiseWait), step(), engine::delay(kRiseInterval), step(),
                  engine::delay(kRiseInterval), step(), engine::delay(kRiseInterval), step()));
}

void Scene_RoomCleanUp::riseStep() {
  // A second rise (story() again) would count past the last piece: nothing more rises then.
  if (trashRiseCount + 1 >= kTrashPieces) return;
  ++trashRiseCount;
  trash[trashRiseCount]->run(motions::slideInBounce(
      kTrashHome[trashRiseCount], motions::Slide().taking(kRiseSeconds).withSound(kBtnSound)));
}

void Scene_RoomCleanUp::toolBarSlideIn() {
  for (const SlideEntry& e : kSlideIn)
    (this->*e.node)
        ->run(motions::slideInBounce(
            e.target, motions::Slide().after(e.wait).taking(kSlideSeconds).withSound(kBtnSound)));
}
