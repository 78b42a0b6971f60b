#pragma once

// Item serial numbers with a fixed role in the garden messages.

#include <cstdint>

namespace bloomlet::garden::goods {

inline constexpr std::uint32_t NUTRIENT = 14;
inline constexpr std::uint32_t REVIVAL = 15;
inline constexpr std::uint32_t EXPANSION_LEVEL_1 = 68;
inline constexpr std::uint32_t EXPANSION_LEVEL_2 = 69;
inline constexpr std::uint32_t EXPANSION_LEVEL_3 = 292;
inline constexpr std::uint32_t COLLECTOR_LEVEL_1 = 70;
inline constexpr std::uint32_t COLLECTOR_LEVEL_2 = 119;
inline constexpr std::uint32_t COLLECTOR_LEVEL_3 = 288;
inline constexpr std::uint32_t GROWTH_BOOSTER_FIRST = 92;
inline constexpr std::uint32_t GROWTH_BOOSTER_LAST = 95;
inline constexpr std::uint32_t HERB_ROSEMARY = 96;
inline constexpr std::uint32_t HERB_SPEARMINT = 97;
inline constexpr std::uint32_t HERB_PEPPERMINT = 98;
// The secret tile ticket, also won on the slot machine.
inline constexpr std::uint32_t SLOT_SPECIAL_ITEM = 99;
inline constexpr std::uint32_t LOVE_CHECK = 214;
inline constexpr std::uint32_t MIX_SEED = 270;
inline constexpr std::uint32_t ONE_TOUCH = 294;
inline constexpr std::uint32_t COUPLE_BANK = 367;
inline constexpr std::uint32_t PAGE_GROWTH_2 = 371;
inline constexpr std::uint32_t PAGE_GROWTH_1 = 372;
inline constexpr std::uint32_t PAGE_NUTRIENT_3 = 373;
inline constexpr std::uint32_t PAGE_NUTRIENT_2 = 374;
// The highest seed SN kept in the seed bag when the garden loads.
inline constexpr std::uint32_t HIGHEST_LOADED_SEED = 444;
inline constexpr std::uint32_t SECOND_PAGE = 495;
inline constexpr std::uint32_t SLOT_COUPLE_POINTS = 6929;

constexpr bool IsGrowthBooster(std::uint32_t sn) {
  return sn >= GROWTH_BOOSTER_FIRST && sn <= GROWTH_BOOSTER_LAST;
}
constexpr bool IsPageWideGood(std::uint32_t sn) {
  return sn >= PAGE_GROWTH_2 && sn <= PAGE_NUTRIENT_2;
}
constexpr bool IsExpansion(std::uint32_t sn) {
  return sn == EXPANSION_LEVEL_1 || sn == EXPANSION_LEVEL_2 || sn == EXPANSION_LEVEL_3;
}

}  // namespace bloomlet::garden::goods
