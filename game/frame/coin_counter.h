// The coin counter of the daily bonus and the coin store: a bar, the coin that flies to it, the
// label on the bar and the burst where a coin lands (MyClass::coins moves them). The pictures
// and the font are the same in both; where each piece stands differs.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"

namespace engine {
class Label;
class ParticleSystem;
}  // namespace engine

namespace frame {

struct CoinCounter {
  // Where one piece stands and its z-order.
  struct Spot {
    engine::Vec2 at;
    int z;
  };
  struct Rows {
    Spot bar;       // "c_coin_menu.png"
    Spot coin;      // "c_coin.png", hidden until a coin flies
    Spot label;     // the font "f_DalelandsUncialCondensed.otf", 32 points, black
    Spot burst;     // "p_coin.plist", stopped
    bool barShown;  // the bar and the label show from the start
  };

  // Adds the bar, the coin, the label with text and the burst to parent, in this order, under
  // the debug names coinBar, coinSprite, coinLabel and coinBurst.
  static CoinCounter build(engine::Node* parent, const Rows& rows, const std::string& text);

  engine::Sprite* bar = nullptr;
  engine::Sprite* coin = nullptr;
  engine::Label* label = nullptr;
  engine::ParticleSystem* burst = nullptr;
};

}  // namespace frame
