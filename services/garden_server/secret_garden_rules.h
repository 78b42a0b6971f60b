#pragma once

#include <cstdint>
#include <vector>

#include "services/store/garden_state.h"

namespace bloomlet::services {

// One line of a herb's drop table: a pick-up holding one of `itemSN`, drawn
// with odds `weight` against the table's total.
struct HerbPrize {
  std::uint32_t itemSN = 0;
  std::uint32_t weight = 1;
};

// What a herb seed grows into: how long a watered and fertilised herb takes
// to ripen, and what its harvest drops.
struct HerbKind {
  std::uint32_t seedSN = 0;
  GardenSeconds ripenSeconds = 0;
  std::uint32_t pickUps = 0;  // pick-ups a ripe harvest drops
  std::vector<HerbPrize> prizes;
};

// The secret garden's rules that the garden server's configuration may change.
struct SecretGardenRules {
  // Tiles open when the couple first enters (the field's first rows; tile
  // i is x = i mod 10, y = i / 10 on the wire).
  std::uint32_t startOpenTiles = 40;
  // The good an expansion spends (a timed item without a time limit).
  std::uint32_t plotDeedSN = 99;
  // The good a revival spends, from the management bag.
  std::uint32_t revivalSN = 15;
  // A herb short of water or fertiliser this long after it was sown, cared
  // for or revived dies at the next care cycle mark.
  GardenSeconds neglectSeconds = 12 * 60 * 60;
  // Herb pick-ups lying on the field at most; a harvest whose drops would
  // pass it is refused (HerbStorageFull).
  std::uint32_t pickUpLimit = 40;
  // The herbs, by seed. Rosemary, spearmint and peppermint ripen after the
  // client's reminder delays.
  std::vector<HerbKind> herbs = {
      {96, 440, 2, {{80, 80}, {83, 20}}},
      {97, 1400, 2, {{81, 80}, {85, 20}}},
      {98, 7640, 3, {{82, 70}, {84, 20}, {86, 10}}},
  };
};

// The herb grown from `seedSN`; null when it is no herb seed.
const HerbKind* FindHerbKind(const SecretGardenRules& rules, std::uint32_t seedSN);

}  // namespace bloomlet::services
