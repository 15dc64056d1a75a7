// The room cleanup's music player (play, prev, next, close) and the finish through the done
// button and the level-complete board.
#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/base/music_state.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/games/room/scene_room_clean_up.h"

using engine::Vec2;
using namespace room;

namespace {

// Play starts this track (looped); it is not one of the player's four.
constexpr const char* kPlayMusic = "m_bg_1.mp3";
// prev and next rest this long after a press, so a double tap skips one track only.
constexpr double kSkipRest = 1.0;

// Close: the player shrinks away with a little blip, then the done button shows.
constexpr double kCloseShrink = 0.5, kCloseBlip = 0.1;
constexpr float kCloseBlipScale = 0.1f;

// Done: the home track once, a burst, the tool bar leaves, then the level-complete board.
constexpr const char* kDoneMusic = "m_bg.mp3";

}  // namespace

void Scene_RoomCleanUp::MenuCloseCallback(engine::Button* sender) {
  if (!sender) return;
  if (sender == playButton) {
    playPressed();
  } else if (sender == nextButton) {
    nextPressed();
  } else if (sender == prevButton) {
    prevPressed();
  } else if (sender == closeButton) {
    closePressed();
  } else {
    MiniGame::MenuCloseCallback(sender);  // doneButton; any other sender is ignored there
  }
}

void Scene_RoomCleanUp::playPressed() {
  engine::get().audio().playMusic(kPlayMusic, true);
  playButton->stopAllActions();
  playButton->setEnabled(false);
  enableSkipButtonsLater();
  closeButton->setEnabled(true);
  pulseClose();
}

void Scene_RoomCleanUp::nextPressed() {
  ++trackIndex;
  if (trackIndex >= kTrackCount) {
    trackIndex = 0;  // wraps without a change: the last track keeps playing
  } else {
    playTrack(trackIndex);  // an index still below 0 after prev plays nothing
  }
  nextButton->stopAllActions();
  holdSkipButtons();
}

void Scene_RoomCleanUp::prevPressed() {
  --trackIndex;  // may go below 0; next climbs back through those presses to track 0
  playTrack(trackIndex);
  if (trackIndex == 0 && !playerClosed) {
    closeButton->setEnabled(true);
    pulseClose();
  }
  prevButton->stopAllActions();
  holdSkipButtons();
}

void Scene_RoomCleanUp::playTrack(int index) {
  // The table is read only inside its bounds: an index below 0 plays nothing and keeps the
  // sticker that shows.
  const std::optional<Track> track = trackAt(index);
  if (!track) return;
  engine::get().audio().playMusic(track->music, true);
  Animations::changetexture(sticker, track->sticker);
}

void Scene_RoomCleanUp::pulseClose() {
  // One pulse at a time, however often prev comes back to track 0.
  closeButton->stopAllActions();
  MyClass::ScaleTo(closeButton);
}

void Scene_RoomCleanUp::holdSkipButtons() {
  nextButton->setEnabled(false);
  prevButton->setEnabled(false);
  enableSkipButtonsLater();
}

void Scene_RoomCleanUp::enableSkipButtonsLater() {
  run(engine::seq(engine::delay(kSkipRest), engine::call([this] {
                    if (playerClosed) return;  // a closed player takes no more presses
                    nextButton->setEnabled(true);
                    prevButton->setEnabled(true);
                  })));
}

void Scene_RoomCleanUp::closePressed() {
  if (playerClosed) return;
  // The player takes no more presses while it shrinks, so the done button shows once.
  playerClosed = true;
  for (engine::Button* b : {prevButton, playButton, nextButton, closeButton}) b->setEnabled(false);
  motions::play(motions::kPopUpSound);
  popup->run(engine::seq(engine::scaleTo(kCloseShrink, 0.0f),
                         engine::scaleTo(kCloseBlip, kCloseBlipScale),
                         engine::scaleTo(kCloseBlip, 0.0f), engine::call([this] {
                           doneButton->setVisible(true);
                           popup->setVisible(false);  // at scale 0 it shows nothing anyway
                         })));
}

void Scene_RoomCleanUp::doneButtonPressed() {
  // The frame has clicked and hidden the done button. The home track comes back only while the
  // home scene's music switch is on.
  if (getMusicState() == 1) engine::get().audio().playMusic(kDoneMusic, false);
  finalParticle2->restart();
  // The tool bar leaves; 0.8 s later the board comes and the burst stops.
  auto board = [this] {
    showLevelComplete();
    finalParticle2->stop();
  };
  toolBar->run(
      engine::seq(engine::moveTo(0.3, Vec2{-92, 548}), engine::delay(0.8), engine::call(board)));
}
