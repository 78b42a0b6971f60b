/*
 * Runs the purchase panel from the chosen good to the buy request. LoadConfirmPurchase stores the
 * good and fills the texts, badges and drop-down; a later change of the drop-down goes through
 * DropdownValueChanged, which recomputes itemQty and totalCost from the stored unit cost.
 * PurchaseItem checks the throttle, the bank balance and the garden rating before it sends the
 * request, so a good must be loaded first. The option texts and the quantity and rental tables are
 * tied by index alone and have to change together.
 */
#include "economy/purchase.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/log.h"
#include "data/components/auxiliary_data.h"
#include "economy/couple_bank_book_manager.h"
#include "economy/i_garden_page.h"
#include "economy/market_rules.h"
#include "engine/dropdown.h"
#include "engine/format.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_garden_requests.h"

namespace bloomlet::economy {

namespace {

// Same order as badges, since LoadConfirmPurchase pairs the two by index.
constexpr std::array<int, 5> kBadgeCodes{kBadgeNew, kBadgeHot, kBadgeR, kBadgeF, kBadgeD};
constexpr std::uint32_t kPermanentDays = 999;
constexpr std::uint32_t kGoodsDays = 364;
constexpr std::uint32_t kRentalDays[] = {30, 90, 365};
// Paired with kRentalDays by index: a rental costing 50 for 30 days costs 100 for 90 and 300 for
// 365.
constexpr int kRentalMultiplier[] = {1, 2, 6};
constexpr int kQuantities[] = {1, 5, 10, 50, 100};
constexpr std::uint32_t kManagementPack = 10;

// The garden ratings a few backgrounds ask for.
struct RatingNeed {
  std::uint32_t sn;
  std::uint32_t points;
  const char* error;
};
// Points equal to the need are enough: SN 370 is refused at 179,999 and passes at 180,000.
constexpr RatingNeed kRatingNeeds[] = {
    {370, 180000, "You need to acquire Diamond Garden Rating before you can purchase this item!"},
    {369, 140000,
     "You need to acquire Peridot or above Garden Rating before you can purchase this item!"},
    {368, 100000,
     "You need to acquire Ruby or above Garden Rating before you can purchase this item!"},
};

std::string FirstUpper(std::string text) {
  if (!text.empty()) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
  return text;
}

bool InSecretGarden(const engine::Scene& scene) {
  const auto* page = scene.Find<IGardenPage>();
  return page != nullptr && page->IsSecretGarden();
}

bool UsesBank(const engine::Scene& scene) {
  const auto* bank = CoupleBankBookManager::Instance(scene);
  return bank != nullptr && bank->bUseBankBookDens;
}

std::vector<std::string> Options(ItemType type, SalesType sales, bool secret) {
  if (type == ItemType::Item) {
    return {"30 Days", "90 Days", "365 Days"};
  }
  // These texts must agree with kQuantities times kManagementPack: indexes 0, 1 and 2 give 1, 5
  // and 10 packs, hence 10, 50 and 100.
  if (Purchase::IsWaterFertilizer(sales, type)) {
    return {"10 Qty", "50 Qty", "100 Qty"};
  }
  if (type == ItemType::Seed && !secret) {
    return {"1 Qty", "5 Qty", "10 Qty", "50 Qty", "100 Qty"};
  }
  return {"1 Qty", "5 Qty", "10 Qty"};
}

}  // namespace

void Purchase::Start() {
  if (!txtName) {
    Log::Warning("[Purchase] Item Name is not setup!");
  }
  if (!txtCost) {
    Log::Warning("[Purchase] Item Cost is not setup!");
  }
  if (!dropdownSelection) {
    Log::Warning("[Purchase] Dropdown Selection is not setup!");
  }
}

void Purchase::Awake() {
  if (dropdownSelection) {
    listener_ = dropdownSelection->onValueChanged.Add([this](int) { DropdownValueChanged(); });
  }
}

void Purchase::OnDestroy() {
  // The listener captures this, so it must not outlive the panel; an id of 0 means none was added.
  if (dropdownSelection && listener_ != 0) {
    dropdownSelection->onValueChanged.Remove(listener_);
  }
}

int Purchase::selected() const {
  return dropdownSelection ? dropdownSelection->value() : 0;
}

void Purchase::WriteCostText() {
  if (txtCost) {
    txtCost->SetText(engine::FormatGrouped(static_cast<std::int64_t>(totalCost)) +
                     (salesType != SalesType::DENS ? " CASH" : " DENS"));
  }
}

void Purchase::LoadConfirmPurchase(std::uint32_t SN, std::uint32_t cost,
                                   const std::string& itemName, const std::string& fileName,
                                   int logo, std::shared_ptr<const engine::Sprite> image,
                                   SalesType sType, ItemType iType) {
  itemSN = SN;
  itemCost = cost;
  itemLogo = logo;
  salesType = sType;
  itemType = iType;
  itemQty = IsWaterFertilizer(sType, iType) ? kManagementPack : 1;
  // Widened before the multiplication, so a large cost cannot overflow 32 bits.
  totalCost = std::uint64_t{cost} * itemQty;
  if (txtName) {
    txtName->SetText(itemName);
  }
  if (imgItem) {
    imgItem->SetSprite(std::move(image));
  }
  for (std::size_t i = 0; i < badges.size(); ++i) {
    if (badges[i]) {
      badges[i]->SetActive(kBadgeCodes[i] == logo);
    }
  }
  WriteCostText();
  if (txtDescription) {
    const auto* language = data::LanguageData::Instance(scene());
    txtDescription->SetText(language != nullptr ? FirstUpper(language->GetLanguageString(fileName))
                                                : std::string());
  }
  if (dropdownSelection) {
    dropdownSelection->ClearOptions();
    dropdownSelection->AddOptions(Options(iType, sType, InSecretGarden(scene())));
    // No notification is needed, because itemQty and totalCost already match the first option.
    dropdownSelection->SetValueWithoutNotify(0);
    dropdownSelection->RefreshShownValue();
  }
  if (iType != ItemType::Item) {
    ShowDropdown(true);
    return;
  }
  switch (sType) {
    case SalesType::DAYS30CASH:
      ShowDropdown(false);
      if (txtFixedQuantity) {
        txtFixedQuantity->SetText("30 Days");
      }
      break;
    case SalesType::DURATIONALCASH:
      ShowDropdown(true);
      break;
    case SalesType::CASH:
      ShowDropdown(false);
      if (txtFixedQuantity) {
        txtFixedQuantity->SetText("Indefinite");
      }
      break;
    case SalesType::DENS:
    case SalesType::HIDDEN:
      break;
  }
}

void Purchase::ShowConfirmPurchase(bool isActive) {
  if (attached() && node().parent() != nullptr) {
    node().parent()->SetActive(isActive);
  }
  // Switched off on showing as well as on hiding, so confirmPurchase has to be activated after
  // this call.
  if (confirmPurchase) {
    confirmPurchase->SetActive(false);
  }
}

bool Purchase::IsShowing() const {
  // The parent is the node ShowConfirmPurchase toggles; activeInHierarchy also turns false when a
  // node above it is hidden.
  return attached() && node().parent() != nullptr && node().parent()->activeInHierarchy();
}

void Purchase::ShowDropdown(bool bShow) {
  if (dropdownSelection) {
    dropdownSelection->node().SetActive(bShow);
  }
  if (txtFixedQuantity) {
    txtFixedQuantity->node().SetActive(!bShow);
  }
}

void Purchase::DropdownValueChanged() {
  const int index = std::clamp(selected(), 0, 4);
  const bool rental = salesType == SalesType::DURATIONALCASH;
  std::uint32_t quantity = rental ? 1 : static_cast<std::uint32_t>(kQuantities[index]);
  // A den-priced management good costing 20, at index 1, gives 5 times 10, so itemQty is 50 and
  // the total 1,000.
  if (IsWaterFertilizer(salesType, itemType)) {
    quantity *= kManagementPack;
  }
  // An item is one good: only a rental's period changes its price.
  if (itemType == ItemType::Item && !rental) {
    quantity = 1;
  }
  itemQty = quantity;
  // A rental multiplies the cost by its period factor while itemQty stays 1; other goods multiply
  // by the quantity.
  const std::uint64_t multiplier =
      rental && index < 3 ? static_cast<std::uint64_t>(kRentalMultiplier[index]) : quantity;
  totalCost = std::uint64_t{itemCost} * multiplier;
  WriteCostText();
}

std::uint32_t Purchase::Period() const {
  if (itemType == ItemType::Item) {
    switch (salesType) {
      case SalesType::DAYS30CASH:
        return kRentalDays[0];
      case SalesType::CASH:
        return kPermanentDays;
      case SalesType::DURATIONALCASH:
        return kRentalDays[std::clamp(selected(), 0, 2)];
      default:
        return 0;
    }
  }
  // From here on the good is not an item: CASH goods and these two SNs send 999 days, the rest
  // 364.
  if (itemSN == 329 || itemSN == 330 || salesType == SalesType::CASH) {
    return kPermanentDays;
  }
  return kGoodsDays;
}

void Purchase::ShowPurchaseError(const std::string& message) {
  ShowMarketError(scene(), message);
  ShowConfirmPurchase(false);
}

void Purchase::PurchaseItem() {
  engine::Scene& s = scene();
  auto* page = s.Find<IGardenPage>();
  const auto* garden = garden::GardenServerManager::Instance(s);
  const bool denGood = salesType == SalesType::DENS;
  const bool fromBank = denGood && UsesBank(s);
  const std::int64_t now = s.clock().UnixSeconds();
  // A press too soon after the last request is dropped without a message: with unixNow at 100, a
  // press at 102 is refused, since 99 is below 100, and one at 103 passes.
  if (page != nullptr && now - kThrottleSeconds < page->unixNow()) {
    return;
  }
  // The whole total must be covered, and missing garden data counts as an insufficient balance.
  if (fromBank && (garden == nullptr || garden->gardenInfo.dwCoupleBankDen < totalCost)) {
    ShowPurchaseError("Your couple bank account balance is insufficient!");
    return;
  }
  // Without a garden the points are 0, so the backgrounds in kRatingNeeds are refused.
  const std::uint32_t points = garden != nullptr ? garden->gardenInfo.dwGardenPoint : 0;
  for (const RatingNeed& need : kRatingNeeds) {
    if (itemSN == need.sn && points < need.points) {
      ShowPurchaseError(need.error);
      return;
    }
  }
  const std::uint32_t sn = itemSN;
  const std::uint32_t quantity = itemQty;
  const std::uint32_t period = Period();
  // Stamped only after the checks have passed, so a refused purchase does not start the throttle.
  if (page != nullptr) {
    page->SetUnixNow(now);
  }
  // The lambda holds copies, so the request does not read the panel's fields.
  s.Use<garden::IGardenRequests>([sn, quantity, period, fromBank](garden::IGardenRequests& r) {
    r.SendBuyCountableItem(sn, quantity, period, fromBank);
  });
  ShowConfirmPurchase(false);
}

}  // namespace bloomlet::economy
