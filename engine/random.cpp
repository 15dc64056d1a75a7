#include "engine/random.h"

namespace engine {

namespace {
// PCG32 (permuted congruential generator, XSH-RR output): small, fast and well distributed, and
// fully defined by its integer arithmetic.
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
}  // namespace

void Random::reseed(std::uint64_t seed, std::uint64_t stream) {
  state_ = 0;
  increment_ = (stream << 1) | 1;
  next();
  state_ += seed;
  next();
}

std::uint32_t Random::next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rot = static_cast<std::uint32_t>(old >> 59);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::between(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = std::uint64_t(std::int64_t(hi) - lo) + 1;
  // Multiply-shift maps 32 bits onto the span without the low-bit bias of a remainder.
  return static_cast<int>(lo + std::int64_t((std::uint64_t(next()) * span) >> 32));
}

Random& gameRandom() {
  static Random random;
  return random;
}

void seedGameRandom(std::uint64_t seed) {
  gameRandom().reseed(seed);
}

}  // namespace engine
