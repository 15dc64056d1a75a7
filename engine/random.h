// The engine's pseudo-random generator. Its sequence depends on the seed alone, never on the C
// library or the compiler, so a seeded run replays the same draws on every platform.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  // PCG32's own default stream; another stream gives an unrelated sequence for the same seed.
  static constexpr std::uint64_t kDefaultStream = 721347520444481703ull;

  explicit Random(std::uint64_t seed = 1, std::uint64_t stream = kDefaultStream) {
    reseed(seed, stream);
  }
  void reseed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);

  // The next 32 random bits.
  std::uint32_t next();
  // A whole number in [0, 2^31 - 1], the range a C library's rand() gives.
  int draw() { return static_cast<int>(next() >> 1); }
  // A whole number in [lo, hi] (lo when hi < lo).
  int between(int lo, int hi);
  // A number in [0, 1).
  double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
  // A number in [lo, hi).
  float uniform(float lo, float hi) { return lo + static_cast<float>(unit()) * (hi - lo); }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 1;
};

// The generator behind every random choice the game makes; hosts seed it once at start.
Random& gameRandom();
void seedGameRandom(std::uint64_t seed);

}  // namespace engine
