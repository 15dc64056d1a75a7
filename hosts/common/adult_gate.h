// The grown-ups' gate a host puts in front of every address the game asks it to open: "Type the
// number: seven four two nine" over a keypad of the digits 1 to 9 in shuffled order. A child who
// cannot read yet cannot answer it; an adult needs a few seconds. Random tapping cannot get
// through: every ended touch that is not the next digit (another key, a gap, the veil) fails the
// gate, and every closing but a pass doubles the wait before the next question can be answered.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "engine/geometry.h"
#include "engine/services.h"

namespace host {

// A box in design points (640 x 1096, origin bottom left).
struct GateBox {
  float x0, y0, x1, y1;
  bool contains(engine::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  engine::Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// As the engine's open-URL service it stands between the game and the host's own opener.
class AdultGate final : public engine::UrlOpener {
 public:
  static constexpr int kDigits = 4;             // digits of the number to type
  static constexpr int kKeys = 9;               // keys of the pad: the digits 1 to 9
  static constexpr double kFirstWait = 5;       // seconds after a first failed or dismissed try
  static constexpr double kLongestWait = 3600;  // the doubling stops here
  static constexpr double kForgetAfter = 1800;  // quiet seconds after a wait: the row starts over

  enum class State { Closed, Asking, Waiting };  // Waiting: keys locked until the wait is over
  enum class Outcome { Passed, Failed, Dismissed };

  using Opener = std::function<void(const std::string& address)>;
  using Clock = std::function<double()>;  // seconds, never going back
  using Listener = std::function<void(Outcome)>;

  // opener is called with the address of a passed gate; seed shuffles the questions and keys
  // (a source of its own: the game's random sequence must not depend on the gate).
  AdultGate(Opener opener, Clock clock, std::uint32_t seed);

  // The game asked to open address: the gate comes up. While it is up, further requests are
  // dropped, so a passed gate opens exactly the address it was shown for.
  void request(const std::string& address);
  void open(std::string_view address) override { request(std::string(address)); }
  bool showing() const { return state_ != State::Closed; }
  State state();  // also turns Waiting into Asking once the wait is over

  // Touches in design points; only touches that began on the gate count.
  void touchBegan(int id, engine::Vec2 p);
  void touchMoved(int id, engine::Vec2 p);
  void touchEnded(int id, engine::Vec2 p);
  // The Back key: the gate closes and nothing opens.
  void back();
  // Hears every closing of the gate.
  void setListener(Listener listener) { listener_ = std::move(listener); }

  // What the gate shows now (a wait that has ended brings a new question first).
  std::string question();  // "seven four two nine": the number in words
  int typed();
  int digitOnKey(int key);
  int pressedKey();        // the key under a finger that came down on it, or -1
  double secondsToWait();  // 0 unless Waiting
  int failuresInARow() const { return failures_; }  // closings but passes since the last pass

  // Where things are, in design points.
  static GateBox keyBox(int key);  // keys 0..8, rows from the top, left to right
  static GateBox closeBox();
  static GateBox panelBox();  // the question's panel
  static engine::Vec2 questionAt();
  static engine::Vec2 typedAt();

 private:
  // Targets that are no key: the close button, nothing, a touch that can do nothing any more.
  static constexpr int kClose = -1, kNothing = -2, kInert = -3;
  static int targetAt(engine::Vec2 p);
  void ask();
  void close(Outcome outcome);

  Opener opener_;
  Clock clock_;
  std::mt19937 rng_;
  Listener listener_;
  State state_ = State::Closed;
  std::string address_;
  std::array<int, kDigits> number_{};
  std::array<int, kKeys> keys_{};
  int typed_ = 0;
  int failures_ = 0;
  double waitUntil_ = 0;
  double lastTry_ = 0;
  std::map<int, int> touches_;  // touch id: what it came down on (see targetAt)
};

// The digit's English word ("one" .. "nine").
const char* digitWord(int digit);

}  // namespace host
