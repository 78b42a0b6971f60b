/*
 * Maps opcodes to the functions that handle them, in a table with one slot for each value a byte
 * can hold. The table is filled on the first call to GardenHandlers, and later calls return the
 * same one. It holds no garden state: what the handlers shown here share lives in the
 * GardenServerManager passed to them. A new message needs its handler's header included and one
 * more registration. The order of the registrations does not matter as long as no opcode is
 * registered twice.
 */
#include "garden_protocol/garden_handlers.h"

#include <cstdint>

#include "garden_protocol/couple_bank_handlers.h"
#include "garden_protocol/daily_mark_handlers.h"
#include "garden_protocol/field_drop_handlers.h"
#include "garden_protocol/field_object_handlers.h"
#include "garden_protocol/garden_entry_handlers.h"
#include "garden_protocol/plant_care_handlers.h"
#include "garden_protocol/secret_garden_handlers.h"
#include "garden_protocol/secret_mix_handlers.h"
#include "garden_protocol/shop_handlers.h"
#include "garden_protocol/slot_machine_handlers.h"
#include "garden_wire/garden_opcodes.h"

namespace bloomlet::garden {

// Returns a reference to a static table, so nothing is copied per call and the reference outlives
// the caller's scope. The table is const and cannot be changed through it.
const std::array<GardenHandler, 256>& GardenHandlers() {
  // A function-local static is initialised once, even when several threads make the first call
  // together. Running the lambda as its initialiser lets the table be filled step by step and
  // still be const.
  static const std::array<GardenHandler, 256> table = [] {
    // The braces value-initialise the array, so an opcode without a registration below keeps an
    // empty slot. Without them, slots of a plain pointer type would hold indeterminate values. A
    // caller has to check a slot before calling through it.
    std::array<GardenHandler, 256> handlers{};
    using wire::GardenOpcode;
    // Captures the local array by reference, which is fine because it is only used before the
    // outer lambda returns. The second of two registrations for one opcode would silently replace
    // the first.
    const auto set = [&handlers](GardenOpcode opcode, GardenHandler handler) {
      // The cast gives an index from 0 to 255, which always fits the 256 slots, so no range check
      // is needed. An opcode of 69 fills slot 69.
      handlers[static_cast<std::uint8_t>(opcode)] = handler;
    };
    // Entry and session.
    set(GardenOpcode::Login, &GardenPacket0_Login);
    set(GardenOpcode::LoadGarden, &GardenPacket2_LoadGarden);
    set(GardenOpcode::LoadObserver, &GardenPacket3_LoadObserver);
    set(GardenOpcode::RequestCoupleInfo, &GardenPacket6_RequestCoupleInfo);
    set(GardenOpcode::UpdateGardenPoint, &GardenPacket36_UpdateGardenPoint);
    set(GardenOpcode::ServerItemList, &GardenPacket42_ServerItemList);
    set(GardenOpcode::SpecialItem, &GardenPacket43_SpecialItem);
    set(GardenOpcode::ServerTime, &GardenPacket69_ServerTime);
    // Plant care.
    set(GardenOpcode::PlantSeed, &GardenPacket8_PlantSeed);
    set(GardenOpcode::MovePlant, &GardenPacket9_MovePlant);
    set(GardenOpcode::HarvestPlant, &GardenPacket10_HarvestPlant);
    set(GardenOpcode::Water, &GardenPacket11_Water);
    set(GardenOpcode::Fertilize, &GardenPacket13_Fertilize);
    set(GardenOpcode::Dust, &GardenPacket15_Dust);
    set(GardenOpcode::Revival, &GardenPacket16_Revival);
    set(GardenOpcode::FlowerStateUpdate, &GardenPacket26_FlowerStateUpdate);
    set(GardenOpcode::Nutrients, &GardenPacket30_Nutrients);
    set(GardenOpcode::UseBoosterGrowth, &GardenPacket61_UseBoosterGrowth);
    set(GardenOpcode::UseSpecialBooster, &GardenPacket111_UseSpecialBooster);
    // The shop.
    set(GardenOpcode::BuyCountableItem, &GardenPacket7_BuyCountableItem);
    // Field objects.
    set(GardenOpcode::AddAccessory, &GardenPacket17_AddAccessory);
    set(GardenOpcode::MoveAccessory, &GardenPacket18_MoveAccessory);
    set(GardenOpcode::DeleteAccessory, &GardenPacket19_DeleteAccessory);
    set(GardenOpcode::UserAction, &GardenPacket29_UserAction);

    set(GardenOpcode::HitBug, &GardenPacket14_HitBug);
    set(GardenOpcode::ItemDrop, &GardenPacket20_ItemDrop);
    set(GardenOpcode::OpenCoupon, &GardenPacket21_OpenCoupon);
    set(GardenOpcode::BugSpawn, &GardenPacket22_BugSpawn);
    set(GardenOpcode::BroadcastCoupleAvatar, &GardenPacket25_BroadcastCoupleAvatar);
    set(GardenOpcode::ItemFull, &GardenPacket35_ItemFull);
    set(GardenOpcode::UpgradeCollector, &GardenPacket94_UpgradeCollector);
    set(GardenOpcode::BackgroundChange, &GardenPacket100_BackgroundChange);
    set(GardenOpcode::KingWorm, &GardenPacket109_KingWorm);
    // The secret garden.
    set(GardenOpcode::LoadSecretGarden, &GardenPacket44_LoadSecretGarden);
    set(GardenOpcode::ExitSecretGarden, &GardenPacket46_ExitSecretGarden);
    set(GardenOpcode::AcceptUseSecretGarden, &GardenPacket47_AcceptUseSecretGarden);
    set(GardenOpcode::SecretGardenExpansion, &GardenPacket48_SecretGardenExpansion);
    set(GardenOpcode::SecretPlantSeed, &GardenPacket50_SecretPlantSeed);
    set(GardenOpcode::SecretWater, &GardenPacket51_SecretWater);
    set(GardenOpcode::SecretFlowerStateChange, &GardenPacket53_SecretFlowerStateChange);
    set(GardenOpcode::SecretFertilizer, &GardenPacket54_SecretFertilizer);
    set(GardenOpcode::SecretRevival, &GardenPacket55_SecretRevival);
    set(GardenOpcode::SecretHarvest, &GardenPacket56_SecretHarvest);
    set(GardenOpcode::SecretUserAction, &GardenPacket57_SecretUserAction);
    set(GardenOpcode::SecretItemDrop, &GardenPacket58_SecretItemDrop);
    set(GardenOpcode::SecretOpenCoupon, &GardenPacket59_SecretOpenCoupon);
    set(GardenOpcode::SecretCombine, &GardenPacket60_SecretCombine);
    // The slot machine.
    set(GardenOpcode::GachaKingWormInfo, &GardenPacket106_GachaKingWormInfo);
    set(GardenOpcode::GachaReward, &GardenPacket107_GachaReward);
    set(GardenOpcode::GachaGoldenReward, &GardenPacket116_GachaGoldenReward);
    set(GardenOpcode::RefilGacha, &GardenPacket117_RefilGacha);
    // The daily love check.
    set(GardenOpcode::ReceiveMarkInfo, &GardenPacket73_ReceiveMarkInfo);
    set(GardenOpcode::MarkAddHeart, &GardenPacket74_MarkAddHeart);
    set(GardenOpcode::MarkReward, &GardenPacket75_MarkReward);
    set(GardenOpcode::EditDailyMarkMessage, &GardenPacket76_EditDailyMarkMessage);
    // The couple bank book.
    set(GardenOpcode::CoupleBankInfo, &GardenPacket102_CoupleBankInfo);
    set(GardenOpcode::CoupleBankDeposit, &GardenPacket103_CoupleBankDeposit);
    set(GardenOpcode::CoupleBankWithdraw, &GardenPacket104_CoupleBankWithdraw);
    set(GardenOpcode::CoupleBankReward, &GardenPacket105_CoupleBankReward);
    // Hands the filled array over by value to initialise the static table. From here on nothing
    // can register another handler.
    return handlers;
  }();
  return table;
}

}  // namespace bloomlet::garden
