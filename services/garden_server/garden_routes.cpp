/*
 * Ties each opcode to the function that serves it and to the connection stage it needs, as one
 * constant table handed out as a read-only span. The table only describes the routes: looking up
 * an opcode, comparing the stage and calling the handler are left to whoever walks the span. The
 * handlers come from the included headers and share the GardenHandler signature, so one with other
 * parameters does not compile here. Nothing is registered at run time, so no start-up order
 * matters.
 */
#include "services/garden_server/garden_routes.h"

#include "services/garden_server/garden_bank_handlers.h"
#include "services/garden_server/garden_bug_handlers.h"
#include "services/garden_server/garden_coupon_handlers.h"
#include "services/garden_server/garden_entry_handlers.h"
#include "services/garden_server/garden_gacha_handlers.h"
#include "services/garden_server/garden_item_handlers.h"
#include "services/garden_server/garden_mark_handlers.h"
#include "services/garden_server/garden_object_handlers.h"
#include "services/garden_server/garden_plant_handlers.h"
#include "services/garden_server/garden_purchase_handlers.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/secret_garden_handlers.h"
#include "services/garden_server/secret_mix_handlers.h"

namespace bloomlet::services {
namespace {

// Short for the stage that all but the first four routes need, which keeps those four easy to spot
// in the table.
constexpr GardenStage kIn = GardenStage::kInGarden;

// Each row gives opcode, stage, handler and log name, in the field order of GardenRoute. The stage
// is a minimum, so ServerTime is open from login onwards, also inside the garden. Handlers rely on
// it: HandleBuyCountableItem reads the session's weddingSN with no stage check of its own. Secret
// garden messages carry the same kIn, so the stage alone does not tell which garden the client is
// in. Keep one row per opcode, since the array type does not reject a second one.
constexpr GardenRoute kRoutes[] = {
    {GardenOpcode::Login, GardenStage::kConnected, &HandleLogin, "Login"},
    {GardenOpcode::RequestCoupleInfo, GardenStage::kLoggedIn, &HandleRequestCoupleInfo,
     "RequestCoupleInfo"},
    {GardenOpcode::LoadGarden, GardenStage::kLoggedIn, &HandleLoadGarden, "LoadGarden"},
    {GardenOpcode::ServerTime, GardenStage::kLoggedIn, &HandleServerTime, "ServerTime"},
    {GardenOpcode::GachaKingWormInfo, kIn, &HandleGachaKingWormInfo, "GachaKingWormInfo"},
    {GardenOpcode::PlantSeed, kIn, &HandlePlantSeed, "PlantSeed"},
    {GardenOpcode::MovePlant, kIn, &HandleMovePlant, "MovePlant"},
    {GardenOpcode::HarvestPlant, kIn, &HandleHarvestPlant, "HarvestPlant"},
    {GardenOpcode::Water, kIn, &HandleWater, "Water"},
    {GardenOpcode::Fertilize, kIn, &HandleFertilize, "Fertilize"},
    {GardenOpcode::Dust, kIn, &HandleDust, "Dust"},
    {GardenOpcode::Revival, kIn, &HandleRevival, "Revival"},
    {GardenOpcode::AddAccessory, kIn, &HandleAddAccessory, "AddAccessory"},
    {GardenOpcode::MoveAccessory, kIn, &HandleMoveAccessory, "MoveAccessory"},
    {GardenOpcode::DeleteAccessory, kIn, &HandleDeleteAccessory, "DeleteAccessory"},
    {GardenOpcode::UserAction, kIn, &HandleUserAction, "UserAction"},
    {GardenOpcode::Nutrients, kIn, &HandleNutrients, "Nutrients"},
    {GardenOpcode::UseBoosterGrowth, kIn, &HandleUseBoosterGrowth, "UseBoosterGrowth"},
    {GardenOpcode::UseSpecialBooster, kIn, &HandleUseSpecialBooster, "UseSpecialBooster"},
    {GardenOpcode::HitBug, kIn, &HandleHitBug, "HitBug"},
    {GardenOpcode::KingWorm, kIn, &HandleKillKingWorm, "KingWorm"},
    {GardenOpcode::OpenCoupon, kIn, &HandleOpenCoupon, "OpenCoupon"},
    {GardenOpcode::BuyCountableItem, kIn, &HandleBuyCountableItem, "BuyCountableItem"},
    {GardenOpcode::BackgroundChange, kIn, &HandleChangeGardenBackground, "BackgroundChange"},
    {GardenOpcode::UpgradeCollector, kIn, &HandleUpgradeCollector, "UpgradeCollector"},
    {GardenOpcode::ReceiveMarkInfo, kIn, &HandleReceiveMarkInfo, "ReceiveMarkInfo"},
    {GardenOpcode::MarkAddHeart, kIn, &HandleMarkAddHeart, "MarkAddHeart"},
    {GardenOpcode::EditDailyMarkMessage, kIn, &HandleEditDailyMarkMessage, "EditDailyMarkMessage"},
    {GardenOpcode::CoupleBankInfo, kIn, &HandleCoupleBankInfo, "CoupleBankInfo"},
    {GardenOpcode::CoupleBankDeposit, kIn, &HandleCoupleBankDeposit, "CoupleBankDeposit"},
    {GardenOpcode::CoupleBankWithdraw, kIn, &HandleCoupleBankWithdraw, "CoupleBankWithdraw"},
    {GardenOpcode::CoupleBankReward, kIn, &HandleCoupleBankReward, "CoupleBankReward"},
    {GardenOpcode::GachaReward, kIn, &HandleGachaReward, "GachaReward"},
    {GardenOpcode::GachaGoldenReward, kIn, &HandleGachaGoldenReward, "GachaGoldenReward"},
    {GardenOpcode::RefilGacha, kIn, &HandleRefilGacha, "RefilGacha"},
    {GardenOpcode::LoadSecretGarden, kIn, &HandleLoadSecretGarden, "LoadSecretGarden"},
    {GardenOpcode::ExitSecretGarden, kIn, &HandleExitSecretGarden, "ExitSecretGarden"},
    {GardenOpcode::AcceptUseSecretGarden, kIn, &HandleAcceptUseSecretGarden,
     "AcceptUseSecretGarden"},
    {GardenOpcode::SecretGardenExpansion, kIn, &HandleSecretGardenExpansion,
     "SecretGardenExpansion"},
    {GardenOpcode::SecretPlantSeed, kIn, &HandleSecretPlantSeed, "SecretPlantSeed"},
    {GardenOpcode::SecretWater, kIn, &HandleSecretWater, "SecretWater"},
    {GardenOpcode::SecretFertilizer, kIn, &HandleSecretFertilizer, "SecretFertilizer"},
    {GardenOpcode::SecretRevival, kIn, &HandleSecretRevival, "SecretRevival"},
    {GardenOpcode::SecretHarvest, kIn, &HandleSecretHarvest, "SecretHarvest"},
    {GardenOpcode::SecretUserAction, kIn, &HandleSecretUserAction, "SecretUserAction"},
    {GardenOpcode::SecretOpenCoupon, kIn, &HandleSecretOpenCoupon, "SecretOpenCoupon"},
    {GardenOpcode::SecretCombine, kIn, &HandleSecretCombine, "SecretCombine"},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run. Its length comes from
// the array type, so a new row needs no count changed.
std::span<const GardenRoute> GardenRoutes() {
  return kRoutes;
}

}  // namespace bloomlet::services
