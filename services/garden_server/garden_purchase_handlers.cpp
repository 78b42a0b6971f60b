/*
 * Serves a shop purchase from request to answer. The good is looked up in the catalogues, the
 * order and its total are checked, and MakePurchase then works on a GardenChange that takes effect
 * only through CommitChange. Each return before that leaves the garden as it was.
 */
#include "services/garden_server/garden_purchase_handlers.h"

#include <limits>
#include <optional>
#include <string>

#include "data/game_tables.h"
#include "garden_wire/shop_messages.h"
#include "services/garden_server/garden_checks.h"
#include "services/garden_server/garden_purchase.h"
#include "services/garden_server/garden_results.h"
#include "services/garden_server/garden_server.h"
#include "services/garden_server/garden_shop.h"

namespace bloomlet::services {

void HandleBuyCountableItem(GardenRequest& request) {
  wire::BuyCountableItemRequest asked;
  if (!request.ReadPayload(asked)) {
    return;
  }
  GardenServer& server = request.server;
  const std::uint32_t itemSN = asked.dwItemSN;
  const data::GameTables* tables = server.Tables();
  // Without loaded tables the good counts as not sold.
  const std::optional<ShopGood> good =
      tables != nullptr ? FindShopGood(tables->catalogues, itemSN) : std::nullopt;
  if (!good) {
    request.Refuse(GardenResult::NotSold, std::to_string(itemSN) + " is not sold");
    return;
  }
  const std::optional<ShopOrder> order = CheckOrder(*good, asked.dwCount, asked.dwPeriod);
  const bool fromBank = asked.byCoupleBank == 1;
  // The bank byte must be 0 or 1, and the bank book holds Dens only, so a Cash good cannot be paid
  // from it.
  if (!order || asked.dwZero != 0 || asked.byCoupleBank > 1 || (fromBank && good->cash)) {
    request.Refuse(GardenResult::NotAnOrder,
                   "the purchase panel sends no count " + std::to_string(asked.dwCount) +
                       ", period " + std::to_string(asked.dwPeriod) + ", bank byte " +
                       std::to_string(asked.byCoupleBank) + " for " + std::to_string(itemSN));
    return;
  }
  // Multiplied in 64 bits: 3000000 times 2000 is 6000000000 and is refused, where 32 bits would
  // wrap to 1705032704. The check also makes the later narrowing cast for PurchaseOrder lossless.
  const std::uint64_t total = std::uint64_t{good->unitPrice} * order->multiplier;
  if (total > std::numeric_limits<std::uint32_t>::max()) {
    request.Refuse(GardenResult::TooMuch, "the total " + std::to_string(total) + " is too much");
    return;
  }
  const std::uint32_t weddingSN = request.session.weddingSN;
  CoupleGarden& garden = server.Garden(weddingSN);
  // The change carries `next`, the garden state that the offer check, the payment and the delivery
  // share.
  GardenChange change(garden);
  const GardenSeconds now = server.Clock().Now();
  if (good->kind == ShopKind::kItem) {
    if (const std::string why = NotOffered(change.next, itemSN, now); !why.empty()) {
      request.Refuse(GardenResult::NotOffered, std::to_string(itemSN) + ": " + why);
      return;
    }
  }
  const std::optional<Wallet> wallet = server.Gardens().UserWallet(request.session.userSN);
  if (!wallet) {
    request.Refuse(GardenResult::NotSaved, "the buyer has no account");
    return;
  }
  const PurchaseOrder purchase{
      *good,    *order, static_cast<std::uint32_t>(total), fromBank, request.session.userSN,
      weddingSN};
  wire::BuyCountableItemAnswer answer;
  if (const std::uint8_t result = MakePurchase(change, purchase, *wallet, now, answer);
      result != GardenResult::Success) {
    request.Refuse(result, "cannot buy " + std::to_string(order->count) + " of " +
                               std::to_string(itemSN) + " for " + std::to_string(total));
    return;
  }
  std::string error;
  // Both messages are written before the commit, so a purchase that cannot be answered is never
  // committed. The partner's copy differs only in byBuyer.
  const Bytes mine = Encode(answer, &error);
  answer.byBuyer = 0;
  const Bytes partner = Encode(answer, &error);
  if (mine.empty() || partner.empty()) {
    request.ReplyOrRefuse({}, error);
    return;
  }
  // When the commit fails, neither partner gets the purchase answer.
  if (CommitChange(request, garden, change)) {
    server.AnswerCouple(request, mine, partner);
  }
}

}  // namespace bloomlet::services
