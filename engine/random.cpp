/*
 * Draws numbers from one stored engine, so each draw moves the sequence on for later callers.
 */
#include "engine/random.h"

namespace bloomlet::engine {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) {
    return minInclusive;
  }
  std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
  return dist(engine_);
}

double Random::Value() {
  std::uniform_real_distribution<double> dist(0.0, 1.0);
  return dist(engine_);
}

}  // namespace bloomlet::engine
