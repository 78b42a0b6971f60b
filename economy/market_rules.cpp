/*
 * Decides what a market good costs, whether it is listed or offered, and where its picture lies.
 * The functions keep no state between calls; callers pass in the catalogue record, the garden info
 * or the secret garden flag. Offers take two steps: OfferStateOf reduces the garden to three
 * values, and IsOffered tests an SN against them. The two message functions at the end look up the
 * message box in the scene.
 */
#include "economy/market_rules.h"

#include "access/i_message_box.h"
#include "base/log.h"
#include "data/catalogues.h"
#include "engine/format.h"
#include "engine/scene.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_server_manager.h"

namespace bloomlet::economy {

namespace {

constexpr std::uint32_t kMandrakePotSN = 238;
constexpr std::uint32_t kMandrakeCharmSN = 239;
constexpr std::uint32_t kMandrakeGoodsFirst = 228;
constexpr std::uint32_t kMandrakeGoodsLast = 237;

// Needs a record type with its own nested SalesType and with den and cash fields, so one template
// can serve three catalogues.
template <typename Record>
Price GoodsPrice(const Record& record) {
  if (record.salesType == Record::SalesType::CASH) {
    return {static_cast<std::uint32_t>(record.cash), Currency::Cash};
  }
  return {static_cast<std::uint32_t>(record.den), Currency::Den};
}

}  // namespace

Price ShopPrice(const data::PlantCSVData& record) {
  return GoodsPrice(record);
}
Price ShopPrice(const data::AccessoriesCSVData& record) {
  return GoodsPrice(record);
}
Price ShopPrice(const data::ManagementCSVData& record) {
  return GoodsPrice(record);
}
// The test is turned round for items: a DAYS30CASH or DURATIONALCASH item gets the Cash price
// here, where GoodsPrice would pick Den.
Price ShopPrice(const data::ItemCSVData& record) {
  if (record.salesType == SalesType::DENS) {
    return {static_cast<std::uint32_t>(record.den), Currency::Den};
  }
  return {static_cast<std::uint32_t>(record.cash), Currency::Cash};
}

std::string PictureFolder(ItemType type, bool secret) {
  switch (type) {
    case ItemType::Seed:
      return secret ? "Sprites/SG Plants/" : "Sprites/Plants/";
    case ItemType::Accessory:
      return secret ? "Sprites/SG Accessories/" : "Sprites/Accessories/";
    case ItemType::Item:
      return secret ? "Sprites/SG Items/" : "Sprites/Items/";
    case ItemType::Management:
      break;
  }
  return "Sprites/Managements/";
}

OfferState OfferStateOf(const garden::GardenServerManager* garden) {
  // Without a garden the defaults stand: level 0, no love check and no pet, so IsOffered allows
  // EXPANSION_LEVEL_1 but not the later levels.
  if (garden == nullptr) {
    return {};
  }
  const garden::UserGardenInfo& info = garden->gardenInfo;
  return {info.byExpandLevel, info.IsHaveDiaryLove, info.byIsMandrakePet};
}

bool IsOffered(std::uint32_t itemSN, const OfferState& offer) {
  // Each expansion good matches exactly one level: at byExpandLevel 1 only EXPANSION_LEVEL_2 is
  // offered, and above 3 none of them is.
  switch (itemSN) {
    case garden::goods::EXPANSION_LEVEL_1:
      return offer.byExpandLevel == 0;
    case garden::goods::EXPANSION_LEVEL_2:
      return offer.byExpandLevel == 1;
    case garden::goods::EXPANSION_LEVEL_3:
      return offer.byExpandLevel == 2;
    case garden::goods::SECOND_PAGE:
      return offer.byExpandLevel == 3;
    case garden::goods::LOVE_CHECK:
      return !offer.IsHaveDiaryLove;
    case kMandrakePotSN:
    case kMandrakeCharmSN:
      return offer.byIsMandrakePet == 0;
    default:
      return true;
  }
}

std::vector<StockCounter> StockCounters(const garden::UserGardenInfo& info, bool secret) {
  std::vector<StockCounter> counters;
  // With water 5, fertilizer 0 and nutrient 3, the couple garden gets {12, 5} and {14, 3}, the
  // secret garden just {12, 5}.
  for (const std::uint32_t sn : {kWaterSN, kFertilizerSN, kNutrientSN}) {
    if (secret && sn == kNutrientSN) {
      continue;
    }
    if (const std::uint32_t count = CounterOf(info, sn); count != 0) {
      counters.push_back({sn, count});
    }
  }
  return counters;
}

bool IsStockCounter(std::uint32_t sn) {
  return sn == kWaterSN || sn == kFertilizerSN || sn == kNutrientSN;
}

std::uint32_t CounterOf(const garden::UserGardenInfo& info, std::uint32_t sn) {
  switch (sn) {
    case kWaterSN:
      return info.dwWaterCount;
    case kFertilizerSN:
      return info.dwFertilizerCount;
    case kNutrientSN:
      return info.dwVitaminCount;
    default:
      return 0;
  }
}

bool IsListedManagement(std::uint32_t sn, bool secret) {
  // Both ends are included, so 228 to 237 stay unlisted in either garden, while 238 and 239 pass
  // in the couple garden.
  if (sn >= kMandrakeGoodsFirst && sn <= kMandrakeGoodsLast) {
    return false;
  }
  return !secret || sn == kRevivalSN;
}

bool IsListedItem(std::uint32_t sn, bool secret) {
  return (sn == kSecretExpansionSN) == secret;
}

std::string ItemDuration(const garden::GardenSpecialItemInfo& item) {
  if (item.dwItemSN == kSecretExpansionSN) {
    return "1 Left";
  }
  // Tested before the hours, so an expiry text containing 2090 is returned unchanged whatever
  // dwRemainHour holds.
  if (item.szExpiryDate.find("2090") != std::string::npos) {
    return item.szExpiryDate;
  }
  if (item.dwRemainHour > 0) {
    return engine::FormatGrouped(std::int64_t{item.dwRemainHour}) + " Hours";
  }
  return "0 Hours";
}

bool IsBackground(std::uint32_t sn) {
  return (sn >= 304 && sn <= 306) || (sn >= 368 && sn <= 374);
}

// The second range ends at 370, so 371 to 374 pass IsBackground yet fail here.
bool IsSwitchableBackground(std::uint32_t sn) {
  return (sn >= 304 && sn <= 306) || (sn >= 368 && sn <= 370);
}

bool IsBooster(std::uint32_t sn) {
  return garden::goods::IsGrowthBooster(sn);
}

const data::PlantCSVData* FindSeed(const data::PlantCatalogue& plants, std::uint32_t sn) {
  return plants.GetPlantCSVData(static_cast<int>(sn));
}

void ShowMarketMessage(const engine::Scene& scene, const std::string& text) {
  // With no message box in the scene the text still reaches the log.
  if (access::IMessageBox* box = scene.Find<access::IMessageBox>()) {
    box->ShowMessage(text, true);
  } else {
    Log::Warning("[Market Manager] " + text);
  }
}

void ShowMarketError(const engine::Scene& scene, const std::string& text) {
  if (access::IMessageBox* box = scene.Find<access::IMessageBox>()) {
    box->ShowErrorMessage(text, true);
  } else {
    Log::Warning("[Purchase] " + text);
  }
}

}  // namespace bloomlet::economy
