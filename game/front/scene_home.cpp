#include "game/front/scene_home.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/motion.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/base/music_state.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"

namespace {

using engine::Vec2;

// Pictures: a button has a normal and a pressed picture.
struct Pictures {
  const char* normal;
  const char* pressed;
};
constexpr const char* kBackgroundPicture = "sh_bg.jpg";
constexpr const char* kTablePicture = "sh_tableItems.png";
constexpr const char* kTitlePrefix = "sh_name_";  // + 1..4 + ".png"
constexpr const char* kCharacterPicture = "sh_chr.png";
constexpr const char* kEyesOpen = "sh_eyes_open.png";
constexpr const char* kEyesClosed = "sh_eyes_close.png";
constexpr Pictures kPlayPictures{"sh_btn_play.png", "sh_btn_play_p.png"};
constexpr Pictures kMoreGamesPictures{"sh_more_games.png", "sh_more_games_p.png"};
constexpr Pictures kRatePictures{"sh_btn_rate.png", "sh_btn_rate_p.png"};
constexpr Pictures kSoundPictures{"sh_btn_sound.png", "sh_btn_sound.png"};
constexpr Pictures kMutePictures{"sh_btn_mute.png", "sh_btn_mute.png"};
constexpr const char* kExitPanelPicture = "e_overlay.png";
constexpr const char* kExitShadePicture = "e_overlay_black.png";

// Exit confirmation.
constexpr Pictures kYesPictures{"e_btn_yes.png", "e_btn_yes_p.png"};
constexpr Pictures kNoPictures{"e_btn_no.png", "e_btn_no_p.png"};
constexpr const char* kPromoPictures[4] = {"sh_moreGames1.png", "sh_moreGames2.png",
                                           "sh_moreGames3.png", "sh_moreGames4.png"};
constexpr int kExitMenuZ = 515, kExitPanelZ = 513, kExitShadeZ = 512;
constexpr float kExitShadeOpacity = 200;

// Audio defaults when the shell has stored nothing.
constexpr float kDefaultSoundsVolume = 5.0f;
constexpr float kDefaultMusicVolume = 0.1f;
constexpr const char* kHomeMusic = "m_bg.mp3";

// Background and title.
constexpr int kTitleCount = 4;
constexpr Vec2 kTitleStart{320, 1644};  // above the top edge
constexpr int kTitleZ = 20;
constexpr double kTitleFirstDrop = 1.5, kTitleDropGap = 0.4, kTitleFall = 0.4;
// Title sprites 2 to 4 sway forever (sprite 1 stays still): angle, seconds per leg.
constexpr float kTitleSway[kTitleCount] = {0, 1, -2, 1};
constexpr double kTitleSwaySeconds = 0.5;

// Main menu buttons.
constexpr Vec2 kPlayAt{170, 623};
constexpr double kPlayGrowDelay = 2, kPlayGrow = 1, kPlayPulse = 0.1;
constexpr float kPlayPulseScale = 0.9f;
constexpr double kPlaySquash = 0.5;
constexpr float kPlaySwing = 10;
constexpr double kPlaySwingSeconds = 1;
constexpr Vec2 kMoreGamesFrom{-140, 98}, kMoreGamesTo{105, 168};
constexpr Vec2 kRateFrom{-140, 408}, kRateTo{105, 408};
constexpr Vec2 kSoundFrom{-140, 288}, kSoundTo{105, 288};
constexpr double kSlideIn = 2;
constexpr double kBreath = 0.5, kBreathHold = 1;  // squash leg, then the pause after it
constexpr float kSoundSwing = 45;
constexpr double kSoundSwingSeconds = 1;
constexpr int kMenuZ = 25;

// Table and character.
constexpr Vec2 kCharacterFrom{820, 548};  // off the right edge
constexpr Vec2 kEyesAt{320, 548};         // in the character's own coordinates
constexpr int kCharacterZ = 3, kEyesZ = 3;
constexpr double kCharacterSlide = 1, kCharacterBump = 0.1;
constexpr Vec2 kCharacterBumpBy{30, 0};

// Daily-bonus schedule: the "DBCOUNT" that offers the bonus, by "ARRVAL".
constexpr int kBonusSchedule[7] = {0, 3, 4, 5, 6, 7, 8};

std::unique_ptr<engine::Button> button(Pictures p, engine::ButtonCallback onPress) {
  return engine::Button::create(p.normal, p.pressed, std::move(onPress));
}

// Forever: scale to (x1, y1), hold, scale to (x2, y2), hold: the side buttons' breathing.
engine::ActionPtr breathe(float x1, float y1, float x2, float y2) {
  return engine::forever(engine::seq(engine::scaleTo(kBreath, x1, y1), engine::delay(kBreathHold),
                                     engine::scaleTo(kBreath, x2, y2), engine::delay(kBreathHold)));
}

}  // namespace

std::unique_ptr<engine::Scene> Scene_Home::createScene() {
  return engine::Scene::with<Scene_Home>();
}

bool Scene_Home::dailyBonusDue(int index, int counter) {
  if (index < 0 || index >= int(std::size(kBonusSchedule))) return false;
  return counter == kBonusSchedule[index];
}

bool Scene_Home::init() {
  setKeyReleased([this](int code) { onKey(code); });
  buildExitConfirmation();

  auto& e = engine::get();
  e.audio().setEffectsVolume(e.settings().getFloat("soundsVolume", kDefaultSoundsVolume));
  e.audio().setMusicVolume(e.settings().getFloat("musicVolume", kDefaultMusicVolume));
  if (getMusicState() == 1) e.audio().playMusic(kHomeMusic, true);

  add(engine::Sprite::create(kBackgroundPicture), 0, "background")->setPosition(layout::kCenter);
  buildTitle();
  buildButtons();
  add(engine::Sprite::create(kTablePicture), 0, "tableItems")->setPosition(layout::kCenter);
  buildCharacter();

  muteButton->setVisible(getMusicState() == 0);
  bonusCounter = e.settings().getInt("DBCOUNT", 0);
  bonusIndex = e.settings().getInt("ARRVAL", 0);
  return true;
}

void Scene_Home::buildExitConfirmation() {
  auto menu = engine::Menu::create();
  auto onPress = [this](engine::Button* b) { backMenuCallback(b); };
  yesButton = menu->addButton(button(kYesPictures, onPress), 0, "yesButton");
  yesButton->setPosition(layout::kHomeExitYes);
  noButton = menu->addButton(button(kNoPictures, onPress), 0, "noButton");
  noButton->setPosition(layout::kHomeExitNo);
  for (int n = 0; n < 4; ++n) {
    promoIcon[n] =
        menu->addButton(engine::Button::create(kPromoPictures[n], kPromoPictures[n], onPress), 0,
                        "promoIcon" + std::to_string(n + 1));
    promoIcon[n]->setPosition(layout::kHomeIcons[n]);
    Animations::scaleUpDown2(promoIcon[n]);
  }
  menu->setVisible(false);
  exitMenu = add(std::move(menu), kExitMenuZ, "exitMenu");

  exitPanel = add(engine::Sprite::create(kExitPanelPicture), kExitPanelZ, "exitPanel");
  exitPanel->setPosition(layout::kCenter);
  exitPanel->setVisible(false);
  exitShade = add(engine::Sprite::create(kExitShadePicture), kExitShadeZ, "exitShade");
  exitShade->setPosition(layout::kCenter);
  exitShade->setOpacity(kExitShadeOpacity);
  exitShade->setVisible(false);
}

void Scene_Home::buildTitle() {
  for (int n = 0; n < kTitleCount; ++n) {
    std::string picture = kTitlePrefix + std::to_string(n + 1) + ".png";
    titleSprite[n] =
        add(engine::Sprite::create(picture), kTitleZ, "titleSprite" + std::to_string(n + 1));
    titleSprite[n]->setPosition(kTitleStart);
  }
  std::vector<engine::ActionPtr> drop;
  drop.push_back(engine::delay(kTitleFirstDrop));
  for (int n = 0; n < kTitleCount; ++n) {
    drop.push_back(engine::call([this] { dropNextTitle(); }));
    drop.push_back(engine::delay(kTitleDropGap));
  }
  drop.push_back(engine::call([this] { startTitleWobble(); }));
  run(engine::seq(std::move(drop)));
}

void Scene_Home::dropNextTitle() {
  if (titleIndex + 1 >= kTitleCount) return;
  ++titleIndex;
  titleSprite[titleIndex]->run(
      motions::slideInBounce(layout::kCenter, motions::Slide().taking(kTitleFall)));
}

void Scene_Home::startTitleWobble() {
  for (int n = 0; n < kTitleCount; ++n)
    if (kTitleSway[n] != 0) titleSprite[n]->run(motions::wobble(kTitleSway[n], kTitleSwaySeconds));
}

void Scene_Home::buildButtons() {
  auto menu = engine::Menu::create();
  auto onPress = [this](engine::Button* b) { eventHandler(b); };
  playButton = menu->addButton(button(kPlayPictures, onPress), 0, "playButton");
  playButton->setPosition(kPlayAt);
  playButton->setScale(0);
  engine::Button* play = playButton;
  playButton->run(engine::seq(
      engine::delay(kPlayGrowDelay), engine::scaleTo(kPlayGrow, 1.0f),
      engine::scaleTo(kPlayPulse, kPlayPulseScale), engine::scaleTo(kPlayPulse, 1.0f),
      engine::call([play] {
        play->run(engine::forever(engine::seq(engine::scaleTo(kPlaySquash, 1.0f, 1.1f),
                                              engine::scaleTo(kPlaySquash, 1.1f, 1.0f))));
        play->run(motions::wobble(kPlaySwing, kPlaySwingSeconds));
      })));

  moreGamesButton = menu->addButton(button(kMoreGamesPictures, onPress), 0, "moreGamesButton");
  moreGamesButton->setPosition(kMoreGamesFrom);
  moreGamesButton->run(engine::moveTo(kSlideIn, kMoreGamesTo));
  moreGamesButton->run(breathe(1.1f, 1.0f, 1.0f, 1.1f));

  rateButton = menu->addButton(button(kRatePictures, onPress), 0, "rateButton");
  rateButton->setPosition(kRateFrom);
  rateButton->run(engine::moveTo(kSlideIn, kRateTo));
  rateButton->run(breathe(1.0f, 1.1f, 1.1f, 1.0f));  // opposite phase to more games
  add(std::move(menu), kMenuZ, "mainMenu");

  auto sounds = engine::Menu::create();
  auto onToggle = [this](engine::Button* b) { menuSoundCallback(b); };
  soundButton = sounds->addButton(button(kSoundPictures, onToggle), 0, "soundButton");
  soundButton->setPosition(kSoundFrom);
  soundButton->run(engine::moveTo(kSlideIn, kSoundTo));
  soundButton->run(motions::wobble(kSoundSwing, kSoundSwingSeconds));
  // Added second, so the mute button draws over the sound button.
  muteButton = sounds->addButton(button(kMutePictures, onToggle), 0, "muteButton");
  muteButton->setPosition(kSoundFrom);
  muteButton->run(engine::moveTo(kSlideIn, kSoundTo));
  add(std::move(sounds), kMenuZ, "soundMenu");
}

void Scene_Home::buildCharacter() {
  character = add(engine::Sprite::create(kCharacterPicture), kCharacterZ, "character");
  character->setPosition(kCharacterFrom);
  eyes = character->add(engine::Sprite::create(kEyesClosed), kEyesZ, "eyes");
  eyes->setPosition(kEyesAt);
  MyClass::eyeOpenClose(eyes, kEyesOpen, kEyesClosed);
  character->run(engine::seq(engine::moveTo(kCharacterSlide, layout::kCenter),
                             engine::moveBy(kCharacterBump, kCharacterBumpBy),
                             engine::moveBy(kCharacterBump, kCharacterBumpBy * -1.0f)));
}
