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
#include "game/frame/placed.h"
#include "game/frame/placed_button.h"
#include "game/frame/script.h"

namespace {

using engine::Vec2;
using frame::PlacedButton;

// The pieces step by step as built. The exit confirmation, hidden at start: yes, no and the four
// promotion icons (the same picture pressed, each breathing) in one menu, the panel and the
// shade under it.
struct Exit {
  PlacedButton yes{"e_btn_yes.png", "e_btn_yes_p.png", layout::kHomeExitYes};
  PlacedButton no{"e_btn_no.png", "e_btn_no_p.png", layout::kHomeExitNo};
  PlacedButton promo[4] = {{"sh_moreGames1.png", "sh_moreGames1.png", layout::kHomeIcons[0]},
                           {"sh_moreGames2.png", "sh_moreGames2.png", layout::kHomeIcons[1]},
                           {"sh_moreGames3.png", "sh_moreGames3.png", layout::kHomeIcons[2]},
                           {"sh_moreGames4.png", "sh_moreGames4.png", layout::kHomeIcons[3]}};
  int menuZ = 515;
  frame::Placed panel{"e_overlay.png", layout::kCenter, 513};
  frame::Placed shade{"e_overlay_black.png", layout::kCenter, 512};  // opacity 200
};
constexpr Exit kExit;

// The pictures at the centre behind everything: the background, then the table over it.
constexpr frame::Placed kBackground{"sh_bg.jpg", layout::kCenter, 0};
constexpr frame::Placed kTable{"sh_tableItems.png", layout::kCenter, 0};

// Title sprite n (1..4), each waiting above the top edge: its sway once all four have dropped
// (0: it stays still). The first drops 1.5 s after the build, the next ones 0.4 s apart.
struct Title {
  struct Row {
    const char* picture;
    float sway;
  };
  Row sprite[4] = {
      {"sh_name_1.png", 0}, {"sh_name_2.png", 1}, {"sh_name_3.png", -2}, {"sh_name_4.png", 1}};
  Vec2 from{320, 1644};
  int z = 20;
  double firstDrop = 1.5;
  double gap = 0.4;
};
constexpr Title kTitle;

// The buttons, in one menu for the main buttons and one for the music toggle. The side buttons
// start off the left edge (the row's position) and slide to `to` in 2 s.
struct SideButton {
  PlacedButton button;
  Vec2 to;
};
struct Buttons {
  PlacedButton play{"sh_btn_play.png", "sh_btn_play_p.png", {170, 623}};
  SideButton moreGames{{"sh_more_games.png", "sh_more_games_p.png", {-140, 98}}, {105, 168}};
  SideButton rate{{"sh_btn_rate.png", "sh_btn_rate_p.png", {-140, 408}}, {105, 408}};
  SideButton sound{{"sh_btn_sound.png", "sh_btn_sound.png", {-140, 288}}, {105, 288}};
  SideButton mute{{"sh_btn_mute.png", "sh_btn_mute.png", {-140, 288}}, {105, 288}};
  int menuZ = 25;  // both menus
};
constexpr Buttons kButtons;

// The character slides in from off the right edge; its eyes sit in its own coordinates, at the
// middle of its screen-sized picture, and blink between the closed and the open picture.
struct Character {
  frame::Placed body{"sh_chr.png", {820, 548}, 3};
  frame::Placed eyes{"sh_eyes_close.png", layout::kCenter, 3};
  const char* eyesOpen = "sh_eyes_open.png";
};
constexpr Character kCharacter;

// Daily-bonus schedule: the "DBCOUNT" that offers the bonus, by "ARRVAL".
constexpr int kBonusSchedule[7] = {0, 3, 4, 5, 6, 7, 8};

// Forever: scale to (x1, y1), hold, scale to (x2, y2), hold: the side buttons' breathing.
engine::ActionPtr breathe(float x1, float y1, float x2, float y2) {
  return engine::forever(engine::seq(engine::scaleTo(0.5, x1, y1), engine::delay(1),
                                     engine::scaleTo(0.5, x2, y2), engine::delay(1)));
}

// A side button on menu at its start, sliding to its place.
engine::Button* slideIn(engine::Menu* menu, const SideButton& row, engine::ButtonCallback onPress,
                        const std::string& name) {
  engine::Button* b = frame::placeButton(menu, row.button, std::move(onPress), name);
  b->run(engine::moveTo(2, row.to));
  return b;
}

}  // namespace

bool Scene_Home::dailyBonusDue(int index, int counter) {
  if (index < 0 || index >= int(std::size(kBonusSchedule))) return false;
  return counter == kBonusSchedule[index];
}

bool Scene_Home::init() {
  setKeyReleased([this](int code) { onKey(code); });
  buildExitConfirmation();

  // Audio defaults where the shell has stored nothing: effects 5.0, music 0.1.
  auto& e = engine::get();
  e.audio().setEffectsVolume(e.settings().getFloat("soundsVolume", 5.0f));
  e.audio().setMusicVolume(e.settings().getFloat("musicVolume", 0.1f));
  if (getMusicState() == 1) e.audio().playMusic(kMusic, true);

  frame::place(this, kBackground, "background");
  buildTitle();
  buildButtons();
  frame::place(this, kTable, "tableItems");
  buildCharacter();

  muteButton->setVisible(getMusicState() == 0);
  bonusCounter = e.settings().getInt("DBCOUNT", 0);
  bonusIndex = e.settings().getInt("ARRVAL", 0);
  return true;
}

void Scene_Home::buildExitConfirmation() {
  auto onPress = [this](engine::Button* b) { backMenuCallback(b); };
  exitMenu = add(engine::Menu::create(), kExit.menuZ, "exitMenu");
  yesButton = frame::placeButton(exitMenu, kExit.yes, onPress, "yesButton");
  noButton = frame::placeButton(exitMenu, kExit.no, onPress, "noButton");
  for (int n = 0; n < 4; ++n) {
    promoIcon[n] =
        frame::placeButton(exitMenu, kExit.promo[n], onPress, "promoIcon" + std::to_string(n + 1));
    Animations::scaleUpDown2(promoIcon[n]);
  }
  exitMenu->setVisible(false);

  exitPanel = frame::placeHidden(this, kExit.panel, "exitPanel");
  exitShade = frame::placeHidden(this, kExit.shade, "exitShade");
  exitShade->setOpacity(200);
}

void Scene_Home::buildTitle() {
  for (int n = 0; n < 4; ++n)
    titleSprite[n] = frame::place(this, kTitle.sprite[n].picture, kTitle.from, kTitle.z,
                                  "titleSprite" + std::to_string(n + 1));
  auto drop = [this] { dropNextTitle(); };
  run(frame::beats({{kTitle.firstDrop, drop},
                    {kTitle.gap, drop},
                    {kTitle.gap, drop},
                    {kTitle.gap, drop},
                    {kTitle.gap, [this] { startTitleWobble(); }}}));
}

void Scene_Home::dropNextTitle() {
  if (titleIndex + 1 >= int(titleSprite.size())) return;
  ++titleIndex;
  titleSprite[titleIndex]->run(
      motions::slideInBounce(layout::kCenter, motions::Slide().taking(0.4)));
}

void Scene_Home::startTitleWobble() {
  for (int n = 0; n < 4; ++n)
    if (kTitle.sprite[n].sway != 0)
      titleSprite[n]->run(motions::wobble(kTitle.sprite[n].sway, 0.5));
}

void Scene_Home::buildButtons() {
  auto onPress = [this](engine::Button* b) { eventHandler(b); };
  engine::Menu* menu = add(engine::Menu::create(), kButtons.menuZ, "mainMenu");
  playButton = frame::placeButton(menu, kButtons.play, onPress, "playButton");
  playButton->setScale(0);
  engine::Button* play = playButton;
  playButton->run(
      engine::seq(engine::delay(2), engine::scaleTo(1, 1.0f), engine::scaleTo(0.1, 0.9f),
                  engine::scaleTo(0.1, 1.0f), engine::call([play] {
                    play->run(engine::forever(engine::seq(engine::scaleTo(0.5, 1.0f, 1.1f),
                                                          engine::scaleTo(0.5, 1.1f, 1.0f))));
                    play->run(motions::wobble(10, 1));
                  })));
  moreGamesButton = slideIn(menu, kButtons.moreGames, onPress, "moreGamesButton");
  moreGamesButton->run(breathe(1.1f, 1.0f, 1.0f, 1.1f));
  rateButton = slideIn(menu, kButtons.rate, onPress, "rateButton");
  rateButton->run(breathe(1.0f, 1.1f, 1.1f, 1.0f));  // opposite phase to more games

  auto onToggle = [this](engine::Button* b) { menuSoundCallback(b); };
  engine::Menu* sounds = add(engine::Menu::create(), kButtons.menuZ, "soundMenu");
  soundButton = slideIn(sounds, kButtons.sound, onToggle, "soundButton");
  soundButton->run(motions::wobble(45, 1));
  // Added second, so the mute button draws over the sound button.
  muteButton = slideIn(sounds, kButtons.mute, onToggle, "muteButton");
}

void Scene_Home::buildCharacter() {
  character = frame::place(this, kCharacter.body, "character");
  eyes = frame::place(character, kCharacter.eyes, "eyes");
  MyClass::eyeOpenClose(eyes, kCharacter.eyesOpen, kCharacter.eyes.picture);
  character->run(engine::seq(engine::moveTo(1, layout::kCenter), engine::moveBy(0.1, {30, 0}),
                             engine::moveBy(0.1, {-30, 0})));
}
