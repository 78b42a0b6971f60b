/*
 * Draws uniformly from 0 to bound - 1, for a bound of at least 1, with one engine per thread so
 * that no lock is needed.
 */
#include "net/random_source.h"

#include <random>

namespace bloomlet::net {

int RandomBelow(int bound) {
  thread_local std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, bound - 1)(engine);
}

}  // namespace bloomlet::net
