// Small reusable operations on nodes and on the stored unlock progress.
#pragma once

#include <string_view>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Animations {
 public:
  Animations() = delete;
  // Swaps a sprite's picture; size follows the picture, everything else stays.
  static void changetexture(engine::Sprite* sprite, std::string_view picture);
  // Breathing: forever scale to 0.7 in 1 s, then to 0.8 in 1 s.
  static void scaleUpDown2(engine::Node* node);
  // "HighestLevel" becomes the larger of itself and "SelectedLevel".
  static void unlockScene();
};
