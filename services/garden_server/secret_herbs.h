#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>

#include "services/garden_server/secret_garden_rules.h"
#include "services/store/garden_state.h"

namespace bloomlet::services {

// The secret field: 10 x 8 tiles, one byte of GardenState::bySecretTiles
// each (1: open), row by row. Herbs stand on tiles x 0-9, y 1-8; an
// expansion names its tile one row up (y 0-7), as the client sends it.
inline constexpr int kSecretColumns = 10;
inline constexpr int kSecretRows = 8;

// The tile index of herb tile (x, y), none off the field.
std::optional<std::size_t> SecretTileOfHerb(std::uint32_t x, std::uint32_t y);
// The tile index of expansion position (x, y), none off the field.
std::optional<std::size_t> SecretTileOfExpansion(std::uint32_t x, std::uint32_t y);
bool SecretTileOpen(const GardenState& garden, std::size_t tile);
// Whether one of the tile's four neighbours is open: the tiles an expansion
// may open.
bool BesideOpenSecretTile(const GardenState& garden, std::size_t tile);

// Gives a couple entering its secret garden for the first time its field
// (the first `startOpenTiles` open). True when it changed `garden`.
bool OpenSecretGarden(GardenState& garden, std::uint32_t weddingSN, const SecretGardenRules& rules);

// The item of one prize of `table`, drawn by its weights; 0 for an empty
// table.
std::uint32_t DrawHerbPrize(std::span<const HerbPrize> table, std::mt19937& random);

// Herb growth levels.
inline constexpr std::uint8_t kHerbDead = 0;
inline constexpr std::uint8_t kHerbSown = 1;
inline constexpr std::uint8_t kHerbRipe = 3;

// Starts a herb's ripening once it is both watered and fertilised.
void StartRipening(GardenSecretFlower& herb, GardenSeconds now, const SecretGardenRules& rules);
// Gives a herb stored without a schedule (no time of sowing or care) one
// from `now`. True when it changed.
bool ScheduleHerbIfUnscheduled(GardenSecretFlower& herb, GardenSeconds now,
                               const SecretGardenRules& rules);
// Applies the care cycle mark at `markAt` (garden time) to `herb`: a
// ripening herb grows to level 2 halfway and ripens (3) at its time; a
// herb left without water or fertiliser for `neglectSeconds` dies (0, states
// 0). Ripe and dead herbs change no more. The result depends only on the
// latest mark, so a herb that missed marks catches up with the last alone.
// True when it changed.
bool ApplyHerbMark(GardenSecretFlower& herb, GardenSeconds markAt, const SecretGardenRules& rules);

}  // namespace bloomlet::services
