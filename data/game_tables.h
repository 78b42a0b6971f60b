#pragma once

#include "data/avatar_table.h"
#include "data/catalogues.h"
#include "data/garden_bank_mission_table.h"
#include "data/garden_bank_reward_table.h"
#include "data/garden_recharge_table.h"
#include "data/language_table.h"
#include "data/rating_tables.h"
#include "data/secret_mix_table.h"

namespace bloomlet::data {

// Every shipped table, read without a scene (the garden server, tools,
// benchmarks). The scene's components read the same tables the same way.
struct GameTables {
  CatalogueSet catalogues;
  LanguageTable language;
  AvatarTable avatars;
  GardenBankMissionTable bankMissions;
  GardenBankRewardTable bankRewards;
  GardenRechargeTable recharge;
  SecretMixTable mixing;
  RatingTables ratings;
};

// Reads the shipped tables; every missing or bad table is logged as its
// loader logs it. `resources`, when given, supplies the pictures.
GameTables LoadGameTables(const TextLoader& loadText, const IResourceCatalog* resources = nullptr);

}  // namespace bloomlet::data
