#pragma once

// Result bytes with one meaning on both sides of the garden session.

#include <cstdint>

namespace bloomlet::wire::GardenResult {

inline constexpr std::uint8_t Success = 0;
// A repeated or out-of-place request the client ignores (0, 2, 6, 44).
inline constexpr std::uint8_t Ignored = 1;
inline constexpr std::uint8_t KingWormInfoIgnored = 4;  // 106
inline constexpr std::uint8_t NoCouple = 7;             // 6
inline constexpr std::uint8_t SessionExpired = 8;       // 0
inline constexpr std::uint8_t NotEnoughDens = 20;       // 7, 117
inline constexpr std::uint8_t NotEnoughCash = 21;       // 7, 117
inline constexpr std::uint8_t CannotPlant = 23;         // 50
inline constexpr std::uint8_t NotEnough = 24;           // seed, item or accessory
inline constexpr std::uint8_t NotReady = 26;            // harvest of a growing plant (ignored)
inline constexpr std::uint8_t MoveRefused = 29;         // the carried object goes back
inline constexpr std::uint8_t NotDead = 31;             // revival
inline constexpr std::uint8_t SecretCareIgnored = 40;   // 51, 54
inline constexpr std::uint8_t HasNutrients = 42;        // or, page-wide, no plant left to take them
inline constexpr std::uint8_t NothingToDo = 48;         // the care is not needed (ignored)
inline constexpr std::uint8_t FullyGrown = 56;          // single-plant booster
inline constexpr std::uint8_t HerbStorageFull = 76;     // 56
inline constexpr std::uint8_t NotEnoughBankDens = 91;   // 104
inline constexpr std::uint8_t NoSpins = 94;             // 107, 116
inline constexpr std::uint8_t NothingToBoost = 97;      // page-wide booster
inline constexpr std::uint8_t NotEnoughToDeposit = 103;
inline constexpr std::uint8_t NoSpinsLeft = 107;  // 107, 116

}  // namespace bloomlet::wire::GardenResult
