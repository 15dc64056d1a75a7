#include "hosts/common/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Display {
  const char* name;
  double hz;
  double jitter;  // seconds each stamp is early or late, alternately
};

// One second of any display is sixty game frames, whatever its rate.
TEST(FrameClockTest, EveryDisplayRatePlaysSixtyStepsASecond) {
  const std::vector<Display> displays = {
      {"60 Hz", 60, 0},   {"30 Hz", 30, 0}, {"120 Hz", 120, 0},
      {"144 Hz", 144, 0}, {"90 Hz", 90, 0}, {"60 Hz, 2 ms jitter", 60, 0.002},
      {"50 Hz", 50, 0},
  };
  for (const Display& d : displays) {
    SCOPED_TRACE(d.name);
    host::FrameClock clock;
    int steps = 0, most = 0;
    const int frames = int(std::lround(d.hz * 10));  // ten seconds
    for (int i = 0; i <= frames; ++i) {
      const double jitter = i == 0 || i == frames ? 0 : (i % 2 ? d.jitter : -d.jitter);
      const int s = clock.advance(1000.0 + i / d.hz + jitter);
      steps += s;
      most = std::max(most, s);
    }
    EXPECT_NEAR(steps, 600, 1);
    EXPECT_LE(most, int(std::ceil(60 / d.hz)) + 1);  // steps spread evenly, no bursts
  }
}

TEST(FrameClockTest, AStallIsCaughtUpOnlyALittle) {
  host::FrameClock clock;
  clock.advance(0);
  EXPECT_EQ(clock.advance(5.0), host::FrameClock::kMaxSteps);  // five seconds stalled
  EXPECT_EQ(clock.advance(5.0 + 1.0 / 60), 8);                 // the rest of the quarter second
  EXPECT_EQ(clock.advance(5.0 + 2.0 / 60), 1);                 // then the display's own pace again
}

TEST(FrameClockTest, RestartedClockCountsNoTimeAway) {
  host::FrameClock clock;
  EXPECT_EQ(clock.advance(10), 0);  // the first frame owes nothing
  EXPECT_EQ(clock.advance(10 + 1.0 / 60), 1);
  clock.restart();
  EXPECT_EQ(clock.advance(100), 0);  // shown again after 90 s hidden
  EXPECT_EQ(clock.advance(100 + 1.0 / 60), 1);
  EXPECT_EQ(clock.advance(99), 0);  // a stamp from the past owes nothing
}

}  // namespace
