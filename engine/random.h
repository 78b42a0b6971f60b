#pragma once

#include <cstdint>
#include <random>

namespace bloomlet::engine {

// A seedable source of uniform random numbers, one per scene.
class Random {
 public:
  Random() : engine_(std::random_device{}()) {}
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1).
  double Value();

 private:
  std::mt19937_64 engine_;
};

}  // namespace bloomlet::engine
