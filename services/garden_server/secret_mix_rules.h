#pragma once

#include <chrono>
#include <cstdint>

namespace bloomlet::services {

// Mixing's rules that the garden server's configuration may change (written
// down in services/servers.md).
struct SecretMixRules {
  // Each unit of a potion or booster (mode 2) makes the product with these
  // odds in a hundred, else the special seed with `seedPercent`, else Dens.
  std::uint32_t productPercent = 60;
  std::uint32_t seedPercent = 5;
  // The special seed, put in the couple's seed bag.
  std::uint32_t specialSeedSN = 270;
  // Dens a failed unit gives the partner who mixed.
  std::uint32_t failedUnitDens = 500;
  // The couple's next mode-2 request is served no sooner than this after a
  // unit that made a product (or the seed), or one that gave Dens. Real
  // time, divided by the garden clock's speed.
  std::chrono::milliseconds productPace{9000};
  std::chrono::milliseconds densPace{4500};
};

}  // namespace bloomlet::services
