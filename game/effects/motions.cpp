/*
 * Composes the engine's basic actions into the recurring motions. The builders only return an
 * action, and nothing moves until a node runs it; wobbleAfresh and wobbleAndBob run theirs at
 * once, and play sounds immediately. Slide gathers the options that slideInBounce turns into one
 * sequence.
 */
#include "game/effects/motions.h"

#include <string>
#include <vector>

#include "engine/engine.h"

namespace motions {

namespace {
// The pop-up's overshoot above its resting point, and how long it takes to get there.
constexpr engine::Vec2 kPopUpRise{0, 15};
constexpr double kPopUpRiseSeconds = 0.2;
// The opening pop-up's dip after it has grown, each way.
constexpr float kPopOpenDip = 0.9f;
constexpr double kPopOpenDipSeconds = 0.1;
}  // namespace

using engine::ActionPtr;
using engine::Vec2;

// Each setter returns the same object, so calls chain on a temporary Slide before it is passed by
// value.
Slide& Slide::after(double s) {
  wait = s;
  return *this;
}
Slide& Slide::taking(double s) {
  seconds = s;
  return *this;
}
Slide& Slide::withSound(const char* file) {
  // Only the pointer is kept, so the text must live until slideInBounce has copied it through
  // sound().
  sound = file;
  return *this;
}
Slide& Slide::silent() {
  sound = nullptr;
  return *this;
}
Slide& Slide::bounceBy(Vec2 offset, double legSeconds) {
  bounce = offset;
  bounceSeconds = legSeconds;
  return *this;
}
Slide& Slide::noBounce() {
  bounce = {};
  return *this;
}
Slide& Slide::soundLast() {
  soundAfterBounce = true;
  return *this;
}
Slide& Slide::then(std::function<void()> fn) {
  done = std::move(fn);
  return *this;
}

// The angles are absolute: starting from 0, the first leg of the default turns 4 degrees, each
// later one 8 in the same time.
ActionPtr wobble(float degrees, double seconds) {
  return engine::forever(
      engine::seq(engine::rotateTo(seconds, degrees), engine::rotateTo(seconds, -degrees)));
}

// Both legs are relative, so the node swings from wherever it stands and each round ends where it
// began.
ActionPtr bob(Vec2 offset, double seconds) {
  return engine::forever(
      engine::seq(engine::moveBy(seconds, offset), engine::moveBy(seconds, offset * -1.0f)));
}

ActionPtr nudge(float dx, double seconds) {
  return bob({dx, 0}, seconds);
}

ActionPtr bounce(float depth, double seconds) {
  return bounce(Vec2{0, -depth}, seconds);
}

ActionPtr bounce(Vec2 offset, double seconds) {
  return engine::seq(engine::moveBy(seconds, offset), engine::moveBy(seconds, offset * -1.0f));
}

// With the defaults and target (85, 848): move for 0.4 s, play the sound, dip to (85, 818) and
// return, 0.6 s in all.
ActionPtr slideInBounce(Vec2 target, Slide how) {
  std::vector<ActionPtr> parts;
  if (how.wait > 0) parts.push_back(engine::delay(how.wait));
  parts.push_back(engine::moveTo(how.seconds, target));
  if (!how.soundAfterBounce) parts.push_back(sound(how.sound));
  if (how.bounce != Vec2{}) parts.push_back(bounce(how.bounce, how.bounceSeconds));
  if (how.soundAfterBounce) parts.push_back(sound(how.sound));
  if (how.done) parts.push_back(engine::call(std::move(how.done)));
  return engine::seq(std::move(parts));
}

// The node reaches full size as the first move ends; with grow 0.8 and settle 0.3 the whole
// entrance lasts 1.3 s.
ActionPtr popUpGrow(Vec2 centre, double grow, double settle) {
  return engine::together(engine::seq(engine::moveTo(grow, centre),
                                      engine::moveTo(kPopUpRiseSeconds, centre + kPopUpRise),
                                      engine::moveTo(settle, centre)),
                          engine::scaleTo(grow, 1.0f));
}

ActionPtr popOpen(double grow) {
  return engine::seq(engine::scaleTo(grow, 1.0f), engine::scaleTo(kPopOpenDipSeconds, kPopOpenDip),
                     engine::scaleTo(kPopOpenDipSeconds, 1.0f));
}

void wobbleAfresh(engine::Node* node) {
  node->stopAllActions();
  node->run(wobble());
}

// One action turns the node and the other moves it, so they can run side by side.
void wobbleAndBob(engine::Node* node) {
  node->run(wobble());
  node->run(bob());
}

// The node is left at scale 0, so showing it again also needs a new scale.
ActionPtr popDownShrink(double seconds) {
  return engine::seq(engine::scaleTo(seconds, 0.0f), engine::hide());
}

ActionPtr sound(const char* file) {
  // The action may run long after this call, so it owns a copy of the name; null becomes empty,
  // which play ignores.
  std::string name = file ? file : "";
  return engine::call([name = std::move(name)] { play(name.c_str()); });
}

void play(const char* file) {
  if (!file || !*file || !engine::exists()) return;
  engine::get().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace motions
