#pragma once

// Ids of the care actions and tools, of what a UserAction is about, and of the
// secret garden tools. They travel in UserAction messages.

#include <cstdint>

#include "garden_wire/user_action.h"

namespace bloomlet::garden {

inline constexpr std::uint8_t ACTION_SOW = 1;
inline constexpr std::uint8_t ACTION_TRANSPLANT = 2;
inline constexpr std::uint8_t ACTION_HARVEST = 3;
inline constexpr std::uint8_t ACTION_WATER = 4;
inline constexpr std::uint8_t ACTION_FERTILIZER = 5;
inline constexpr std::uint8_t ACTION_HAMMER = 6;
inline constexpr std::uint8_t ACTION_DUST = 7;
inline constexpr std::uint8_t ACTION_NUTRIENTS = 8;
inline constexpr std::uint8_t ACTION_REVIVAL = 9;
inline constexpr std::uint8_t ACTION_ITEM = 10;
inline constexpr std::uint8_t ACTION_DELETE = 11;
inline constexpr std::uint8_t ACTION_GACHAPON = 12;

using wire::USERACTION_ACCESSORY;
using wire::USERACTION_ACTION;
using wire::USERACTION_PLANT;

inline constexpr std::uint8_t SECRET_ACTION_SOW = 1;
inline constexpr std::uint8_t SECRET_ACTION_HARVEST = 2;
inline constexpr std::uint8_t SECRET_ACTION_WATER = 3;
inline constexpr std::uint8_t SECRET_ACTION_FERTILIZER = 4;
inline constexpr std::uint8_t SECRET_ACTION_REVIVAL = 5;
inline constexpr std::uint8_t SECRET_ACTION_EXPANSION = 6;

}  // namespace bloomlet::garden
