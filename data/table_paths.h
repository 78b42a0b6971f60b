#pragma once

namespace bloomlet::data {

// Resource paths of the shipped tables (under assets/Resources, without
// extension). The catalogue and rating paths are the ones the scene passes to
// their loaders; the others are fixed.
inline constexpr char kPlantTablePath[] = "CSV/plants";
inline constexpr char kItemTablePath[] = "CSV/items";
inline constexpr char kAccessoriesTablePath[] = "CSV/accessories";
inline constexpr char kManagementTablePath[] = "CSV/managements";
inline constexpr char kGardenRatingTablePath[] = "CSV/gardenrating";
inline constexpr char kCoupleRatingTablePath[] = "CSV/couplerating";

inline constexpr char kLanguageTablePath[] = "CSV/english";
inline constexpr char kAvatarTablePath[] = "CSV/avatar";
inline constexpr char kGardenBankMissionTablePath[] = "CSV/gardenbankmission";
inline constexpr char kGardenBankRewardTablePath[] = "CSV/gardenbankgift";
inline constexpr char kGardenRechargeTablePath[] = "CSV/gardengacharecharge";
inline constexpr char kSecretMixTablePath[] = "CSV/secretgardenmix";

}  // namespace bloomlet::data
