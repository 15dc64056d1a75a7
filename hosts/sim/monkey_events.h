// The random events of a monkey run: script lines picked from what the running scene shows, so
// that the random play actually plays (tools are dragged onto sprites, buttons are pressed, the
// way back into a mini-game is taken after Back has left it).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/random.h"

namespace sim {

// What an event does, for the run's summary.
enum class MonkeyMove {
  Tap,
  Drag,
  Rub,
  Sweep,
  Wait,
  Back,
  OtherKey,
  BackgroundPair,
  VideoAnswer,
  ShellCoins,
  ShellBonus,
  ShellRelock,
  Dawdle,
  KnownWay,
  Relaunch,
};
inline constexpr int kMonkeyMoves = int(MonkeyMove::Relaunch) + 1;
const char* moveName(MonkeyMove move);

struct MonkeyEvent {
  MonkeyMove move = MonkeyMove::Wait;
  std::vector<std::string> lines;  // script lines; empty for a relaunch
};

class MonkeyEvents {
 public:
  explicit MonkeyEvents(unsigned seed) : rng_(seed) {}

  // The next event for the director's state. framesInScene counts the frames the running scene
  // has run since it was entered (a loading scene that never starts a mini-game is relaunched).
  MonkeyEvent next(const engine::Director& director, long framesInScene);

 private:
  struct Target {
    engine::Rect box;
    bool guided = false;  // named in the scene's guide table
  };
  void collectTargets(const engine::Director& director);
  bool chance(double p) { return rng_.unit() < p; }
  int between(int lo, int hi) { return rng_.between(lo, hi); }
  engine::Vec2 anywhere();
  // A point in a shown node's box most of the time, anywhere on the screen otherwise; guided
  // targets first when preferGuided holds.
  engine::Vec2 point(bool preferGuided = false);
  // Where a child picks something up: a tool or another small sprite most of the time.
  engine::Vec2 grabPoint();
  // A point in one of the targets (anywhere when there are none).
  engine::Vec2 inside(const std::vector<Target>* from);

  MonkeyEvent frontEvent();
  MonkeyEvent loadingEvent(long framesInScene);
  MonkeyEvent gameEvent();
  MonkeyEvent videoEvent();
  MonkeyEvent fadeEvent();
  MonkeyEvent tap(engine::Vec2 at);
  MonkeyEvent drag();
  MonkeyEvent rub();
  MonkeyEvent sweep();
  MonkeyEvent wait(int minFrames, int maxFrames);
  MonkeyEvent back();
  MonkeyEvent backgroundPair();
  // Steering so that every scene gets its share of a long run: see next().
  bool underServed(std::string_view scene) const;
  MonkeyEvent steer(std::string_view scene, MonkeyEvent planned);

  engine::Random rng_;
  std::vector<Target> targets_;
  std::vector<Target> guided_;
  std::vector<Target> small_;  // boxes a finger can pick up
  std::vector<Target> grab_;   // of those, the ones named like tools
  std::vector<Target> video_;  // the way to a rewarded video: locked items' badges, video button
  std::map<std::string, long, std::less<>> seen_;  // events so far by running scene
  long total_ = 0;
  long framesInScene_ = 0;
};

}  // namespace sim
