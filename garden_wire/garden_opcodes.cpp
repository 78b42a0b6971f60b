/*
 * Tells, for an opcode byte, which side sends the message and what its handler is called. The rows
 * of kOpcodes are the source; at compile time MakeTable spreads pointers to them over kTable, a
 * 256-slot array indexed by the byte itself. SenderOf and GardenHandlerName read one slot, and
 * GardenMessageName cuts its answer out of the handler name. A byte without a row meets a null
 * slot and comes out as GardenSender::None or an empty view. The tables are constant, so the
 * lookups need no set-up call and no lock.
 */
#include "garden_wire/garden_opcodes.h"

#include <array>

namespace bloomlet::wire {

namespace {

struct OpcodeEntry {
  GardenOpcode opcode;
  GardenSender sender;
  // Views a string literal, which lives as long as the program, so callers may keep the views that
  // the lookup functions return.
  std::string_view handler;
};

// Short forms for the sender column of kOpcodes; the unnamed namespace keeps such brief names out
// of other translation units.
constexpr GardenSender C = GardenSender::Client;
constexpr GardenSender S = GardenSender::Server;
constexpr GardenSender B = GardenSender::Both;

// An opcode added to the enum needs a row here too, or the lookups treat it as unknown. Rows may
// stand in any order, since MakeTable places them by opcode. The number inside a handler name is
// plain text, separate from the enum value, so the two must be changed together.
constexpr OpcodeEntry kOpcodes[] = {
    {GardenOpcode::Login, C, "GardenPacket0_Login"},
    {GardenOpcode::LoadGarden, C, "GardenPacket2_LoadGarden"},
    {GardenOpcode::LoadObserver, S, "GardenPacket3_LoadObserver"},
    {GardenOpcode::RequestCoupleInfo, C, "GardenPacket6_RequestCoupleInfo"},
    {GardenOpcode::BuyCountableItem, C, "GardenPacket7_BuyCountableItem"},
    {GardenOpcode::PlantSeed, C, "GardenPacket8_PlantSeed"},
    {GardenOpcode::MovePlant, C, "GardenPacket9_MovePlant"},
    {GardenOpcode::HarvestPlant, C, "GardenPacket10_HarvestPlant"},
    {GardenOpcode::Water, C, "GardenPacket11_Water"},
    {GardenOpcode::Fertilize, C, "GardenPacket13_Fertilize"},
    {GardenOpcode::HitBug, C, "GardenPacket14_HitBug"},
    {GardenOpcode::Dust, C, "GardenPacket15_Dust"},
    {GardenOpcode::Revival, C, "GardenPacket16_Revival"},
    {GardenOpcode::AddAccessory, C, "GardenPacket17_AddAccessory"},
    {GardenOpcode::MoveAccessory, C, "GardenPacket18_MoveAccessory"},
    {GardenOpcode::DeleteAccessory, C, "GardenPacket19_DeleteAccessory"},
    {GardenOpcode::ItemDrop, S, "GardenPacket20_ItemDrop"},
    {GardenOpcode::OpenCoupon, C, "GardenPacket21_OpenCoupon"},
    {GardenOpcode::BugSpawn, S, "GardenPacket22_BugSpawn"},
    {GardenOpcode::BroadcastCoupleAvatar, S, "GardenPacket25_BroadcastCoupleAvatar"},
    {GardenOpcode::FlowerStateUpdate, S, "GardenPacket26_FlowerStateUpdate"},
    {GardenOpcode::UserAction, B, "GardenPacket29_UserAction"},
    {GardenOpcode::Nutrients, C, "GardenPacket30_Nutrients"},
    {GardenOpcode::ItemFull, S, "GardenPacket35_ItemFull"},
    {GardenOpcode::UpdateGardenPoint, S, "GardenPacket36_UpdateGardenPoint"},
    {GardenOpcode::ServerItemList, S, "GardenPacket42_ServerItemList"},
    {GardenOpcode::SpecialItem, S, "GardenPacket43_SpecialItem"},
    {GardenOpcode::LoadSecretGarden, C, "GardenPacket44_LoadSecretGarden"},
    {GardenOpcode::ExitSecretGarden, C, "GardenPacket46_ExitSecretGarden"},
    {GardenOpcode::AcceptUseSecretGarden, C, "GardenPacket47_AcceptUseSecretGarden"},
    {GardenOpcode::SecretGardenExpansion, C, "GardenPacket48_SecretGardenExpansion"},
    {GardenOpcode::SecretPlantSeed, C, "GardenPacket50_SecretPlantSeed"},
    {GardenOpcode::SecretWater, C, "GardenPacket51_SecretWater"},
    {GardenOpcode::SecretFlowerStateChange, S, "GardenPacket53_SecretFlowerStateChange"},
    {GardenOpcode::SecretFertilizer, C, "GardenPacket54_SecretFertilizer"},
    {GardenOpcode::SecretRevival, C, "GardenPacket55_SecretRevival"},
    {GardenOpcode::SecretHarvest, C, "GardenPacket56_SecretHarvest"},
    {GardenOpcode::SecretUserAction, B, "GardenPacket57_SecretUserAction"},
    {GardenOpcode::SecretItemDrop, S, "GardenPacket58_SecretItemDrop"},
    {GardenOpcode::SecretOpenCoupon, C, "GardenPacket59_SecretOpenCoupon"},
    {GardenOpcode::SecretCombine, C, "GardenPacket60_SecretCombine"},
    {GardenOpcode::UseBoosterGrowth, C, "GardenPacket61_UseBoosterGrowth"},
    {GardenOpcode::ServerTime, C, "GardenPacket69_ServerTime"},
    {GardenOpcode::ReceiveMarkInfo, C, "GardenPacket73_ReceiveMarkInfo"},
    {GardenOpcode::MarkAddHeart, C, "GardenPacket74_MarkAddHeart"},
    {GardenOpcode::MarkReward, S, "GardenPacket75_MarkReward"},
    {GardenOpcode::EditDailyMarkMessage, C, "GardenPacket76_EditDailyMarkMessage"},
    {GardenOpcode::UpgradeCollector, C, "GardenPacket94_UpgradeCollector"},
    {GardenOpcode::BackgroundChange, C, "GardenPacket100_BackgroundChange"},
    {GardenOpcode::CoupleBankInfo, C, "GardenPacket102_CoupleBankInfo"},
    {GardenOpcode::CoupleBankDeposit, C, "GardenPacket103_CoupleBankDeposit"},
    {GardenOpcode::CoupleBankWithdraw, C, "GardenPacket104_CoupleBankWithdraw"},
    {GardenOpcode::CoupleBankReward, C, "GardenPacket105_CoupleBankReward"},
    {GardenOpcode::GachaKingWormInfo, C, "GardenPacket106_GachaKingWormInfo"},
    {GardenOpcode::GachaReward, C, "GardenPacket107_GachaReward"},
    {GardenOpcode::KingWorm, C, "GardenPacket109_KingWorm"},
    {GardenOpcode::UseSpecialBooster, C, "GardenPacket111_UseSpecialBooster"},
    {GardenOpcode::GachaGoldenReward, C, "GardenPacket116_GachaGoldenReward"},
    {GardenOpcode::RefilGacha, C, "GardenPacket117_RefilGacha"},
};

// Starts with 256 null pointers and fills only the slots that have a row: slot 2 gets the
// LoadGarden row, while slot 1 has none and stays null.
constexpr std::array<const OpcodeEntry*, 256> MakeTable() {
  std::array<const OpcodeEntry*, 256> table{};
  for (const OpcodeEntry& entry : kOpcodes) {
    // Two rows with the same opcode would compile, and the later one would win.
    table[OpcodeByte(entry.opcode)] = &entry;
  }
  return table;
}

// Holds pointers into kOpcodes, which is allowed in a constant because that array has static
// storage.
constexpr std::array<const OpcodeEntry*, 256> kTable = MakeTable();

}  // namespace

GardenSender SenderOf(std::uint8_t opcode) {
  // The index needs no range check: a std::uint8_t runs from 0 to 255, exactly the slots of
  // kTable.
  return kTable[opcode] == nullptr ? GardenSender::None : kTable[opcode]->sender;
}

std::string_view GardenHandlerName(std::uint8_t opcode) {
  return kTable[opcode] == nullptr ? std::string_view() : kTable[opcode]->handler;
}

std::string_view GardenMessageName(std::uint8_t opcode) {
  const std::string_view handler = GardenHandlerName(opcode);
  // For opcode 2 the handler is "GardenPacket2_LoadGarden": the first underscore is at index 13,
  // and the text from index 14 is "LoadGarden". An unknown opcode gives an empty handler, in which
  // find returns npos, so the result is empty as well.
  const std::size_t underscore = handler.find('_');
  return underscore == std::string_view::npos ? std::string_view() : handler.substr(underscore + 1);
}

}  // namespace bloomlet::wire
