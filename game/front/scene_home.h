// The title screen: dropping title, sliding character, play / rate / more-games buttons, the
// music toggle, and the Back-key exit confirmation with four promotion icons.
#pragma once

#include <array>
#include <string_view>

#include "game/frame/layer_scene.h"

namespace engine {
class Button;
class Menu;
class Sprite;
}  // namespace engine

class Scene_Home : public frame::LayerScene<Scene_Home> {
 public:
  static constexpr std::string_view kClassName = "Scene_Home";
  bool init();

  // Play, more games and rate.
  void eventHandler(engine::Button* sender);
  // Yes, No and the four promotion icons of the exit confirmation.
  void backMenuCallback(engine::Button* sender);
  // The sound and mute buttons.
  void menuSoundCallback(engine::Button* sender);

  // True when play leads to the daily bonus: the stored counter matches the schedule entry of
  // the stored index. An index outside the schedule never offers it.
  static bool dailyBonusDue(int bonusIndex, int bonusCounter);

  // Read-only views for tests and tools.
  engine::Button* play() const { return playButton; }
  engine::Button* moreGames() const { return moreGamesButton; }
  engine::Button* rate() const { return rateButton; }
  engine::Button* sound() const { return soundButton; }
  engine::Button* mute() const { return muteButton; }
  engine::Button* yes() const { return yesButton; }
  engine::Button* no() const { return noButton; }
  engine::Button* promo(int n) const { return promoIcon[n - 1]; }  // n = 1..4
  bool confirmationShown() const { return exitShown; }

 private:
  static constexpr const char* kMusic = "m_bg.mp3";  // the home background track

  void buildExitConfirmation();
  void buildTitle();
  void buildButtons();
  void buildCharacter();
  void dropNextTitle();
  void startTitleWobble();
  void onKey(int code);
  void showConfirmation(bool shown);

  std::array<engine::Sprite*, 4> titleSprite{};
  int titleIndex = -1;
  engine::Sprite* character = nullptr;
  engine::Sprite* eyes = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* moreGamesButton = nullptr;
  engine::Button* rateButton = nullptr;
  engine::Button* soundButton = nullptr;
  engine::Button* muteButton = nullptr;
  engine::Button* yesButton = nullptr;
  engine::Button* noButton = nullptr;
  std::array<engine::Button*, 4> promoIcon{};
  engine::Menu* exitMenu = nullptr;
  engine::Sprite* exitPanel = nullptr;
  engine::Sprite* exitShade = nullptr;
  int bonusCounter = 0;  // "DBCOUNT" at build
  int bonusIndex = 0;    // "ARRVAL" at build
  bool exitShown = false;
  bool keyBusy = false;
  bool leaving = false;  // play has asked for the next scene; a second press builds nothing
};
