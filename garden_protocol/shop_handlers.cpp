// The handler of BuyCountableItem (7): the good goes to its bag or timed
// list on both partners' screens; only the buyer's balances change.

#include "garden_protocol/shop_handlers.h"

#include <string>

#include "access/dz_server_info.h"
#include "base/log.h"
#include "garden_protocol/garden_bag.h"
#include "garden_protocol/garden_goods.h"
#include "garden_protocol/garden_message.h"
#include "garden_protocol/garden_server_manager.h"
#include "garden_protocol/i_couple_market.h"
#include "garden_protocol/i_garden_counters.h"
#include "garden_protocol/i_garden_screen.h"
#include "garden_protocol/i_secret_market.h"
#include "garden_protocol/refusal_text.h"
#include "garden_wire/garden_results.h"
#include "garden_wire/shop_messages.h"

namespace bloomlet::garden {

namespace {

// The item type byte of a countable good.
enum class BoughtType : std::uint8_t {
  // The values are matched against the message's byte, so they must not be renumbered. 6 has no
  // entry and ends in the default branch of ApplyCountableGood.
  Seed = 0,
  Water = 1,
  Fertilizer = 2,
  Nutrients = 3,
  Management = 4,
  Accessory = 5,
  SecretSeed = 7,
};

// Takes a plain function pointer, so a lambda passed here must capture nothing.
void WithCoupleMarket(GardenServerManager& garden, void (*call)(ICoupleMarket&)) {
  garden.scene().Use<ICoupleMarket>(call);
}

// The notice goes to the market the buyer has open: the secret market while
// the secret garden is on screen.
void ShowNotice(GardenServerManager& garden, PurchaseMessage kind, const std::string& text,
                MarketTab tab, std::uint32_t sn) {
  // The generic parameter lets one body serve both market types. It captures by reference, so it
  // must run before ShowNotice returns.
  const auto show = [&](auto& market) { market.LoadPurchaseMessage(kind, text, tab, sn); };
  if (garden.isSecretGardenLoaded) {
    garden.scene().Use<ISecretMarket>(show);
  } else {
    garden.scene().Use<ICoupleMarket>(show);
  }
}

// A success carries no text of its own; the market gets the tab and the SN instead.
void ShowBoughtMessage(GardenServerManager& garden, MarketTab tab, std::uint32_t sn) {
  ShowNotice(garden, PurchaseMessage::Success, {}, tab, sn);
}

// The update is a pointer to member, so one function serves the water, fertilizer, nutrient and
// revival counters.
void Count(GardenServerManager& garden, void (IGardenCounters::*update)()) {
  garden.scene().Use<IGardenCounters>([update](IGardenCounters& c) { (c.*update)(); });
}

// A timed good: its hours and expiry text, and the side effect of the few
// goods that change the garden.
void ApplyTimedGood(GardenServerManager& garden, const wire::BuyCountableItemAnswer& answer) {
  const std::uint32_t sn = answer.dwItemSN;
  // Done before the buyer check below, so the timed list changes on both partners' screens.
  RefreshSpecialItem(garden.myItem, sn, answer.dwRemainHour, answer.szExpiryDate);
  UserGardenInfo& info = garden.gardenInfo;
  // Levels are assigned, not counted up: applying the same answer twice still leaves level 2 at 2.
  switch (sn) {
    case goods::EXPANSION_LEVEL_1:
      info.byExpandLevel = 1;
      break;
    case goods::EXPANSION_LEVEL_2:
      info.byExpandLevel = 2;
      break;
    case goods::EXPANSION_LEVEL_3:
      info.byExpandLevel = 3;
      break;
    case goods::COUPLE_BANK:
      info.IsHaveCoupleBank = true;
      // The flag alone brings no bank details, so they are requested here, on the partner's side
      // as well.
      garden.SendRequestCoupleBankInfo(0);
      break;
    case goods::SECOND_PAGE:
      info.bySecondPage = 1;
      garden.scene().Use<IGardenScreen>([](IGardenScreen& screen) { screen.UnlockPage2Garden(); });
      break;
    default:
      break;
  }
  // The partner stops here with the garden state already changed; the notice and the tab reload
  // are for the buyer.
  if (answer.byBuyer != 1) {
    return;
  }
  ShowBoughtMessage(garden, MarketTab::Item, sn);
  // The new level is already in gardenInfo when the shop tab is loaded again.
  if (goods::IsExpansion(sn)) {
    WithCoupleMarket(garden, [](ICoupleMarket& market) { market.LoadShopTab(); });
  }
}

// A countable good: the bag or counter of its item type.
void ApplyCountableGood(GardenServerManager& garden, const wire::BuyCountableItemAnswer& answer) {
  const std::uint32_t sn = answer.dwItemSN;
  const std::uint32_t count = answer.dwCount;
  UserGardenInfo& info = garden.gardenInfo;
  MarketTab tab = MarketTab::Null;
  // Stays null for goods without a counter on screen, such as seeds and accessories, and is tested
  // before use.
  void (IGardenCounters::*counter)() = nullptr;
  switch (static_cast<BoughtType>(answer.byItemType)) {
    case BoughtType::Seed:
      AddToBag(garden.mySeed, sn, count);
      tab = MarketTab::Seed;
      break;
    case BoughtType::Water:
      // The answer's count is what was bought, not a total: 20 held and 10 bought make 30.
      info.dwWaterCount += count;
      tab = MarketTab::Management;
      counter = &IGardenCounters::UpdateWaterCount;
      break;
    case BoughtType::Fertilizer:
      info.dwFertilizerCount += count;
      tab = MarketTab::Management;
      counter = &IGardenCounters::UpdateFertilizerCount;
      break;
    case BoughtType::Nutrients:
      info.dwVitaminCount += count;
      tab = MarketTab::Management;
      counter = &IGardenCounters::UpdateNutrientCount;
      break;
    case BoughtType::Management:
      AddToBagAndSort(garden.myManagement, sn, count);
      tab = MarketTab::Management;
      // Revival goods lie in the management bag, so a change to that bag refreshes their counter.
      counter = &IGardenCounters::UpdateRevivalCount;
      break;
    case BoughtType::Accessory:
      AddToBag(garden.myAccessories, sn, count);
      tab = MarketTab::Accessory;
      break;
    case BoughtType::SecretSeed:
      // Secret seeds share the Seed tab with ordinary seeds but are kept in a bag of their own.
      AddToBag(garden.mySecretSeed, sn, count);
      tab = MarketTab::Seed;
      break;
    default:
      Log::Info("[Garden Server] [Buy Countable Item] Item Type " +
                std::to_string(answer.byItemType));
      // An unknown type leaves bags, counters and notice alone, but the caller still refreshes the
      // market and stores the buyer's balances.
      return;
  }
  if (answer.byBuyer == 1) {
    ShowBoughtMessage(garden, tab, sn);
  }
  if (counter != nullptr) {
    // Outside the buyer check, since the partner's count has grown too.
    Count(garden, counter);
  }
}

// Follows the same choice of market as ShowNotice, so the page refreshed is the one that got the
// notice.
void RefreshMarket(GardenServerManager& garden) {
  if (garden.isSecretGardenLoaded) {
    garden.scene().Use<ISecretMarket>([](ISecretMarket& market) { market.RefreshMarketPage(); });
  } else {
    WithCoupleMarket(garden, [](ICoupleMarket& market) { market.RefreshMarketPage(); });
  }
}

// The buyer's new purse and the couple bank balance.
void StoreBalances(GardenServerManager& garden, const wire::BuyCountableItemAnswer& answer) {
  if (access::DZServerInfo* profile = garden.Profile()) {
    // The lock ends with this block and is not held while the market is updated below.
    const auto lock = profile->Lock();
    // These are balances after the purchase, so they replace the old ones; adding them would count
    // the purse twice.
    profile->userInfo.dwUserDen = answer.dwUserDen;
    profile->userInfo.dwUserCash = answer.dwUserCash;
    profile->userInfo.dwUserEventCash = answer.dwUserEventCash;
  }
  // The bank balance is part of the garden, not of the profile, and is stored even when there is
  // no profile.
  garden.gardenInfo.dwCoupleBankDen = answer.dwCoupleBankDen;
  if (garden.isSecretGardenLoaded) {
    garden.scene().Use<ISecretMarket>([](ISecretMarket& market) { market.UpdateCurrencyValue(); });
  } else {
    WithCoupleMarket(garden, [](ICoupleMarket& market) { market.UpdateCurrencyValue(); });
  }
}

// A shortage of Dens or Cash becomes a notice in the open market; other refusals are shown as a
// message with their code.
void ShowRefusal(GardenServerManager& garden, std::uint8_t result) {
  const char* shortage = result == wire::GardenResult::NotEnoughDens   ? "Insufficient DENS."
                         : result == wire::GardenResult::NotEnoughCash ? "Insufficient CASH."
                                                                       : nullptr;
  if (shortage == nullptr) {
    garden.ShowMessage(WithCode("[Garden Server] [Buy Countable Item] Code ", result), true);
    return;
  }
  ShowNotice(garden, PurchaseMessage::Error, shortage, MarketTab::Null, 0);
}

}  // namespace

void GardenPacket7_BuyCountableItem(GardenServerManager& garden, GardenMessage& message) {
  wire::BuyCountableItemAnswer answer;
  Read(message.reader, answer);
  if (answer.result != 0) {
    const std::uint8_t result = answer.result;
    // Just the result byte is captured, as a refusal needs no other field of the answer.
    garden.Apply(message, [&garden, result] { ShowRefusal(garden, result); });
    return;
  }
  garden.Apply(message, [&garden, answer] {
    // The remaining hours decide the kind of good, before the item type is looked at: 24 hours
    // makes it timed, and 0 sends it to the bag or counter of byItemType.
    if (answer.dwRemainHour != 0) {
      ApplyTimedGood(garden, answer);
    } else {
      ApplyCountableGood(garden, answer);
    }
    RefreshMarket(garden);
    // Storing these on the partner's side would overwrite the partner's purse with the buyer's.
    if (answer.byBuyer == 1) {
      StoreBalances(garden, answer);
    }
  });
}

}  // namespace bloomlet::garden
