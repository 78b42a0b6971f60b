#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/store/garden_purchase.h"
#include "services/store/garden_state.h"
#include "services/store/store_records.h"

namespace bloomlet::services {

class Database;
class Statement;
class Savepoint;
class Transaction;
class WalCheckpointer;

// The couples' gardens in the services' database (`path`: the SQLite file,
// WAL and synchronous=FULL, or a PostgreSQL connection string), on a
// connection of its own that one thread uses at a time. A garden is
// one document (GardenState::ToJson without the plants, coupons and herbs) and
// one row per plant, per coupon and per secret garden herb, so a change writes
// only the rows it touched. Statements are prepared once and kept. Failures throw StoreError.
class GardenStore {
 public:
  explicit GardenStore(const std::string& path);
  ~GardenStore();
  GardenStore(const GardenStore&) = delete;
  GardenStore& operator=(const GardenStore&) = delete;

  // The couple's garden, none when it has none. A document of an older
  // file that still holds its plants or coupons is moved to rows here.
  std::optional<GardenState> Load(std::uint32_t weddingSN);
  // One coupon of the couple's field, none when it has no such coupon.
  std::optional<GardenCoupon> Coupon(std::uint32_t weddingSN, std::uint8_t couponIdx);
  // From now on this connection's commits never checkpoint the WAL: the
  // checkpointer does, on its thread. It must outlive this store.
  void HandCheckpointsTo(WalCheckpointer& checkpointer);
  // The couples that have a stored garden, by wedding SN.
  std::vector<std::uint32_t> Couples();
  // Saves a garden whole, replacing any the couple had.
  void Replace(std::uint32_t weddingSN, const GardenState& garden);
  // The last care cycle mark the garden server recorded (0: none).
  std::int64_t CycleDone();
  // Gardens still marked as held by a garden server (cycleResident) that
  // stopped without releasing them: they had every mark up to
  // `lastTickAt`, and are marked released. Run before a server starts.
  void ReleaseHeldGardens(GardenSeconds lastTickAt);
  // The avatar items the couple's partners won, oldest first.
  std::vector<GardenGift> Gifts(std::uint32_t weddingSN);
  // The couple's purchase ledger, oldest first. The ledger has no index of
  // its own, so every purchase's commit writes one page less; this reads the
  // whole ledger.
  std::vector<GardenPurchase> Purchases(std::uint32_t weddingSN);

  // An account's wallet as this connection sees it (the open group's
  // changes included); none for an unknown account.
  std::optional<Wallet> WalletOf(std::uint32_t userSN);
  // The couple's bank book entries, newest first, `count` of them from the
  // `skip`th.
  std::vector<GardenBankEntry> BankHistory(std::uint32_t weddingSN, std::size_t skip,
                                           std::size_t count);

  // ---- several garden servers over one database (servers.md)
  // The stored garden's version, raised once by every committed batch that
  // changed the couple's garden (0: no garden).
  std::int64_t Version(std::uint32_t weddingSN);
  // Takes the couple's lock for the open group, without waiting: false
  // while another connection's transaction holds it. Needs an open group.
  // On SQLite, whose one writer holds the whole file, always true.
  bool TryLockCouple(std::uint32_t weddingSN);
  // Sends `payload` on the channel kGardenChannel once the open group
  // commits, to every GardenChangeFeed of the database; nothing when the
  // group fails. Needs an open group. Nothing on SQLite.
  void Announce(std::string_view payload);
  static constexpr const char* kGardenChannel = "garden";
  // TryLockCouple and Version in one round trip: the stored version once
  // the lock is taken, none while another connection holds it.
  std::optional<std::int64_t> TryLockCoupleAtVersion(std::uint32_t weddingSN);
  // Announce of `before`, the couple's version as the open group has it and
  // `after`, in one round trip; the version (0: no garden, and no notice).
  std::int64_t AnnounceVersion(std::uint32_t weddingSN, std::string_view before,
                               std::string_view after);
  // Holds the session lock of garden server `serverId` for this
  // connection's life, and from now on marks the held gardens it writes
  // (cycleResident) with it; false, holding nothing, while another
  // connection holds it. On SQLite always true.
  bool HoldServer(std::uint32_t serverId);
  // Gardens marked as held by a server that is gone (no connection holds its
  // lock; this one's own excepted) are marked released, keeping the mark
  // they were brought to, each under its couple's lock (one held elsewhere
  // waits for the next call); how many. Needs HoldServer.
  std::size_t ReleaseDeadServersGardens();

  // A group of batches written in one transaction and one sync: while a
  // group is open, a Batch's Commit keeps its writes in the group (a dropped
  // batch undoes only its own), and they are durable once CommitGroup
  // returns. A failed CommitGroup leaves none of them written.
  void BeginGroup();
  void CommitGroup();
  // Rolls the open group back: none of its batches is written.
  void DropGroup();
  bool InGroup() const { return group_ != nullptr; }

  // Writes that commit together, or not at all when the batch is dropped
  // without Commit().
  class Batch {
   public:
    // Whether the commit waits for the disk. One that does not may be lost
    // to a power cut, and with it what this connection committed after it
    // until its next commit that waits, which makes it durable too: for
    // writes that can be made again from what the file keeps. In a group,
    // the group's commit waits for both.
    enum class Sync { kWait, kNoWait };

    explicit Batch(GardenStore& store, Sync sync = Sync::kWait);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Everything but the plants.
    void PutDocument(std::uint32_t weddingSN, const GardenState& garden);
    // Only the field counters of the document (points, water, fertiliser,
    // nutrients), without writing the rest anew.
    void PutCounters(std::uint32_t weddingSN, const GardenState& garden);
    void PutFlower(std::uint32_t weddingSN, const GardenFlower& flower);
    // The states and cycle bookkeeping of a stored plant (what the care
    // cycle changes); its seed, page and tile stay.
    void PutFlowerStates(std::uint32_t weddingSN, const GardenFlower& flower);
    void RemoveFlower(std::uint32_t weddingSN, std::uint8_t flowerID);
    void PutCoupon(std::uint32_t weddingSN, const GardenCoupon& coupon);
    void RemoveCoupon(std::uint32_t weddingSN, std::uint8_t couponIdx);
    // A secret garden herb, whole (sown, cared for or changed by the cycle).
    void PutSecretFlower(std::uint32_t weddingSN, const GardenSecretFlower& herb);
    void RemoveSecretFlower(std::uint32_t weddingSN, std::uint8_t flowerID);
    void AddCouplePoints(std::uint32_t weddingSN, std::uint32_t points);
    // To the balance of each partner of the couple.
    void AddCoupleDens(std::uint32_t weddingSN, std::uint32_t dens);
    void PutGift(std::uint32_t weddingSN, const GardenGift& gift);
    // Takes what `purchase` spent from the buyer's wallet and writes it to
    // the purchase ledger. Throws StoreError, writing nothing, when the
    // wallet no longer holds it.
    void PutPurchase(std::uint32_t weddingSN, const GardenPurchase& purchase);
    // Throws StoreError, writing nothing, when the account is unknown or its
    // balance cannot cover what is taken.
    void MoveWallet(const WalletMove& move);
    void PutBankEntry(std::uint32_t weddingSN, const GardenBankEntry& entry);
    void SetCycleDone(std::int64_t cycle);
    // Durable once it returns (in a group: once the group commits; with
    // Sync::kNoWait: see there).
    void Commit();

   private:
    GardenStore& store_;
    std::unique_ptr<Transaction> transaction_;
    std::unique_ptr<Savepoint> savepoint_;
    // The couples whose garden the batch changed, and those whose document
    // it wrote (which raises the version itself).
    std::set<std::uint32_t> changed_;
    std::set<std::uint32_t> documented_;
    bool waits_ = true;
  };

 private:
  struct Statements;

  std::unique_ptr<Database> db_;
  std::unique_ptr<Statements> statements_;
  std::unique_ptr<Transaction> group_;
  // Whether this connection's commits wait for the disk.
  void SetWaits(bool waits);
  bool waits_ = true;
  std::uint32_t serverId_ = 0;
  // The document of `garden`, marked with serverId_ while held.
  std::string MarkedDocument(const GardenState& garden) const;
};

}  // namespace bloomlet::services
