// The game's recurring effects: sparkle with a cheer, blinking, coin flights, pop-up swap,
// the level-complete reveal. Each starts actions and returns at once.
#pragma once

namespace engine {
class Label;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

class MyClass {
 public:
  MyClass() = delete;
  static void Sparking(engine::ParticleSystem* particles, int range);
  static void eyeOpenClose(engine::Sprite* sprite, const char* first, const char* second);
  static void levelComplete(engine::Node* menu, engine::ParticleSystem* particles);
  // Store form: the coin flies to (320, 808); the label shows amount when it arrives.
  static void coins(engine::Sprite* coin, engine::Label* label, int amount);
  // Daily-bonus form: the coin flies to the label and bursts the particles there.
  static void coins(engine::Sprite* coin, engine::Label* label, engine::ParticleSystem* particles,
                    int amount);
  static void miniGameBtn(engine::Node* incoming, engine::Node* outgoing);
  static void ScaleTo(engine::Node* node);
  static void rateUs();
  static void moreGames();
};
