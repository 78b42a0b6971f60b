/*
 * Converts a GardenState to JSON text and back, refusing text whose numbers would change on the
 * way. FromJson parses the text, rejects non-integers and other schemas, and copies the known keys
 * into a default state. It then writes that state out again with ToJson and compares the numbers
 * with the stored ones. The key list in ToJson and the reads in FromJson must therefore name the
 * same fields. The extra part is carried along without these number checks.
 */
#include "services/store/garden_state.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace bloomlet::services {
namespace {

// Every number a garden document holds is an integer. A fraction or an
// exponent is refused before a conversion to a field could overflow. The
// extra text is kept as text, so it is not looked into.
bool HoldsOnlyIntegers(const nlohmann::json& document) {
  // An explicit stack takes the place of recursion, so deep nesting does not use up the call stack
  // here. The pointers stay valid because the document is not changed during the walk.
  std::vector<const nlohmann::json*> pending{&document};
  while (!pending.empty()) {
    const nlohmann::json& value = *pending.back();
    pending.pop_back();
    // The parser also turns an integer beyond 64 bits into a floating-point value, so
    // 18446744073709551616 is refused here although it has no fraction.
    if (value.is_number_float()) {
      return false;
    }
    if (value.is_array()) {
      for (const auto& item : value) {
        pending.push_back(&item);
      }
    } else if (value.is_object()) {
      for (const auto& [key, item] : value.items()) {
        // Only the "extra" key of the outermost object is skipped; a key of that name deeper in
        // the document is checked like the others.
        if (&value != &document || key != "extra") {
          pending.push_back(&item);
        }
      }
    }
  }
  return true;
}

// Whether every number of `stored` (outside the extra text) reads back the
// same from `read`, the document made again from what was read: a number too
// large or negative for its field would have wrapped.
bool NumbersFitTheirFields(const nlohmann::json& stored, const nlohmann::json& read,
                           bool top = true) {
  if (stored.is_number()) {
    // Were a field 8 bits wide, a stored 300 would read back as 44 and a stored -1 as 255; both
    // differ from the stored number, so the document is refused.
    return read.is_number() && stored == read;
  }
  if (stored.is_array()) {
    // A list that came back with another length has lost or gained entries, and the check also
    // keeps read[i] within bounds below.
    if (!read.is_array() || read.size() != stored.size()) {
      return false;
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
      if (!NumbersFitTheirFields(stored[i], read[i], false)) {
        return false;
      }
    }
    return true;
  }
  if (stored.is_object()) {
    for (const auto& [key, value] : stored.items()) {
      const auto found = read.find(key);
      // A key that the rewritten document lacks is one this code does not know. It is passed over,
      // so such a key does not make the document unreadable, but its value is gone after the next
      // save.
      if ((!top || key != "extra") && found != read.end() &&
          !NumbersFitTheirFields(value, *found, false)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// These macros generate the to_json and from_json functions that the lists in ToJson and FromJson
// rely on. The member names are the stored keys: after a rename, old documents no longer match,
// and the member silently takes its default. A key missing from an entry gives the default too.
// They must stay in the namespace of the types, or the library does not find the functions.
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
                                                byGrowthLevel, plantedAt, updatedAt, ripensAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenSecretCoupon, byCouponID, dwXPos, dwYPos,
                                                dwItemSN, dwItemCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GardenBankMission, byReq, dwState)

std::string GardenState::ToJson(bool withRows) const {
  using nlohmann::json;
  // Without rows, the flower, coupon and secret flower lists are written empty but their keys
  // stay; mySecretCouponData is written either way. Such text read back alone gives a state
  // without those rows, so the caller must hold them elsewhere.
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
      {"myFlowerData", withRows ? myFlowerData : std::vector<GardenFlower>{}},
      {"myAccessoriesData", myAccessoriesData},
      {"myCouponData", withRows ? myCouponData : std::vector<GardenCoupon>{}},
      {"dwSecretFieldId", dwSecretFieldId},
      {"byMaleUse", byMaleUse},
      {"byFemaleUse", byFemaleUse},
      {"bySecretTiles", bySecretTiles},
      {"mySecretFlowerData", withRows ? mySecretFlowerData : std::vector<GardenSecretFlower>{}},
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
    // Parsed without exceptions, so bad text shows up as a discarded value. The result is nested
    // as JSON, not as a quoted string, which lets FromJson take it out again with dump().
    json parsed = json::parse(extra, nullptr, false);
    if (parsed.is_discarded()) {
      throw std::invalid_argument("the garden's extra text is not JSON");
    }
    document["extra"] = std::move(parsed);
  }
  // Keys come out sorted, so equal states give equal text. dump() throws when a string is not
  // valid UTF-8.
  return document.dump();
}

std::optional<GardenState> GardenState::FromJson(const std::string& text, std::string* error) {
  using nlohmann::json;
  try {
    const json document = json::parse(text);
    if (!HoldsOnlyIntegers(document)) {
      throw std::runtime_error("a number of the garden document is not an integer");
    }
    // The object test comes first because value() throws on anything else. A missing schema key
    // counts as 0.
    if (!document.is_object() || document.value("schema", 0) != kSchema) {
      throw std::runtime_error("not a garden document of schema " + std::to_string(kSchema));
    }
    GardenState state;
    const auto read = [&document](const char* key, auto& field) {
      // An absent or null key leaves the default of the new state, so a document written before a
      // field existed can still be read. A value of the wrong type throws and ends in the handler
      // below.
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
    // The extra part is dumped back to text, so its spacing and key order may differ from what was
    // stored. Null counts as no extra, the same as an absent key.
    if (const auto it = document.find("extra"); it != document.end() && !it->is_null()) {
      state.extra = it->dump();
    }
    // The rows must be included: without them a stored list of three flowers would be compared
    // with an empty one and a good document refused. A field that is written but not read above
    // fails here as soon as its stored number differs from the default.
    if (!NumbersFitTheirFields(document, json::parse(state.ToJson(true)))) {
      throw std::runtime_error("a number of the garden document does not fit its field");
    }
    return state;
  } catch (const std::exception& failure) {
    // Parse errors, wrong types and the checks above all end here, so the caller sees nullopt and
    // never a half-read state. `error` may be null, and it is left untouched on success.
    if (error != nullptr) {
      *error = failure.what();
    }
    return std::nullopt;
  }
}

}  // namespace bloomlet::services
