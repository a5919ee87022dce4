/*
 * Maps raw random bits onto an integer range with both ends included, or onto a float range.
 */
#include "engine/core/random.h"

namespace engine {

int Random::Range(int min, int maxInclusive) {
  if (maxInclusive <= min) return min;
  // Widened to 64 bits because the full int range overflows 32.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - min) + 1;
  // Rejection sampling keeps the draw exactly uniform.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  // With a span of 10 the limit is 4294967290, and draws from there up are repeated.
  std::uint64_t value = 0;
  do {
    value = Bits();
  } while (value >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(value % span));
}

float Random::Range(float min, float max) {
  const double unit = static_cast<double>(Bits() >> 8) / static_cast<double>(1u << 24);
  return static_cast<float>(min + (max - min) * unit);
}

}  // namespace engine
