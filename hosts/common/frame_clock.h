// Fixed 1/60 s engine steps from a display's frame time stamps: a 30 Hz screen steps twice a
// frame, a 120 Hz one every other frame, and a stall (a hidden tab, a slow frame) is caught up
// only a little, so no storm of steps follows it.
#pragma once

#include <algorithm>

namespace host {

class FrameClock {
 public:
  static constexpr double kStep = 1.0 / 60;
  static constexpr double kMaxCatchUp = 0.25;  // seconds of a stall that are still stepped
  static constexpr int kMaxSteps = 8;          // in one display frame

  // The steps a display frame at nowSeconds owes; the first frame (and the first after
  // restart) owes none.
  int advance(double nowSeconds) {
    if (started_) owed_ += std::clamp(nowSeconds - last_, 0.0, kMaxCatchUp);
    started_ = true;
    last_ = nowSeconds;
    int steps = 0;
    // Half a millisecond of slack: a 60 Hz display's frames are not exactly 1/60 s apart.
    while (owed_ + kSlack >= kStep && steps < kMaxSteps) {
      owed_ = std::max(0.0, owed_ - kStep);
      ++steps;
    }
    return steps;
  }
  // Time until the next frame is no game time (after the page was hidden).
  void restart() {
    started_ = false;
    owed_ = 0;
  }

 private:
  static constexpr double kSlack = 0.0005;
  double last_ = 0;
  double owed_ = 0;
  bool started_ = false;
};

}  // namespace host
