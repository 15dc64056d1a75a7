// Rubbing: a tool dragged over dirt, stains or fungus clears a spot after enough rubs. Every
// rubbing tool of every game goes through rub(); a game states only its spots and its rule.
//
//   if (dusterHeld && box(dirt[n]).contains(p) &&
//       frame::rub(*this, rubCount, kDusterRub, {dirt[n], dirtOpacity[n], kDirtPos[n]}))
//     ...  // the spot has just cleared
#pragma once

#include "engine/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace frame {

class MiniGame;

// Where a cleared spot goes: off every screen, so no later move can hit it again.
inline constexpr engine::Vec2 kOutOfReach{10320, 1548};

// What one rubbing tool does differently; the rest is common to all of them. A rub fades the spot
// by `fade` (from 255); at 29 or less it clears. The scene's rub count grows by 2 a rub and the
// sound plays when it is a multiple of 30, so it is heard on the first rub and every 15th.
struct RubRule {
  int fade = 5;
  const char* sound = "m_towel.mp3";
  // The car's buffer adds to the count before the sound test, so its first rub is silent.
  bool countBeforeSound = false;
};

// One spot as the scene holds it. Set only what the spot has: a game without a stored hit box
// or without a hint leaves them null.
struct RubSpot {
  engine::Sprite* sprite = nullptr;
  int* opacity = nullptr;          // the spot's opacity as rubbed so far
  engine::Vec2 sparkleAt;          // doneSparkle waits here after every rub
  bool* clean = nullptr;           // set when the spot clears
  engine::Node* hint = nullptr;    // the arrow or hand over the spot, hidden when it clears
  engine::Rect* hitBox = nullptr;  // a stored hit box, refreshed out of reach when it clears
};

// One rub of spot: fade it, move doneSparkle to it, sound and count; when it clears: opacity 0,
// its flag set, its hint hidden, out of reach, and a sparkle (range 5). True when it has just
// cleared.
bool rub(MiniGame& scene, int& rubCount, const RubRule& rule, const RubSpot& spot);

}  // namespace frame
