#include "hosts/common/adult_gate.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace host {
namespace {

constexpr const char* kWords[] = {"zero", "one", "two",   "three", "four",
                                  "five", "six", "seven", "eight", "nine"};

// The keypad: three rows of three, large enough for a finger on a phone (a key is a quarter of
// the screen's width).
constexpr float kKeySide = 160, kKeyGap = 24;
constexpr float kPadLeft = (640 - 3 * kKeySide - 2 * kKeyGap) / 2;
constexpr float kPadTop = 640;
constexpr GateBox kPanelBox{30, 790, 610, 1070};
constexpr GateBox kCloseBox{534, 984, 622, 1072};
constexpr engine::Vec2 kQuestionAt{320, 880};
constexpr engine::Vec2 kTypedAt{320, 715};

}  // namespace

const char* digitWord(int digit) {
  return digit >= 0 && digit <= 9 ? kWords[digit] : "";
}

AdultGate::AdultGate(Opener opener, Clock clock, std::uint32_t seed)
    : opener_(std::move(opener)), clock_(std::move(clock)), rng_(seed) {
  std::iota(keys_.begin(), keys_.end(), 1);
}

GateBox AdultGate::keyBox(int key) {
  const int row = key / 3, column = key % 3;
  const float x0 = kPadLeft + float(column) * (kKeySide + kKeyGap);
  const float y1 = kPadTop - float(row) * (kKeySide + kKeyGap);
  return {x0, y1 - kKeySide, x0 + kKeySide, y1};
}

GateBox AdultGate::closeBox() {
  return kCloseBox;
}
GateBox AdultGate::panelBox() {
  return kPanelBox;
}
engine::Vec2 AdultGate::questionAt() {
  return kQuestionAt;
}
engine::Vec2 AdultGate::typedAt() {
  return kTypedAt;
}

int AdultGate::targetAt(engine::Vec2 p) {
  // The close button lies over the panel's corner, so it is asked first.
  if (kCloseBox.contains(p)) return kClose;
  for (int k = 0; k < kKeys; ++k)
    if (keyBox(k).contains(p)) return k;
  return kNothing;
}

void AdultGate::request(const std::string& address) {
  if (showing()) return;
  address_ = address;
  touches_.clear();
  const double now = clock_();
  if (now - std::max(lastTry_, waitUntil_) >= kForgetAfter) failures_ = 0;
  if (now < waitUntil_) {
    state_ = State::Waiting;
  } else {
    ask();
  }
}

void AdultGate::ask() {
  state_ = State::Asking;
  typed_ = 0;
  std::uniform_int_distribution<int> digit(1, 9);
  for (int& d : number_) d = digit(rng_);
  std::shuffle(keys_.begin(), keys_.end(), rng_);
}

AdultGate::State AdultGate::state() {
  if (state_ == State::Waiting && clock_() >= waitUntil_) ask();
  return state_;
}

double AdultGate::secondsToWait() {
  if (state() != State::Waiting) return 0;
  return std::max(0.0, waitUntil_ - clock_());
}

int AdultGate::typed() {
  state();
  return typed_;
}

int AdultGate::digitOnKey(int key) {
  state();
  return keys_[std::size_t(key)];
}

std::string AdultGate::question() {
  state();
  std::string out;
  for (int d : number_) {
    if (!out.empty()) out += ' ';
    out += digitWord(d);
  }
  return out;
}

int AdultGate::pressedKey() {
  if (state() != State::Asking) return -1;
  for (const auto& [id, target] : touches_)
    if (target >= 0) return target;
  return -1;
}

void AdultGate::touchBegan(int id, engine::Vec2 p) {
  if (!showing()) return;
  const int target = targetAt(p);
  // While the keys are locked only the close button answers; the finger stays inert even when
  // the wait ends before it lifts, since the keys are shuffled anew then.
  touches_[id] = state() == State::Waiting && target != kClose ? kInert : target;
}

void AdultGate::touchMoved(int id, engine::Vec2 p) {
  // A finger that slides off what it came down on lets go of it, as on any button.
  auto it = touches_.find(id);
  if (it != touches_.end() && it->second != targetAt(p)) it->second = kInert;
}

void AdultGate::touchEnded(int id, engine::Vec2 p) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  const int began = it->second;
  touches_.erase(it);
  // Only a touch that came down and lifted on the same thing does something.
  if (began == kInert || began != targetAt(p)) return;
  if (began == kClose) {
    close(Outcome::Dismissed);
    return;
  }
  if (state() != State::Asking) return;  // locked keys: nothing counts until the wait is over
  if (began >= 0 && keys_[std::size_t(began)] == number_[std::size_t(typed_)]) {
    if (++typed_ == kDigits) close(Outcome::Passed);
    return;
  }
  close(Outcome::Failed);
}

void AdultGate::back() {
  if (showing()) close(Outcome::Dismissed);
}

void AdultGate::close(Outcome outcome) {
  const std::string address = std::move(address_);
  state_ = State::Closed;
  touches_.clear();
  address_.clear();
  typed_ = 0;
  const double now = clock_();
  lastTry_ = now;
  if (outcome == Outcome::Passed) {
    failures_ = 0;
    waitUntil_ = 0;
  } else if (now >= waitUntil_) {
    // A try closed while the keys were locked was no try: the wait does not grow on it.
    ++failures_;
    const double wait = kFirstWait * std::pow(2.0, std::min(failures_ - 1, 30));
    waitUntil_ = now + std::min(wait, kLongestWait);
  }
  if (outcome == Outcome::Passed) opener_(address);
  if (listener_) listener_(outcome);
}

}  // namespace host
