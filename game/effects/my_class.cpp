#include "game/effects/my_class.h"

#include <string>

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/motion.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "game/base/layout.h"
#include "game/bridge/private_message.h"
#include "game/effects/animations.h"
#include "game/effects/motions.h"

namespace {

using engine::Vec2;

// Sparkle: the chime, the cheers ("m_random_" + (k + 1) + ".mp3" for k = 0..9), burst length.
constexpr const char* kSparkSound = "m_sparking.mp3";
constexpr int kCheerCount = 10;
constexpr double kSparkSeconds = 1.0;

// Blinking: the pictures' order and how long each stays.
constexpr double kBlinkShort = 0.2;
constexpr double kBlinkLong = 1.0;

// Level complete: the burst, then the board grows in, then the interstitial request.
constexpr const char* kSceneDoneSound = "m_scene_done.mp3";
constexpr double kBoardDelay = 1.0;
constexpr double kBoardGrow = 0.8;
constexpr double kBoardSettle = 0.3;
constexpr double kAdDelay = 1.0;
constexpr double kTailWait = 1.0;
constexpr std::string_view kBoardAd = "showSlot3";

// Coins: the flight to the counter.
constexpr const char* kCoinSound = "m_coin.mp3";
constexpr float kCoinStartScale = 2.0f;
constexpr double kCoinFlight = 0.5;
constexpr Vec2 kStoreCounter{320, 808};
constexpr double kCoinBurst = 1.0;

// Pop-up swap: the incoming panel drops from above the top edge, the outgoing one falls away.
constexpr Vec2 kPanelAbove{320, 1548};
constexpr double kPanelGrow = 0.6;
constexpr double kPanelSettle = 0.2;
constexpr Vec2 kPanelDrop{0, -1000};
constexpr double kPanelLeave = 0.6;

// Pulse.
constexpr float kPulseLarge = 1.0f;
constexpr float kPulseSmall = 0.9f;
constexpr double kPulseSeconds = 0.3;

// The cheer for one draw, or an empty name when the draw falls outside the ten cheers.
std::string cheerFor(int range) {
  if (range <= 0) return {};  // no draw can be made from an empty range
  int k = engine::gameRandom().draw() % range;
  if (k < 0 || k >= kCheerCount) return {};
  return "m_random_" + std::to_string(k + 1) + ".mp3";
}

// An emission burst on p: restart now, stop after seconds.
engine::ActionPtr burst(engine::ParticleSystem* p, double seconds) {
  return engine::seq(engine::call([p] { p->restart(); }), engine::delay(seconds),
                     engine::call([p] { p->stop(); }));
}

}  // namespace

void MyClass::Sparking(engine::ParticleSystem* particles, int range) {
  if (!particles) return;
  engine::ParticleSystem* p = particles;
  p->run(engine::seq(engine::call([p] { p->restart(); }), motions::sound(kSparkSound),
                     engine::call([range] {
                       std::string cheer = cheerFor(range);
                       motions::play(cheer.c_str());
                     }),
                     engine::delay(kSparkSeconds), engine::call([p] { p->stop(); })));
}

void MyClass::eyeOpenClose(engine::Sprite* sprite, const char* first, const char* second) {
  if (!sprite) return;
  std::string a = first ? first : "", b = second ? second : "";
  engine::Sprite* s = sprite;
  auto set = [s](const std::string& picture) {
    return engine::call([s, picture] { Animations::changetexture(s, picture); });
  };
  sprite->run(engine::forever(
      engine::seq(set(a), engine::delay(kBlinkShort), set(b), engine::delay(kBlinkShort), set(a),
                  engine::delay(kBlinkLong), set(b), engine::delay(kBlinkShort))));
}

void MyClass::levelComplete(engine::Node* menu, engine::ParticleSystem* particles) {
  Animations::unlockScene();
  if (!menu || !particles) return;
  engine::Node* m = menu;
  engine::ParticleSystem* p = particles;
  p->run(engine::seq(engine::call([p] {
                       motions::play(kSceneDoneSound);
                       p->restart();
                     }),
                     engine::delay(kBoardDelay), engine::call([p, m] {
                       p->stop();
                       m->setScale(0);
                       m->setVisible(true);
                       m->run(motions::popUpGrow(layout::kCenter, kBoardGrow, kBoardSettle));
                     }),
                     engine::delay(kAdDelay), engine::call([] { privateMessage(kBoardAd); }),
                     engine::delay(kTailWait)));
}

void MyClass::coins(engine::Sprite* coin, engine::Label* label, int amount) {
  if (!coin || !label) return;
  engine::Label* l = label;
  coin->setVisible(true);
  coin->setScale(kCoinStartScale);
  motions::play(kCoinSound);
  // The counter changes only when the coin arrives.
  coin->run(engine::together(
      engine::seq(engine::moveTo(kCoinFlight, kStoreCounter),
                  engine::call([l, amount] { l->setText(std::to_string(amount)); }),
                  engine::hide()),
      engine::scaleTo(kCoinFlight, 0.0f)));
}

void MyClass::coins(engine::Sprite* coin, engine::Label* label, engine::ParticleSystem* particles,
                    int amount) {
  if (!coin || !label || !particles) return;
  engine::Label* l = label;
  engine::ParticleSystem* p = particles;
  coin->setVisible(true);
  coin->setScale(kCoinStartScale);
  p->setPosition(l->position());
  motions::play(kCoinSound);
  coin->run(engine::together(
      engine::seq(engine::moveTo(kCoinFlight, l->position()), engine::call([p, l, amount] {
                    p->run(burst(p, kCoinBurst));
                    l->setText(std::to_string(amount));
                  }),
                  engine::hide()),
      engine::scaleTo(kCoinFlight, 0.0f)));
}

void MyClass::miniGameBtn(engine::Node* incoming, engine::Node* outgoing) {
  if (incoming) {
    incoming->setPosition(kPanelAbove);
    incoming->setScale(0);
    incoming->setVisible(true);
    incoming->run(motions::popUpGrow(layout::kCenter, kPanelGrow, kPanelSettle));
  }
  if (outgoing) {
    outgoing->run(
        engine::together(engine::seq(engine::moveBy(kPanelLeave, kPanelDrop), engine::hide()),
                         engine::scaleTo(kPanelLeave, 0.0f)));
  }
}

void MyClass::ScaleTo(engine::Node* node) {
  if (!node) return;
  node->run(engine::forever(engine::seq(engine::scaleTo(kPulseSeconds, kPulseLarge),
                                        engine::scaleTo(kPulseSeconds, kPulseSmall))));
}

// The rate and more-games buttons of these menus do nothing on purpose; the scenes that link
// to the store send "rateUs" and "moreGames" themselves.
void MyClass::rateUs() {}
void MyClass::moreGames() {}
