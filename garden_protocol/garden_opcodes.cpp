/*
 * Answers opcode-to-name lookups from a 256-slot table that is built at compile time out of a
 * sparse list of pairs. A lookup is a single array access with no search and no range check, since
 * an 8-bit opcode cannot exceed 255. Slots without a pair hold an empty view. The views point at
 * string literals, so a returned name stays valid for the whole run.
 */
#include "garden_protocol/garden_opcodes.h"

#include <array>
#include <utility>

namespace bloomlet::garden {

namespace {

// Opcodes left out, such as 1, 4, 5 and 12, get no name. The order of the pairs is free, but of
// two pairs with the same opcode the later would win. Nothing here ties the list to the
// GardenOpcode enum, so a new opcode must be entered in both.
constexpr std::pair<std::uint8_t, std::string_view> kHandlerNames[] = {
    {0, "GardenPacket0_Login"},
    {2, "GardenPacket2_LoadGarden"},
    {3, "GardenPacket3_LoadObserver"},
    {6, "GardenPacket6_RequestCoupleInfo"},
    {7, "GardenPacket7_BuyCountableItem"},
    {8, "GardenPacket8_PlantSeed"},
    {9, "GardenPacket9_MovePlant"},
    {10, "GardenPacket10_HarvestPlant"},
    {11, "GardenPacket11_Water"},
    {13, "GardenPacket13_Fertilize"},
    {14, "GardenPacket14_HitBug"},
    {15, "GardenPacket15_Dust"},
    {16, "GardenPacket16_Revival"},
    {17, "GardenPacket17_AddAccessory"},
    {18, "GardenPacket18_MoveAccessory"},
    {19, "GardenPacket19_DeleteAccessory"},
    {20, "GardenPacket20_ItemDrop"},
    {21, "GardenPacket21_OpenCoupon"},
    {22, "GardenPacket22_BugSpawn"},
    {25, "GardenPacket25_BroadcastCoupleAvatar"},
    {26, "GardenPacket26_FlowerStateUpdate"},
    {29, "GardenPacket29_UserAction"},
    {30, "GardenPacket30_Nutrients"},
    {35, "GardenPacket35_ItemFull"},
    {36, "GardenPacket36_UpdateGardenPoint"},
    {42, "GardenPacket42_ServerItemList"},
    {43, "GardenPacket43_SpecialItem"},
    {44, "GardenPacket44_LoadSecretGarden"},
    {46, "GardenPacket46_ExitSecretGarden"},
    {47, "GardenPacket47_AcceptUseSecretGarden"},
    {48, "GardenPacket48_SecretGardenExpansion"},
    {50, "GardenPacket50_SecretPlantSeed"},
    {51, "GardenPacket51_SecretWater"},
    {53, "GardenPacket53_SecretFlowerStateChange"},
    {54, "GardenPacket54_SecretFertilizer"},
    {55, "GardenPacket55_SecretRevival"},
    {56, "GardenPacket56_SecretHarvest"},
    {57, "GardenPacket57_SecretUserAction"},
    {58, "GardenPacket58_SecretItemDrop"},
    {59, "GardenPacket59_SecretOpenCoupon"},
    {60, "GardenPacket60_SecretCombine"},
    {61, "GardenPacket61_UseBoosterGrowth"},
    {69, "GardenPacket69_ServerTime"},
    {73, "GardenPacket73_ReceiveMarkInfo"},
    {74, "GardenPacket74_MarkAddHeart"},
    {75, "GardenPacket75_MarkReward"},
    {76, "GardenPacket76_EditDailyMarkMessage"},
    {94, "GardenPacket94_UpgradeCollector"},
    {100, "GardenPacket100_BackgroundChange"},
    {102, "GardenPacket102_CoupleBankInfo"},
    {103, "GardenPacket103_CoupleBankDeposit"},
    {104, "GardenPacket104_CoupleBankWithdraw"},
    {105, "GardenPacket105_CoupleBankReward"},
    {106, "GardenPacket106_GachaKingWormInfo"},
    {107, "GardenPacket107_GachaReward"},
    {109, "GardenPacket109_KingWorm"},
    {111, "GardenPacket111_UseSpecialBooster"},
    {116, "GardenPacket116_GachaGoldenReward"},
    {117, "GardenPacket117_RefilGacha"},
};

// The empty braces make all slots empty views, so the loop fills only the known ones: 69 gets its
// name and 70 stays empty.
constexpr std::array<std::string_view, 256> MakeNameTable() {
  std::array<std::string_view, 256> table{};
  for (const auto& [opcode, name] : kHandlerNames) {
    table[opcode] = name;
  }
  return table;
}

// As a constexpr object the table needs no start-up code, so lookups also work during static
// initialization elsewhere.
constexpr std::array<std::string_view, 256> kNameTable = MakeNameTable();

}  // namespace

std::string_view GardenHandlerName(std::uint8_t opcode) {
  return kNameTable[opcode];
}

}  // namespace bloomlet::garden
