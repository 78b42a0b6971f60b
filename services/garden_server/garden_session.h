#pragma once

#include <cstdint>
#include <string>

#include "services/store/store_records.h"

namespace bloomlet::services {

// How far a garden connection has come in the entry chain.
enum class GardenStage : std::uint8_t {
  kConnected = 0,  // nothing yet: only Login is taken
  kLoggedIn = 1,   // Login accepted
  kInGarden = 2,   // LoadGarden answered: pushes for the couple reach it
};

// What the garden server knows of one connection.
struct GardenSession {
  GardenStage stage = GardenStage::kConnected;
  std::uint32_t userSN = 0;
  Gender gender = Gender::Male;
  std::string gameName;
  std::string userName;
  // Set by RequestCoupleInfo; 0 until then.
  std::uint32_t weddingSN = 0;
};

}  // namespace bloomlet::services
