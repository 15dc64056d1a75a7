// The skateboard's repair: the touch particle, the pick-up rules of the three tools, rubbing
// the dirt and grime spots, the screwing sequence, and the way home of a tool let go early.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"
#include "game/effects/my_class.h"
#include "game/frame/rubbing.h"
#include "game/frame/touch_trail.h"
#include "game/games/skateboard/scene_skate_board.h"

using engine::Vec2;
using namespace skate;

namespace {

// Duster and brush share the scene's rub count, so the sound keeps its beat across tools and
// spots; each rub takes 3 off a spot, so the 76th cleans it (255 - 3 * 76 = 27).
constexpr frame::RubRule kSpotRub{.fade = 3};

// The duster's and the brush's exits once their spots are clean: the tool moves there (the
// duster home, the brush away) and hides, then its button leaves to kButtonOut.
constexpr std::array<Vec2, 2> kToolOut = {{kToolHome[0], {-215, 588}}};
constexpr double kToolOutSeconds = 1.0, kButtonOutSeconds = 1.0;

// The screwing sequence: to the screw, four turns, back to the slot; after the second screw the
// screwdriver's button leaves.
constexpr struct {
  Vec2 atScrew{80, -90};  // from the screw's position
  double moveSeconds = 1.0;
  int turns = 4;
  double turnHalf = 0.2, lastTurnRest = 0.6;
  const char* sound = "m_screw.mp3";
  const char* driverTurning = "ssb_screw_driver_2.png";
  const char* screwTurning = "ssb_screw_1.png";
  double buttonOutSeconds = 0.3;
  Vec2 buttonOut{-515, 588};
} kScrewing{};

bool all(const auto& flags) {
  return std::all_of(flags.begin(), flags.end(), [](bool b) { return b; });
}

// One duster's or brush's row of spots as the scene holds them.
template <std::size_t N>
struct SpotRow {
  std::array<engine::Sprite*, N>& sprite;
  std::array<engine::Sprite*, N>& arrow;
  std::array<int, N>& opacity;
  const std::array<Vec2, N>& at;
  std::array<bool, N>& clean;
  std::array<engine::Rect, N>& box;
};

// Rubs every spot of the row under the point; true when the last one has just cleared.
template <std::size_t N>
bool rubRow(frame::MiniGame& scene, int& rubCount, int& currentIndex, Vec2 p, SpotRow<N> row) {
  for (std::size_t n = 0; n < N; ++n) {
    if (row.clean[n] || !row.box[n].contains(p)) continue;
    currentIndex = int(n);
    if (frame::rub(scene, rubCount, kSpotRub,
                   {row.sprite[n], &row.opacity[n], row.at[n], &row.clean[n], row.arrow[n],
                    &row.box[n]}) &&
        all(row.clean))
      return true;  // the other spots are clean already
  }
  return false;
}

}  // namespace

// --- Touch began: the touch particle, the box refresh, the pick-up rules, then the decoration.

void Scene_SkateBoard::onTouchBegan(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  frame::trailDown(touchParticle, touchParticleOn, p);
  refreshBoxes();
  if (!pickUp(p)) decorTouch(p);
}

void Scene_SkateBoard::refreshBoxes() {
  // Taken from the sprites whether shown or not: a hidden tool waits on its button's slot.
  dusterBox = box(duster);
  brushBox = box(brush);
  driverBox = box(screwdriver);
  for (int n = 0; n < kDirtSpots; ++n) dirtBox[n] = box(dirt[n]);
  for (int n = 0; n < kGrimeSpots; ++n) grimeBox[n] = box(grime[n]);
}

bool Scene_SkateBoard::pickUp(Vec2 p) {
  auto take = [this](engine::Sprite* tool, bool& held, int button) {
    click();
    held = true;
    busy = true;
    tool->setVisible(true);
    tool->setScale(1.0f);
    toolButton[button]->stopAllActions();
    return true;
  };
  if (dusterBox.contains(p) && introDone && !busy && !dusterHeld && !dusterDone)
    return take(duster, dusterHeld, 0);
  if (brushBox.contains(p) && dusterDone && !busy && !brushHeld && !brushDone)
    return take(brush, brushHeld, 1);
  if (driverBox.contains(p) && brushDone && !busy && !driverHeld && !driverDone)
    return take(screwdriver, driverHeld, 2);
  return false;
}

// --- Touch moved: the particle and the tool in hand follow the finger.

void Scene_SkateBoard::onTouchMoved(const engine::Touch& touch) {
  const Vec2 p = touch.location;
  touchParticle->setPosition(p);
  if (dusterHeld) {
    duster->setPosition(p);
    rubDirt(p);
  }
  if (brushHeld) {
    brush->setPosition(p);
    rubGrime(p);
  }
  if (driverHeld) {
    screwdriver->setPosition(p);
    driveScrew(p);
  }
}

void Scene_SkateBoard::rubDirt(Vec2 p) {
  if (rubRow<kDirtSpots>(*this, rubCount, currentIndex, p,
                         {dirt, dirtArrow, dirtOpacity, kDirtPos, dirtClean, dirtBox}))
    toolFinished(0, dusterHeld, dusterDone);
}

void Scene_SkateBoard::rubGrime(Vec2 p) {
  if (rubRow<kGrimeSpots>(*this, rubCount, currentIndex, p,
                          {grime, grimeArrow, grimeOpacity, kGrimePos, scrubbed, grimeBox}))
    toolFinished(1, brushHeld, brushDone);
}

void Scene_SkateBoard::toolFinished(int n, bool& held, bool& done) {
  engine::Sprite* tool = n == 0 ? duster : brush;
  held = false;
  tool->run(engine::seq(
      engine::moveTo(kToolOutSeconds, kToolOut[n]), engine::call([this, n, tool, &done] {
        done = true;
        tool->setVisible(false);
        toolButton[n]->run(
            engine::seq(engine::moveTo(kButtonOutSeconds, kButtonOut), engine::call([this, n] {
                          busy = false;
                          // After the brush the arrows mark the screws.
                          for (engine::Sprite* a : grimeArrow) a->setVisible(true);
                          toolButton[n + 1]->run(motions::wobble());
                        })));
      })));
}

// --- Screwdriver.

void Scene_SkateBoard::driveScrew(Vec2 p) {
  for (int n = 0; n < kScrews; ++n) {
    if (!screwBox[n].contains(p)) continue;
    currentIndex = n;
    doneSparkle->setPosition(kScrewPos[n]);
    driverHeld = false;
    engine::Sprite* driver = screwdriver;
    engine::Sprite* turned = screw[n];
    std::vector<engine::ActionPtr> parts;
    parts.push_back(engine::moveTo(kScrewing.moveSeconds, kScrewPos[n] + kScrewing.atScrew));
    for (int t = 0; t < kScrewing.turns; ++t) {
      parts.push_back(engine::call([driver, turned] {
        motions::play(kScrewing.sound);
        Animations::changetexture(driver, kScrewing.driverTurning);
        Animations::changetexture(turned, kScrewing.screwTurning);
      }));
      parts.push_back(engine::delay(kScrewing.turnHalf));
      parts.push_back(engine::call([driver, turned] {
        Animations::changetexture(driver, kDriverResting);
        Animations::changetexture(turned, kScrewResting);
        motions::play(kScrewing.sound);
      }));
      parts.push_back(
          engine::delay(t == kScrewing.turns - 1 ? kScrewing.lastTurnRest : kScrewing.turnHalf));
    }
    parts.push_back(engine::moveTo(kScrewing.moveSeconds, kToolHome[2]));
    parts.push_back(engine::call([this, n] { screwTightened(n); }));
    screwdriver->run(engine::seq(std::move(parts)));
    return;  // one screw per visit: the screwdriver cannot run two sequences at once
  }
}

void Scene_SkateBoard::screwTightened(int n) {
  grimeArrow[n]->setVisible(false);
  screwdriver->setVisible(false);
  busy = false;
  screwed[n] = true;  // a screw tightened again counts nothing new
  MyClass::Sparking(doneSparkle, kSparkStep);
  toolButton[2]->run(motions::wobble());
  if (!all(screwed)) return;
  toolButton[2]->stopAllActions();
  driverHeld = false;
  driverDone = true;
  toolButton[2]->run(engine::moveTo(kScrewing.buttonOutSeconds, kScrewing.buttonOut));
  // The decoration begins.
  for (engine::Sprite* tab : decorTab) tab->run(motions::wobble());
}

// --- Touch ended: the particle stops; a tool let go early goes home and its button wobbles.

void Scene_SkateBoard::onTouchEnded(const engine::Touch& touch) {
  (void)touch;
  frame::trailUp(touchParticle, touchParticleOn);
  letGo();
}

void Scene_SkateBoard::letGo() {
  struct Held {
    bool* held;
    engine::Sprite* tool;
    int button;
  };
  for (const Held& h : {Held{&dusterHeld, duster, 0}, Held{&brushHeld, brush, 1},
                        Held{&driverHeld, screwdriver, 2}}) {
    engine::Sprite* tool = h.tool;
    engine::Sprite* button = toolButton[h.button];
    letGoTool(*h.held, tool, kToolHome[h.button], [tool, button] {
      tool->setVisible(false);
      button->run(motions::wobble());
    });
  }
}
