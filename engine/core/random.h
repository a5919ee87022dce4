// The seeded random source of a world: the same seed gives the same draws
// on every machine (no implementation-defined distributions).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }

  // A whole number uniformly from min to max, both included.
  int Range(int min, int maxInclusive);
  // A float uniformly in [min, max).
  float Range(float min, float max);
  // 32 random bits.
  std::uint32_t Bits() { return static_cast<std::uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

}  // namespace engine
