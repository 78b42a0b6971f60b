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

// A partner's slot in the couple: 0 the male partner, 1 the female.
inline int PartnerIndex(Gender gender) {
  return gender == Gender::Female ? 1 : 0;
}

// What the garden server knows of one connection.
struct GardenSession {
  GardenStage stage = GardenStage::kConnected;
  std::uint32_t userSN = 0;
  Gender gender = Gender::Male;
  std::string gameName;
  std::string userName;
  std::uint8_t homePremium = 0;  // the account's, as of Login
  // Set by RequestCoupleInfo; 0 until then.
  std::uint32_t weddingSN = 0;
  // Between an answered LoadSecretGarden (44) and ExitSecretGarden (46).
  bool inSecretGarden = false;
};

}  // namespace bloomlet::services
