// The home scene's buttons and Back key.
#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/base/music_state.h"
#include "game/bridge/private_message.h"
#include "game/frame/scene_daily_bonus.h"
#include "game/front/scene_age.h"
#include "game/front/scene_home.h"

namespace {
// Entry n is sent for promoIcon[n], so both arrays must keep the same order: pressing promo(3)
// sends "icon3".
constexpr const char* kPromoMessages[4] = {"icon1", "icon2", "icon3", "icon4"};
}  // namespace

void Scene_Home::eventHandler(engine::Button* sender) {
  if (sender != playButton && sender != rateButton && sender != moreGamesButton) return;
  click();
  if (sender == rateButton) {
    privateMessage("rateUs");
  } else if (sender == moreGamesButton) {
    privateMessage("moreGames");
  } else if (!leaving) {
    // Set before the scene change is requested, so another press of play only clicks and onKey
    // ignores Back from here on.
    leaving = true;
    stopAllActions();
    unscheduleAll();
    auto next = dailyBonusDue(bonusIndex, bonusCounter) ? Scene_DailyBonus::createScene()
                                                        : Scene_Age::createScene();
    fadeTo(std::move(next));
  }
}

void Scene_Home::backMenuCallback(engine::Button* sender) {
  if (sender == yesButton) {
    click();
    engine::get().director().end();
    return;
  }
  if (sender == noButton) {
    click();
    showConfirmation(false);
    return;
  }
  for (int n = 0; n < 4; ++n) {
    if (sender == promoIcon[n]) {
      click();
      privateMessage(kPromoMessages[n]);
      return;
    }
  }
}

void Scene_Home::menuSoundCallback(engine::Button* sender) {
  if (sender != soundButton && sender != muteButton) return;
  click();
  auto& audio = engine::get().audio();
  // Whichever button is visible holds the current state: with mute showing, a press stores 1,
  // swaps the buttons and starts the track. If neither is visible, only the click happens.
  if (muteButton->visible()) {
    setMusicState(1);
    muteButton->setVisible(false);
    soundButton->setVisible(true);
    audio.playMusic(kMusic, false);  // from the start, once
  } else if (soundButton->visible()) {
    setMusicState(0);
    muteButton->setVisible(true);
    soundButton->setVisible(false);
    audio.stopMusic();
  }
}

void Scene_Home::onKey(int code) {
  // Back toggles the confirmation, so a repeat accepted too early would undo the first press;
  // keyBusy drops repeats until the holdKey callback clears it.
  if (code != engine::kKeyBack || keyBusy || leaving) return;
  keyBusy = true;
  click();
  if (exitShown) {
    showConfirmation(false);
  } else {
    privateMessage("showSlot1");
    showConfirmation(true);
  }
  holdKey([this] { keyBusy = false; });
}

// Both onKey and the No button close the panel through here, which keeps exitShown in step with
// the three nodes and pairs each show message with its hide message.
void Scene_Home::showConfirmation(bool shown) {
  exitMenu->setVisible(shown);
  exitPanel->setVisible(shown);
  exitShade->setVisible(shown);
  exitShown = shown;
  if (shown) {
    privateMessage("showSlotB");
    privateMessage("showSlotBT");
  } else {
    privateMessage("hideSlotB");
    privateMessage("hideSlotBT");
  }
}
