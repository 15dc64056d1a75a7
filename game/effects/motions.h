// The recurring motions of the scenes, one builder each, parameterised by what the scenes vary.
// Each returns an action to run on the node: node->run(motions::wobble()). Durations are seconds,
// offsets design points, angles degrees (clockwise positive).
#pragma once

#include <functional>

#include "engine/motion.h"

namespace motions {

// Forever: rotate to +degrees in seconds, then to -degrees in seconds. The tool hint is the
// default; a negative angle swings the other way first (wobble(-2) goes to -2, then to 2).
engine::ActionPtr wobble(float degrees = 4, double seconds = 0.5);
// Forever: move by offset in seconds, then by -offset in seconds (hint arrows and hands).
engine::ActionPtr bob(engine::Vec2 offset = {0, 5}, double seconds = 0.3);
// Forever: move by (dx, 0) in seconds, then by (-dx, 0) (the done and next buttons). Two
// nudges on one node add up.
engine::ActionPtr nudge(float dx = 10, double seconds = 0.3);
// Once: move by (0, -depth) in seconds, then by (0, depth). A negative depth bounces up first.
engine::ActionPtr bounce(float depth = 30, double seconds = 0.1);
// Once: move by offset in seconds, then by -offset (a sideways bump, or any other direction).
engine::ActionPtr bounce(engine::Vec2 offset, double seconds = 0.1);

// How a slide-in goes: wait, move to the target, then the sound and the bounce. Set what differs
// from the defaults with the chainable setters, for example
//   slideInBounce({85, 848}, Slide().after(0.3).bounceBy({0, 20}).soundLast()).
struct Slide {
  double wait = 0;
  double seconds = 0.4;             // the move to the target
  const char* sound = "m_btn.mp3";  // null: no sound
  engine::Vec2 bounce{0, -30};      // first leg of the bounce; {0, 0}: no bounce
  double bounceSeconds = 0.1;       // each leg of the bounce
  bool soundAfterBounce = false;    // play the sound when the bounce has ended instead
  std::function<void()> done;       // called at the very end, if set

  Slide& after(double s);              // wait before the move
  Slide& taking(double s);             // length of the move
  Slide& withSound(const char* file);  // another sound
  Slide& silent();                     // no sound
  Slide& bounceBy(engine::Vec2 offset, double legSeconds = 0.1);
  Slide& noBounce();
  Slide& soundLast();                     // sound after the bounce
  Slide& then(std::function<void()> fn);  // call at the end
};
// Wait, move to target, play the sound, bounce, then call done: the tool bars' entrances and
// exits.
engine::ActionPtr slideInBounce(engine::Vec2 target, Slide how = {});

// Once: scale to 1.0 in grow, then to 0.9 and back to 1.0 in 0.1 s each (a pop-up opening in
// place: the battery, the lamp, the mobile's pop-up, the toppings, the germs).
engine::ActionPtr popOpen(double grow);
// The sound of every pop-up that opens or closes in a mini-game.
inline constexpr const char* kPopUpSound = "m_popUp.mp3";

// Stops everything the node runs and wobbles it again: one hint wobble at a time, two would
// fight over the angle.
void wobbleAfresh(engine::Node* node);
// Starts the default wobble and the default bob together (a hint that also bobs).
void wobbleAndBob(engine::Node* node);

// The pop-up entrance, run on a node whose scale the caller has set to 0: together, move to
// centre in grow, to centre + (0, 15) in 0.2 s and back to centre in settle; and scale to 1.0
// in grow. It neither places nor shows the node.
engine::ActionPtr popUpGrow(engine::Vec2 centre, double grow, double settle);
// Scale down to 0 in seconds, then hide.
engine::ActionPtr popDownShrink(double seconds);
// Plays a one-shot sound effect (an instant action); a null or empty file plays nothing.
engine::ActionPtr sound(const char* file);
// Plays a one-shot sound effect now: no loop, pitch 1, pan 0, gain 1.
void play(const char* file);

}  // namespace motions
