#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace {

// The published PCG32 demonstration: seed 42 on stream 54 starts with these six numbers. Every
// platform must produce them, whatever its C library.
TEST(RandomTest, MatchesThePublishedSequence) {
  engine::Random r(42, 54);
  const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t want : expected) EXPECT_EQ(r.next(), want);
}

TEST(RandomTest, TheSeedAloneFixesTheSequence) {
  engine::Random a(7), b(7), c(8);
  std::vector<std::uint32_t> first, second, other;
  for (int i = 0; i < 100; ++i) {
    first.push_back(a.next());
    second.push_back(b.next());
    other.push_back(c.next());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  a.reseed(7);
  EXPECT_EQ(a.next(), first[0]);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
  engine::Random r(1);
  std::set<int> faces;
  for (int i = 0; i < 10000; ++i) {
    const int d = r.draw();
    ASSERT_GE(d, 0);
    const int k = r.between(-2, 3);
    ASSERT_GE(k, -2);
    ASSERT_LE(k, 3);
    faces.insert(k);
    const double u = r.unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const float f = r.uniform(10, 20);
    ASSERT_GE(f, 10.0f);
    ASSERT_LE(f, 20.0f);
  }
  EXPECT_EQ(faces, (std::set<int>{-2, -1, 0, 1, 2, 3}));  // every value comes up
  EXPECT_EQ(r.between(5, 5), 5);
  EXPECT_EQ(r.between(5, 1), 5);  // an empty range gives its lower end
  const int wide = r.between(INT32_MIN, INT32_MAX);
  (void)wide;  // the full range neither overflows nor traps
}

TEST(RandomTest, TheGameGeneratorFollowsItsSeed) {
  engine::seedGameRandom(99);
  const std::uint32_t a = engine::gameRandom().next();
  engine::seedGameRandom(99);
  EXPECT_EQ(engine::gameRandom().next(), a);
  EXPECT_EQ(a, engine::Random(99).next());
}

}  // namespace
