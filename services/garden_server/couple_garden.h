#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "services/store/garden_purchase.h"
#include "services/store/garden_state.h"
#include "services/store/store_records.h"

namespace bloomlet::services {

// What a partner has picked up to move (UserAction kind and id); not stored.
struct CarriedObject {
  std::uint8_t kind = 0;  // UserActionKind::Plant or ::Accessory
  std::uint8_t id = 0;
};

// One couple's garden as the garden server holds it between its loads and
// unloads: the state as stored, and who carries what.
struct CoupleGarden {
  std::uint32_t weddingSN = 0;
  GardenState state;
  // By partner: 0 the male, 1 the female.
  std::array<std::optional<CarriedObject>, 2> carried{};
  // When the couple's next potion or booster mix may be served.
  std::chrono::steady_clock::time_point mixDueAt{};
};

// Whether the partner of the one of `gender` carries object `id` of `kind`.
bool CarriedByPartner(const CoupleGarden& garden, Gender gender, std::uint8_t kind,
                      std::uint8_t id);

// A change being prepared on a copy of a garden. Handlers change `next` and
// name what they touched; nothing reaches the garden or the store before
// GardenServer::Commit, so a refused request changes nothing.
class GardenChange {
 public:
  explicit GardenChange(const CoupleGarden& garden) : next(garden.state) {}

  GardenState next;

  // The counters, bags or accessories changed (the document is rewritten).
  void TouchDocument() { document_ = true; }
  // A plant was added or changed.
  void TouchFlower(std::uint8_t id) { flowers_.push_back(id); }
  void RemoveFlower(std::uint8_t id);
  void AddCouplePoints(std::uint32_t points) { couplePoints_ += points; }
  // Dens for each partner's own balance.
  void AddCoupleDens(std::uint32_t dens) { coupleDens_ += dens; }
  // An avatar item the requester won.
  void AddGift(const GardenGift& gift) { gifts_.push_back(gift); }
  // A shop purchase: its payment from the buyer's wallet and its ledger
  // entry are written with the change.
  void Purchased(const GardenPurchase& purchase) { purchases_.push_back(purchase); }
  // A partner's own Dens or Cash, given or taken with the change; the
  // commit fails, changing nothing, when a take is short.
  void MoveWallet(const WalletMove& move) { wallet_.push_back(move); }
  void AddBankEntry(const GardenBankEntry& entry) { bankEntries_.push_back(entry); }
  // A coupon put on the field (already in `next`), written and then pushed.
  void Dropped(const GardenCoupon& coupon) { dropped_.push_back(coupon); }
  // Takes coupon `id` off the field.
  void RemoveCoupon(std::uint8_t id);
  // A coupon that found the couple's field full.
  void DropRefused() { dropRefused_ = true; }

  // A secret garden herb was added or changed, or taken off the field.
  void TouchSecretFlower(std::uint8_t id) { herbs_.push_back(id); }
  void RemoveSecretFlower(std::uint8_t id);

  GardenFlower* FindFlower(std::uint8_t id);
  GardenPlacedAccessory* FindAccessory(std::uint8_t id);
  GardenSecretFlower* FindSecretFlower(std::uint8_t id);

  bool Document() const { return document_; }
  const std::vector<std::uint8_t>& Flowers() const { return flowers_; }
  const std::vector<std::uint8_t>& RemovedFlowers() const { return removed_; }
  std::uint32_t CouplePoints() const { return couplePoints_; }
  std::uint32_t CoupleDens() const { return coupleDens_; }
  const std::vector<GardenGift>& Gifts() const { return gifts_; }
  const std::vector<GardenPurchase>& Purchases() const { return purchases_; }
  const std::vector<WalletMove>& WalletMoves() const { return wallet_; }
  const std::vector<GardenBankEntry>& BankEntries() const { return bankEntries_; }
  const std::vector<GardenCoupon>& DroppedCoupons() const { return dropped_; }
  const std::vector<std::uint8_t>& RemovedCoupons() const { return removedCoupons_; }
  bool DropWasRefused() const { return dropRefused_; }
  const std::vector<std::uint8_t>& SecretFlowers() const { return herbs_; }
  const std::vector<std::uint8_t>& RemovedSecretFlowers() const { return removedHerbs_; }

 private:
  bool document_ = false;
  std::vector<std::uint8_t> flowers_;
  std::vector<std::uint8_t> removed_;
  std::uint32_t couplePoints_ = 0;
  std::uint32_t coupleDens_ = 0;
  std::vector<GardenGift> gifts_;
  std::vector<GardenPurchase> purchases_;
  std::vector<WalletMove> wallet_;
  std::vector<GardenBankEntry> bankEntries_;
  std::vector<GardenCoupon> dropped_;
  std::vector<std::uint8_t> removedCoupons_;
  bool dropRefused_ = false;
  std::vector<std::uint8_t> herbs_;
  std::vector<std::uint8_t> removedHerbs_;
};

const GardenCoupon* FindCoupon(const GardenState& garden, std::uint8_t id, std::uint32_t page);
const GardenBug* FindBug(const GardenState& garden, std::uint8_t index, std::uint32_t page);
const GardenFlower* FindFlower(const GardenState& garden, std::uint8_t id);
const GardenPlacedAccessory* FindAccessory(const GardenState& garden, std::uint8_t id);
const GardenSecretFlower* FindSecretFlower(const GardenState& garden, std::uint8_t id);

// Bag operations: the count of `itemSN`, and taking `count` of it (the entry
// goes at zero unless `keepEmpty`). Take is false, changing nothing, when
// there is not enough.
std::uint32_t BagCount(const std::vector<GardenBagItem>& bag, std::uint32_t itemSN);
void AddToBag(std::vector<GardenBagItem>& bag, std::uint32_t itemSN, std::uint32_t count);
bool TakeFromBag(std::vector<GardenBagItem>& bag, std::uint32_t itemSN, std::uint32_t count,
                 bool keepEmpty = false);

}  // namespace bloomlet::services
