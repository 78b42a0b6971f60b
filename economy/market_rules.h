#pragma once

// The market's rules by SN, price and list, apart from the screen.

#include <cstdint>
#include <string>
#include <vector>

#include "data/catalogue_records.h"
#include "economy/market_types.h"

namespace bloomlet::engine {
class Scene;
}

namespace bloomlet::data {
class PlantCatalogue;
}

namespace bloomlet::garden {
class GardenServerManager;
struct GardenSpecialItemInfo;
struct UserGardenInfo;
}  // namespace bloomlet::garden

namespace bloomlet::economy {

inline constexpr std::uint32_t kWaterSN = 12;
inline constexpr std::uint32_t kFertilizerSN = 13;
inline constexpr std::uint32_t kNutrientSN = 14;
inline constexpr std::uint32_t kRevivalSN = 15;
inline constexpr std::uint32_t kSecretExpansionSN = 99;
inline constexpr std::uint32_t kDenMoleSN = 70;
inline constexpr std::uint32_t kHoneyBeeSN = 119;

struct Price {
  std::uint32_t cost = 0;
  Currency currency = Currency::Den;
};

// Seeds, accessories and management goods: CASH takes the Cash price, any
// other type the Den price. Items: DENS takes the Den price, every other the
// Cash price.
Price ShopPrice(const data::PlantCSVData& record);
Price ShopPrice(const data::AccessoriesCSVData& record);
Price ShopPrice(const data::ManagementCSVData& record);
Price ShopPrice(const data::ItemCSVData& record);

// "Sprites/Plants/", "Sprites/SG Plants/", …
std::string PictureFolder(ItemType type, bool secret);

// What the shop's offer of items depends on.
struct OfferState {
  std::uint8_t byExpandLevel = 0;
  bool IsHaveDiaryLove = false;
  std::uint8_t byIsMandrakePet = 0;
};
OfferState OfferStateOf(const garden::GardenServerManager* garden);
// The extensions and page 2 one level at a time, the love check and the
// mandrake goods until owned.
bool IsOffered(std::uint32_t itemSN, const OfferState& offer);

// The stock counters 12, 13, 14 listed in My Items: each while non-zero,
// never the nutrient in the secret garden.
struct StockCounter {
  std::uint32_t sn = 0;
  std::uint32_t count = 0;
};
std::vector<StockCounter> StockCounters(const garden::UserGardenInfo& info, bool secret);
bool IsStockCounter(std::uint32_t sn);
std::uint32_t CounterOf(const garden::UserGardenInfo& info, std::uint32_t sn);
// Management goods of the bag listed in My Items.
bool IsListedManagement(std::uint32_t sn, bool secret);
// Timed items listed in My Items: the secret expansion only in the secret
// garden, every other only in the couple garden.
bool IsListedItem(std::uint32_t sn, bool secret);
// "1 Left", "Permanent" source text, "1,234 Hours" or "0 Hours".
std::string ItemDuration(const garden::GardenSpecialItemInfo& item);

// Garden backgrounds: 304–306 and 368–374 have a Use button.
bool IsBackground(std::uint32_t sn);
// The backgrounds whose use and unuse buttons follow the current one.
bool IsSwitchableBackground(std::uint32_t sn);
bool IsBooster(std::uint32_t sn);

// The secret garden's plant first, then the couple garden's.
const data::PlantCSVData* FindSeed(const data::PlantCatalogue& plants, std::uint32_t sn);

void ShowMarketMessage(const engine::Scene& scene, const std::string& text);
void ShowMarketError(const engine::Scene& scene, const std::string& text);

}  // namespace bloomlet::economy
