#include "services/store/garden_state.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace bloomlet::services {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenBagItem, dwItemSN, dwItemCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenTimedItem, dwItemSN, expiresAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenBug, BugIndex, BugHP, byGardenPage)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenFlower, byFlowerID, dwSeedSN, byGardenPage,
                                                byXPos, byYPos, byWaterState, byCleanState,
                                                byFertilizerState, byGrowthLevel, byGrowthPoint,
                                                byVitamin, bySoilState, plantedAt, nextWaterDrop,
                                                nextCleanDrop, nextFertilizerDrop, growthCountedTo,
                                                neglectedSince)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenPlacedAccessory, byFieldItemID, dwItemSN,
                                                byGardenPage, byXPos, byYPos)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenCoupon, byCouponIdx, dwGardenPage, dwXPos,
                                                dwYPos, byCouponType, dwDen, dwItemSN, dwItemCount,
                                                wItemPeriod)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenSecretFlower, byFlowerID, dwSeedSN, byXPos,
                                                byYPos, byWaterState, byFertilizeState,
                                                byGrowthLevel, plantedAt, updatedAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenSecretCoupon, byCouponID, dwXPos, dwYPos,
                                                dwItemSN, dwItemCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenBankMission, byReq, dwState)

std::string GardenState::ToJson(bool withFlowers) const {
  using nlohmann::json;
  json document = {
      {"schema", kSchema},
      {"dwGardenPoint", dwGardenPoint},
      {"dwWaterCount", dwWaterCount},
      {"byWaterTank", byWaterTank},
      {"dwFertilizerCount", dwFertilizerCount},
      {"dwVitaminCount", dwVitaminCount},
      {"dwGardenBgId", dwGardenBgId},
      {"byFieldIndex", byFieldIndex},
      {"byFieldType", byFieldType},
      {"byExpandLevel", byExpandLevel},
      {"byIsMandrakePet", byIsMandrakePet},
      {"mySeed", mySeed},
      {"myAccessories", myAccessories},
      {"myManagement", myManagement},
      {"myItem", myItem},
      {"mySecretSeed", mySecretSeed},
      {"mySecretItem", mySecretItem},
      {"myBugData", myBugData},
      {"myFlowerData", withFlowers ? myFlowerData : std::vector<GardenFlower>{}},
      {"myAccessoriesData", myAccessoriesData},
      {"myCouponData", myCouponData},
      {"dwSecretFieldId", dwSecretFieldId},
      {"byMaleUse", byMaleUse},
      {"byFemaleUse", byFemaleUse},
      {"bySecretTiles", bySecretTiles},
      {"mySecretFlowerData", mySecretFlowerData},
      {"mySecretCouponData", mySecretCouponData},
      {"byDenMole", byDenMole},
      {"byHoneyBee", byHoneyBee},
      {"byQueenBee", byQueenBee},
      {"byOneTouch", byOneTouch},
      {"bySecondPage", bySecondPage},
      {"szDailyMarkMsg", szDailyMarkMsg},
      {"byDay", byDay},
      {"byMaleState", byMaleState},
      {"byFemaleState", byFemaleState},
      {"markDayStartedAt", markDayStartedAt},
      {"dwCoupleBankSN", dwCoupleBankSN},
      {"byBankRank", byBankRank},
      {"bankMissions", bankMissions},
      {"dwCoupleBankDen", dwCoupleBankDen},
      {"byGachaCount", byGachaCount},
      {"byGachaRecharge", byGachaRecharge},
      {"byGachaGoldCount", byGachaGoldCount},
      {"byGachaGoldRecharge", byGachaGoldRecharge},
      {"byKingWorm", byKingWorm},
      {"bykingWorm2", bykingWorm2},
      {"gachaDayStartedAt", gachaDayStartedAt},
      {"lastTickAt", lastTickAt},
      {"cycleResident", cycleResident},
  };
  if (!extra.empty()) {
    json parsed = json::parse(extra, nullptr, false);
    if (parsed.is_discarded()) {
      throw std::invalid_argument("the garden's extra text is not JSON");
    }
    document["extra"] = std::move(parsed);
  }
  return document.dump();
}

std::optional<GardenState> GardenState::FromJson(const std::string& text, std::string* error) {
  using nlohmann::json;
  try {
    const json document = json::parse(text);
    if (!document.is_object() || document.value("schema", 0) != kSchema) {
      throw std::runtime_error("not a garden document of schema " + std::to_string(kSchema));
    }
    GardenState state;
    const auto read = [&document](const char* key, auto& field) {
      if (const auto it = document.find(key); it != document.end() && !it->is_null()) {
        it->get_to(field);
      }
    };
    read("dwGardenPoint", state.dwGardenPoint);
    read("dwWaterCount", state.dwWaterCount);
    read("byWaterTank", state.byWaterTank);
    read("dwFertilizerCount", state.dwFertilizerCount);
    read("dwVitaminCount", state.dwVitaminCount);
    read("dwGardenBgId", state.dwGardenBgId);
    read("byFieldIndex", state.byFieldIndex);
    read("byFieldType", state.byFieldType);
    read("byExpandLevel", state.byExpandLevel);
    read("byIsMandrakePet", state.byIsMandrakePet);
    read("mySeed", state.mySeed);
    read("myAccessories", state.myAccessories);
    read("myManagement", state.myManagement);
    read("myItem", state.myItem);
    read("mySecretSeed", state.mySecretSeed);
    read("mySecretItem", state.mySecretItem);
    read("myBugData", state.myBugData);
    read("myFlowerData", state.myFlowerData);
    read("myAccessoriesData", state.myAccessoriesData);
    read("myCouponData", state.myCouponData);
    read("dwSecretFieldId", state.dwSecretFieldId);
    read("byMaleUse", state.byMaleUse);
    read("byFemaleUse", state.byFemaleUse);
    read("bySecretTiles", state.bySecretTiles);
    read("mySecretFlowerData", state.mySecretFlowerData);
    read("mySecretCouponData", state.mySecretCouponData);
    read("byDenMole", state.byDenMole);
    read("byHoneyBee", state.byHoneyBee);
    read("byQueenBee", state.byQueenBee);
    read("byOneTouch", state.byOneTouch);
    read("bySecondPage", state.bySecondPage);
    read("szDailyMarkMsg", state.szDailyMarkMsg);
    read("byDay", state.byDay);
    read("byMaleState", state.byMaleState);
    read("byFemaleState", state.byFemaleState);
    read("markDayStartedAt", state.markDayStartedAt);
    read("dwCoupleBankSN", state.dwCoupleBankSN);
    read("byBankRank", state.byBankRank);
    read("bankMissions", state.bankMissions);
    read("dwCoupleBankDen", state.dwCoupleBankDen);
    read("byGachaCount", state.byGachaCount);
    read("byGachaRecharge", state.byGachaRecharge);
    read("byGachaGoldCount", state.byGachaGoldCount);
    read("byGachaGoldRecharge", state.byGachaGoldRecharge);
    read("byKingWorm", state.byKingWorm);
    read("bykingWorm2", state.bykingWorm2);
    read("gachaDayStartedAt", state.gachaDayStartedAt);
    read("lastTickAt", state.lastTickAt);
    read("cycleResident", state.cycleResident);
    if (const auto it = document.find("extra"); it != document.end() && !it->is_null()) {
      state.extra = it->dump();
    }
    return state;
  } catch (const std::exception& failure) {
    if (error != nullptr) {
      *error = failure.what();
    }
    return std::nullopt;
  }
}

}  // namespace bloomlet::services
