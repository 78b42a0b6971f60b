/*
 * Holds the secret garden's rules for tiles, prize draws and herb growth, as functions on the
 * state passed in. A herb's life hangs on two times: `updatedAt`, from which neglect is counted,
 * and `ripensAt`, which stays 0 until both cares are given. StartRipening sets the latter, and
 * ApplyHerbMark later compares marks with whichever of the two applies.
 */
#include "services/garden_server/secret_herbs.h"

#include <algorithm>

namespace bloomlet::services {
namespace {

constexpr std::uint8_t kHalfGrown = 2;

}  // namespace

const HerbKind* FindHerbKind(const SecretGardenRules& rules, std::uint32_t seedSN) {
  const auto found = std::find_if(rules.herbs.begin(), rules.herbs.end(),
                                  [seedSN](const HerbKind& kind) { return kind.seedSN == seedSN; });
  // Points into `rules.herbs`, so it is valid only while that list is unchanged.
  return found != rules.herbs.end() ? &*found : nullptr;
}

std::uint32_t DrawHerbPrize(std::span<const HerbPrize> table, std::mt19937& random) {
  std::uint32_t total = 0;
  for (const HerbPrize& prize : table) {
    total += prize.weight;
  }
  // Without this, `total - 1` would wrap round to the largest 32-bit value.
  if (total == 0) {
    return 0;
  }
  std::uint32_t draw = std::uniform_int_distribution<std::uint32_t>(0, total - 1)(random);
  for (const HerbPrize& prize : table) {
    if (draw < prize.weight) {
      return prize.itemSN;
    }
    // Shifts the draw to the next line's range. With weights 80 and 20, a draw of 85 fails the
    // first line, becomes 5 and hits the second.
    draw -= prize.weight;
  }
  return 0;
}

std::optional<std::size_t> SecretTileOfHerb(std::uint32_t x, std::uint32_t y) {
  if (y < 1) {
    return std::nullopt;
  }
  return SecretTileOfExpansion(x, y - 1);
}

std::optional<std::size_t> SecretTileOfExpansion(std::uint32_t x, std::uint32_t y) {
  if (x >= kSecretColumns || y >= kSecretRows) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(y) * kSecretColumns + x;
}

bool SecretTileOpen(const GardenState& garden, std::size_t tile) {
  return tile < garden.bySecretTiles.size() && garden.bySecretTiles[tile] != 0;
}

bool BesideOpenSecretTile(const GardenState& garden, std::size_t tile) {
  const std::size_t x = tile % kSecretColumns;
  const std::size_t y = tile / kSecretColumns;
  // The column tests stop wrapping between rows: tile 20 starts row 2, and tile 19 is the end of
  // row 1, not its neighbour.
  return (x > 0 && SecretTileOpen(garden, tile - 1)) ||
         (x + 1 < kSecretColumns && SecretTileOpen(garden, tile + 1)) ||
         (y > 0 && SecretTileOpen(garden, tile - kSecretColumns)) ||
         (y + 1 < kSecretRows && SecretTileOpen(garden, tile + kSecretColumns));
}

bool OpenSecretGarden(GardenState& garden, std::uint32_t weddingSN,
                      const SecretGardenRules& rules) {
  if (garden.dwSecretFieldId != 0) {
    return false;
  }
  garden.dwSecretFieldId = weddingSN;
  const std::size_t open = std::min<std::size_t>(rules.startOpenTiles, garden.bySecretTiles.size());
  std::fill_n(garden.bySecretTiles.begin(), open, std::uint8_t{1});
  return true;
}

void StartRipening(GardenSecretFlower& herb, GardenSeconds now, const SecretGardenRules& rules) {
  // The `ripensAt` test keeps a repeated call from postponing a ripening under way.
  if (herb.byWaterState == 0 || herb.byFertilizeState == 0 || herb.ripensAt != 0 ||
      herb.byGrowthLevel == kHerbDead || herb.byGrowthLevel >= kHerbRipe) {
    return;
  }
  const HerbKind* kind = FindHerbKind(rules, herb.dwSeedSN);
  herb.ripensAt = now + (kind != nullptr ? kind->ripenSeconds : 0);
}

bool ScheduleHerbIfUnscheduled(GardenSecretFlower& herb, GardenSeconds now,
                               const SecretGardenRules& rules) {
  if (herb.updatedAt != 0) {
    return false;
  }
  herb.updatedAt = now;
  StartRipening(herb, now, rules);
  return true;
}

bool ApplyHerbMark(GardenSecretFlower& herb, GardenSeconds markAt, const SecretGardenRules& rules) {
  if (herb.byGrowthLevel == kHerbDead || herb.byGrowthLevel >= kHerbRipe) {
    return false;
  }
  if (herb.ripensAt != 0) {
    // Tested before the halfway point, so a late mark ripens a herb directly from level 1.
    if (markAt >= herb.ripensAt) {
      herb.byGrowthLevel = kHerbRipe;
      return true;
    }
    const HerbKind* kind = FindHerbKind(rules, herb.dwSeedSN);
    const GardenSeconds half = kind != nullptr ? kind->ripenSeconds / 2 : 0;
    // For seed 97 ripening at 2400, half is 700 and level 2 starts at 1700.
    if (herb.byGrowthLevel < kHalfGrown && markAt >= herb.ripensAt - half) {
      herb.byGrowthLevel = kHalfGrown;
      return true;
    }
    return false;
  }
  // Reached only while `ripensAt` is 0, so a ripening herb cannot die of neglect.
  if (markAt >= herb.updatedAt + rules.neglectSeconds) {
    herb.byGrowthLevel = kHerbDead;
    herb.byWaterState = 0;
    herb.byFertilizeState = 0;
    return true;
  }
  return false;
}

}  // namespace bloomlet::services
