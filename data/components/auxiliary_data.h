#pragma once

#include "data/avatar_table.h"
#include "data/garden_bank_mission_table.h"
#include "data/garden_bank_reward_table.h"
#include "data/garden_recharge_table.h"
#include "data/language_table.h"
#include "data/secret_mix_table.h"
#include "engine/singleton.h"

namespace bloomlet::data {

// The auxiliary tables as scene components. Each reads its fixed table when
// it wakes as its scene's instance, so the lookups serve every component that
// starts after it; a missing or empty table is logged and leaves it empty.

class LanguageData : public engine::Singleton<LanguageData>, public LanguageTable {
 protected:
  void OnAwake() override;
};

class AvatarData : public engine::Singleton<AvatarData>, public AvatarTable {
 protected:
  void OnAwake() override;
};

class GardenBankMissionData : public engine::Singleton<GardenBankMissionData>,
                              public GardenBankMissionTable {
 protected:
  void OnAwake() override;
};

class GardenBankRewardData : public engine::Singleton<GardenBankRewardData>,
                             public GardenBankRewardTable {
 protected:
  void OnAwake() override;
};

class GardenRechargeData : public engine::Singleton<GardenRechargeData>,
                           public GardenRechargeTable {
 protected:
  void OnAwake() override;
};

class SecretMixData : public engine::Singleton<SecretMixData>, public SecretMixTable {
 protected:
  void OnAwake() override;
};

}  // namespace bloomlet::data
