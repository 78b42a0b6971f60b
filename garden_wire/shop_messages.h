#pragma once

// The shop's BuyCountableItem (7).

#include <cstdint>
#include <string>

#include "garden_wire/garden_codec.h"
#include "garden_wire/garden_opcodes.h"

namespace bloomlet::wire {

struct BuyCountableItemRequest {
  static constexpr GardenOpcode kOpcode = GardenOpcode::BuyCountableItem;
  std::uint32_t dwItemSN = 0;
  std::uint32_t dwCount = 0;
  std::uint32_t dwPeriod = 0;
  std::uint32_t dwZero = 0;
  std::uint8_t byCoupleBank = 0;
};

// A timed good (hours not 0) carries its expiry text; a countable one has a
// single byte in its place, read and ignored.
struct BuyCountableItemAnswer {
  static constexpr GardenOpcode kOpcode = GardenOpcode::BuyCountableItem;
  std::uint8_t result = 0;
  std::uint8_t byBuyer = 0;
  std::uint32_t dwItemSN = 0;
  std::uint32_t dwCount = 0;
  std::uint32_t dwUserDen = 0;
  std::uint32_t dwUserCash = 0;
  std::uint32_t dwUserEventCash = 0;
  std::uint32_t dwRemainHour = 0;
  std::string szExpiryDate{};
  std::uint8_t byNoExpiry = 0;
  std::uint8_t byItemType = 0;
  std::uint32_t dwCoupleBankDen = 0;
};

BLOOMLET_GARDEN_MESSAGE(BuyCountableItemRequest);
BLOOMLET_GARDEN_MESSAGE(BuyCountableItemAnswer);

}  // namespace bloomlet::wire
