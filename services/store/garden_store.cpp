/*
 * Keeps the couples' gardens in a SQL database: one JSON document per couple, with plants, coupons
 * and herbs in rows of their own. Reads go through the store, while most writes go through a
 * Batch, which is a savepoint inside an open group and a transaction of its own otherwise. Both
 * use one shared set of prepared statements, so a statement is reset before it is bound again. A
 * batch raises the version of the gardens it changed, so other readers can tell that their copy is
 * old. On PostgreSQL, advisory locks order several servers and show which of them are alive; on
 * other databases the lock calls succeed without locking.
 */
#include "services/store/garden_store.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "services/store/database.h"
#include "services/store/sqlite_database.h"
#include "services/store/store_schema.h"
#include "services/store/wal_checkpointer.h"

namespace bloomlet::services {
namespace {

// The order is a contract: ReadFlower reads these 18 columns by position and PutFlower binds its
// values in the same order after the wedding SN. A column added here needs its place in both, one
// more placeholder in putFlower and an entry in its update list.
constexpr const char* kFlowerColumns =
    "flower_id, seed_sn, page, x, y, water, clean, fertilizer, growth_level, growth_point, "
    "vitamin, soil, planted_at, next_water_drop, next_clean_drop, next_fertilizer_drop, "
    "growth_counted_to, neglected_since";

// Nine columns, read by position in ReadCoupon and bound as parameters 2 to 10 in PutCoupon.
constexpr const char* kCouponColumns =
    "coupon_idx, page, x, y, type, den, item_sn, item_count, period";

// Ten columns, read by position in ReadHerb and bound after the wedding SN in PutSecretFlower.
constexpr const char* kHerbColumns =
    "flower_id, seed_sn, x, y, water, fertilizer, growth_level, planted_at, updated_at, "
    "ripens_at";

// Expects a row selected with kHerbColumns and already stepped to. Integers come out of the
// database as 64 bits and are cut to the width of each field, so 256 in a byte column would read
// as 0.
GardenSecretFlower ReadHerb(const Statement& row) {
  const auto byte = [&row](int column) { return static_cast<std::uint8_t>(row.Int(column)); };
  GardenSecretFlower herb;
  herb.byFlowerID = byte(0);
  herb.dwSeedSN = static_cast<std::uint32_t>(row.Int(1));
  herb.byXPos = byte(2);
  herb.byYPos = byte(3);
  herb.byWaterState = byte(4);
  herb.byFertilizeState = byte(5);
  herb.byGrowthLevel = byte(6);
  herb.plantedAt = row.Int(7);
  herb.updatedAt = row.Int(8);
  herb.ripensAt = row.Int(9);
  return herb;
}

// Expects a row selected with kCouponColumns; both the list query and the single coupon query use
// it.
GardenCoupon ReadCoupon(const Statement& row) {
  const auto dword = [&row](int column) { return static_cast<std::uint32_t>(row.Int(column)); };
  GardenCoupon coupon;
  coupon.byCouponIdx = static_cast<std::uint8_t>(row.Int(0));
  coupon.dwGardenPage = dword(1);
  coupon.dwXPos = dword(2);
  coupon.dwYPos = dword(3);
  coupon.byCouponType = static_cast<std::uint8_t>(row.Int(4));
  coupon.dwDen = dword(5);
  coupon.dwItemSN = dword(6);
  coupon.dwItemCount = dword(7);
  coupon.wItemPeriod = static_cast<std::uint16_t>(row.Int(8));
  return coupon;
}

// The couples' advisory locks: this in the high half of the key, the
// wedding SN in the low half.
constexpr std::int64_t kCoupleLockSpace = 0x636f7570;  // "coup"
// High half of a server's lock key, with the server id in the low half. A value different from
// kCoupleLockSpace keeps server 5 and couple 5 from sharing a key.
constexpr std::int64_t kServerLockSpace = 0x67737276;  // "gsrv"

// Whether a stored document is marked as held, and by which server (0: none named).
bool MarkedHeld(const nlohmann::json& document) {
  // Text that did not parse arrives here as a discarded value, which is not an object, so it
  // counts as not held and at() below is not reached.
  if (!document.is_object() || !document.contains("cycleResident")) {
    return false;
  }
  const nlohmann::json& resident = document.at("cycleResident");
  // JSON true and the number 1 do not compare equal in nlohmann::json, so both spellings of the
  // mark are tested.
  return resident == true || resident == 1;
}

// Reads back the id that MarkedDocument writes. A missing name and one that is not an integer,
// such as the string "7", both give 0.
std::int64_t HeldBy(const nlohmann::json& document) {
  const auto found = document.find("heldBy");
  return found != document.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

// The next `seq` of a couple's rows in `table` (the couple is ?1).
std::string NextSeq(const char* table) {
  // Used inside the INSERT itself, so the number is computed together with the row it is for. With
  // seq 1, 2 and 5 stored the next is 6; a couple without rows starts at 1. The table name is
  // pasted into the SQL and has to be a constant of the code.
  return std::string("(SELECT COALESCE(MAX(seq), 0) + 1 FROM ") + table + " WHERE wedding_sn = ?1)";
}

// `sum`, at most the largest DWORD.
std::string Capped(const std::string& sum) {
  // The sum is pasted in twice, so its parameter must be numbered: with "den + ?1" both places
  // share one bound value. A balance of 4294967290 plus 10 is stored as 4294967295, which still
  // fits the 32-bit fields it is read into.
  return "CASE WHEN " + sum + " > 4294967295 THEN 4294967295 ELSE " + sum + " END";
}

// Real time in seconds since the Unix epoch, for columns such as updated_at, won_at and bought_at.
// It is not garden-clock time and must not be mixed with GardenSeconds fields.
std::int64_t RealNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Expects a row selected with kFlowerColumns. The last six columns are kept at 64 bits, as they
// hold a time and cycle numbers.
GardenFlower ReadFlower(const Statement& row) {
  const auto byte = [&row](int column) { return static_cast<std::uint8_t>(row.Int(column)); };
  GardenFlower flower;
  flower.byFlowerID = byte(0);
  flower.dwSeedSN = static_cast<std::uint32_t>(row.Int(1));
  flower.byGardenPage = byte(2);
  flower.byXPos = byte(3);
  flower.byYPos = byte(4);
  flower.byWaterState = byte(5);
  flower.byCleanState = byte(6);
  flower.byFertilizerState = byte(7);
  flower.byGrowthLevel = byte(8);
  flower.byGrowthPoint = byte(9);
  flower.byVitamin = byte(10);
  flower.bySoilState = byte(11);
  flower.plantedAt = row.Int(12);
  flower.nextWaterDrop = row.Int(13);
  flower.nextCleanDrop = row.Int(14);
  flower.nextFertilizerDrop = row.Int(15);
  flower.growthCountedTo = row.Int(16);
  flower.neglectedSince = row.Int(17);
  return flower;
}

}  // namespace

// The prepared statements, made once and reused by the store and its batches. Each one has a
// single cursor, so a method must finish reading a result before it calls anything that runs the
// same statement again. The upserts for plants and herbs leave seq alone on a conflict, so a
// changed plant keeps its place in the list; the one for coupons takes the new seq, so a coupon
// put again moves to the end.
struct GardenStore::Statements {
  // Where NextSeq is used, the couple is written as ?1 because the subquery refers to it again;
  // the plain placeholders after it count on from 2. The wallet updates carry their conditions in
  // the WHERE clause, so a refused change shows as no row changed, which the callers check with
  // Changes().
  explicit Statements(Database& db)
      : selectDocument(db.Prepare("SELECT document FROM gardens WHERE wedding_sn = ?")),
        selectFlowers(db.Prepare(std::string("SELECT ") + kFlowerColumns +
                                 " FROM garden_flowers WHERE wedding_sn = ? ORDER BY seq")),
        putDocument(db.Prepare(
            "INSERT INTO gardens(wedding_sn, version, document, updated_at) VALUES (?, 1, ?, ?) "
            "ON CONFLICT(wedding_sn) DO UPDATE SET version = gardens.version + 1, "
            "document = excluded.document, updated_at = excluded.updated_at")),
        putFlower(db.Prepare(std::string("INSERT INTO garden_flowers(wedding_sn, ") +
                             kFlowerColumns +
                             ", seq) VALUES (?1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, " +
                             NextSeq("garden_flowers") +
                             ") "
                             "ON CONFLICT(wedding_sn, flower_id) DO UPDATE SET "
                             "seed_sn = excluded.seed_sn, page = excluded.page, x = excluded.x, "
                             "y = excluded.y, water = excluded.water, clean = excluded.clean, "
                             "fertilizer = excluded.fertilizer, "
                             "growth_level = excluded.growth_level, "
                             "growth_point = excluded.growth_point, vitamin = excluded.vitamin, "
                             "soil = excluded.soil, planted_at = excluded.planted_at, "
                             "next_water_drop = excluded.next_water_drop, "
                             "next_clean_drop = excluded.next_clean_drop, "
                             "next_fertilizer_drop = excluded.next_fertilizer_drop, "
                             "growth_counted_to = excluded.growth_counted_to, "
                             "neglected_since = excluded.neglected_since")),
        putFlowerStates(db.Prepare(
            "UPDATE garden_flowers SET water = ?, clean = ?, fertilizer = ?, growth_point = ?, "
            "vitamin = ?, next_water_drop = ?, next_clean_drop = ?, next_fertilizer_drop = ?, "
            "growth_counted_to = ?, neglected_since = ? WHERE wedding_sn = ? AND flower_id = ?")),
        removeFlower(
            db.Prepare("DELETE FROM garden_flowers WHERE wedding_sn = ? AND flower_id = ?")),
        removeFlowers(db.Prepare("DELETE FROM garden_flowers WHERE wedding_sn = ?")),
        selectCoupons(db.Prepare(std::string("SELECT ") + kCouponColumns +
                                 " FROM garden_coupons WHERE wedding_sn = ? ORDER BY seq")),
        selectCoupon(db.Prepare(std::string("SELECT ") + kCouponColumns +
                                " FROM garden_coupons WHERE wedding_sn = ? AND coupon_idx = ?")),
        putCoupon(db.Prepare(std::string("INSERT INTO garden_coupons(wedding_sn, ") +
                             kCouponColumns + ", seq) VALUES (?1, ?, ?, ?, ?, ?, ?, ?, ?, ?, " +
                             NextSeq("garden_coupons") +
                             ") ON CONFLICT(wedding_sn, coupon_idx) DO UPDATE SET "
                             "page = excluded.page, x = excluded.x, y = excluded.y, "
                             "type = excluded.type, den = excluded.den, "
                             "item_sn = excluded.item_sn, item_count = excluded.item_count, "
                             "period = excluded.period, seq = excluded.seq")),
        removeCoupon(
            db.Prepare("DELETE FROM garden_coupons WHERE wedding_sn = ? AND coupon_idx = ?")),
        removeCoupons(db.Prepare("DELETE FROM garden_coupons WHERE wedding_sn = ?")),
        putCounters(
            db.Prepare("UPDATE gardens SET version = version + 1, document = " +
                       db.JsonWithIntegers("document", {"dwGardenPoint", "dwWaterCount",
                                                        "dwFertilizerCount", "dwVitaminCount"}) +
                       ", updated_at = ? WHERE wedding_sn = ? AND " + db.IsJsonObject("document"))),
        addCouplePoints(db.Prepare("UPDATE couples SET couple_exp = " + Capped("couple_exp + ?1") +
                                   " WHERE wedding_sn = ?2")),
        addCoupleDens(db.Prepare("UPDATE accounts SET den = " + Capped("den + ?1") +
                                 " WHERE user_sn IN "
                                 "(SELECT male_sn FROM couples WHERE wedding_sn = ?2 "
                                 "UNION SELECT female_sn FROM couples WHERE wedding_sn = ?2)")),
        putGift(db.Prepare("INSERT INTO garden_gifts(wedding_sn, user_sn, item_sn, period, "
                           "gender, won_at) VALUES (?, ?, ?, ?, ?, ?)")),
        selectGifts(db.Prepare("SELECT user_sn, item_sn, period, gender FROM garden_gifts "
                               "WHERE wedding_sn = ? ORDER BY id")),
        selectHerbs(db.Prepare(std::string("SELECT ") + kHerbColumns +
                               " FROM garden_secret_flowers WHERE wedding_sn = ? ORDER BY seq")),
        putHerb(db.Prepare(std::string("INSERT INTO garden_secret_flowers(wedding_sn, ") +
                           kHerbColumns + ", seq) VALUES (?1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, " +
                           NextSeq("garden_secret_flowers") +
                           ") "
                           "ON CONFLICT(wedding_sn, flower_id) DO UPDATE SET "
                           "seed_sn = excluded.seed_sn, x = excluded.x, y = excluded.y, "
                           "water = excluded.water, fertilizer = excluded.fertilizer, "
                           "growth_level = excluded.growth_level, "
                           "planted_at = excluded.planted_at, updated_at = excluded.updated_at, "
                           "ripens_at = excluded.ripens_at")),
        removeHerb(
            db.Prepare("DELETE FROM garden_secret_flowers WHERE wedding_sn = ? AND flower_id = ?")),
        removeHerbs(db.Prepare("DELETE FROM garden_secret_flowers WHERE wedding_sn = ?")),
        selectWallet(db.Prepare("SELECT den, cash, event_cash FROM accounts WHERE user_sn = ?")),
        spendWallet(db.Prepare(
            "UPDATE accounts SET den = den - ?1, cash = cash - ?2, event_cash = event_cash - ?3 "
            "WHERE user_sn = ?4 AND den >= ?1 AND cash >= ?2 AND event_cash >= ?3")),
        putPurchase(db.Prepare(
            "INSERT INTO garden_purchases(wedding_sn, user_sn, item_sn, count, period, price, "
            "currency, den, cash, event_cash, bank_den, garden_time, bought_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
        selectPurchases(db.Prepare(
            "SELECT user_sn, item_sn, count, period, price, currency, den, cash, event_cash, "
            "bank_den, garden_time FROM garden_purchases WHERE wedding_sn = ? ORDER BY id")),
        moveWallet(db.Prepare(
            "UPDATE accounts SET den = den + ?1, cash = cash + ?2 WHERE user_sn = ?3 "
            "AND den + ?1 BETWEEN 0 AND 4294967295 AND cash + ?2 BETWEEN 0 AND 4294967295")),
        putBankEntry(db.Prepare("INSERT INTO garden_bank_history(wedding_sn, user_sn, kind, "
                                "amount, balance, at) VALUES (?, ?, ?, ?, ?, ?)")),
        selectBankHistory(
            db.Prepare("SELECT user_sn, kind, amount, balance, at FROM garden_bank_history "
                       "WHERE wedding_sn = ? ORDER BY id DESC LIMIT ? OFFSET ?")),
        selectVersion(db.Prepare("SELECT version FROM gardens WHERE wedding_sn = ?")),
        raiseVersion(db.Prepare("UPDATE gardens SET version = version + 1 WHERE wedding_sn = ?")),
        selectCycle(db.Prepare("SELECT cycle FROM garden_cycle WHERE id = 1")),
        putCycle(db.Prepare("INSERT INTO garden_cycle(id, cycle) VALUES (1, ?) "
                            "ON CONFLICT(id) DO UPDATE SET cycle = excluded.cycle")) {}

  // The constructor's initializers follow this order, which is the order in which C++ initializes
  // the members.
  Statement selectDocument;
  Statement selectFlowers;
  Statement putDocument;
  Statement putFlower;
  Statement putFlowerStates;
  Statement removeFlower;
  Statement removeFlowers;
  Statement selectCoupons;
  Statement selectCoupon;
  Statement putCoupon;
  Statement removeCoupon;
  Statement removeCoupons;
  Statement putCounters;
  Statement addCouplePoints;
  Statement addCoupleDens;
  Statement putGift;
  Statement selectGifts;
  Statement selectHerbs;
  Statement putHerb;
  Statement removeHerb;
  Statement removeHerbs;
  Statement selectWallet;
  Statement spendWallet;
  Statement putPurchase;
  Statement selectPurchases;
  Statement moveWallet;
  Statement putBankEntry;
  Statement selectBankHistory;
  Statement selectVersion;
  Statement raiseVersion;
  Statement selectCycle;
  Statement putCycle;
};

// Opens the database, brings the schema up and prepares the statements, in that order, because the
// statements name tables that ApplySchema has to have created.
GardenStore::GardenStore(const std::string& path) : db_(OpenDatabase(path)) {
  // These settings exist in SQLite alone. The busy timeout (5000 ms) comes first so that it
  // already covers the switch to WAL, which may have to wait for another connection. With
  // synchronous FULL a commit in WAL mode waits until the log is on disk. The negative cache size
  // counts KiB: 65536 KiB are 64 MiB.
  if (db_->GetKind() == Database::Kind::kSqlite) {
    db_->Execute("PRAGMA busy_timeout = 5000");
    db_->Execute("PRAGMA journal_mode = WAL");
    db_->Execute("PRAGMA synchronous = FULL");
    // The care cycle touches plant rows of every garden held; keep their pages.
    db_->Execute("PRAGMA cache_size = -65536");
  }
  ApplySchema(*db_);
  statements_ = std::make_unique<Statements>(*db_);
}

// Defaulted here, where Statements is a complete type, as the owning pointer needs that to delete
// it.
GardenStore::~GardenStore() = default;

// Puts a garden together from its document and the three row tables. No document gives an empty
// result; a document that FromJson rejects throws StoreError, so a caller cannot take a damaged
// garden for a new one and write over it.
std::optional<GardenState> GardenStore::Load(std::uint32_t weddingSN) {
  Statement& document = statements_->selectDocument.Reset();
  document.Bind(1, weddingSN);
  if (!document.Step()) {
    document.Reset();
    return std::nullopt;
  }
  // The text is copied to a string of its own before the reset ends the row it came from.
  const std::string text = document.Text(0);
  document.Reset();
  std::string error;
  std::optional<GardenState> garden = GardenState::FromJson(text, &error);
  if (!garden) {
    throw StoreError("garden " + std::to_string(weddingSN) + " is unreadable: " + error);
  }
  // Rows are gathered apart from the garden at first, because the lists inside the document are
  // still needed for the comparison below.
  std::vector<GardenFlower> rows;
  Statement& flowers = statements_->selectFlowers.Reset();
  flowers.Bind(1, weddingSN);
  while (flowers.Step()) {
    rows.push_back(ReadFlower(flowers));
  }
  flowers.Reset();
  std::vector<GardenCoupon> couponRows;
  Statement& coupons = statements_->selectCoupons.Reset();
  coupons.Bind(1, weddingSN);
  while (coupons.Step()) {
    couponRows.push_back(ReadCoupon(coupons));
  }
  coupons.Reset();
  std::vector<GardenSecretFlower> herbRows;
  Statement& herbs = statements_->selectHerbs.Reset();
  herbs.Bind(1, weddingSN);
  while (herbs.Step()) {
    herbRows.push_back(ReadHerb(herbs));
  }
  herbs.Reset();
  // A document of an older file that still holds its plants, coupons or herbs.
  if ((rows.empty() && !garden->myFlowerData.empty()) ||
      (couponRows.empty() && !garden->myCouponData.empty()) ||
      (herbRows.empty() && !garden->mySecretFlowerData.empty())) {
    // For each kind the rows win and the document's list fills in where there are none. With 3
    // plants in the document, no plant rows and 2 coupon rows, the garden keeps the 3 plants and
    // takes the 2 coupons from the rows.
    if (!rows.empty()) {
      garden->myFlowerData = std::move(rows);
    }
    if (!couponRows.empty()) {
      garden->myCouponData = std::move(couponRows);
    }
    if (!herbRows.empty()) {
      garden->mySecretFlowerData = std::move(herbRows);
    }
    // Writes the merged garden back as rows and a document without these lists, so the next Load
    // takes the plain path below. This means that a Load can write, and that it raises the
    // garden's version.
    Replace(weddingSN, *garden);
    return garden;
  }
  // Here the rows are the truth, even when empty; lists still in the document are dropped when
  // rows of that kind exist.
  garden->myFlowerData = std::move(rows);
  garden->myCouponData = std::move(couponRows);
  garden->mySecretFlowerData = std::move(herbRows);
  return garden;
}

// Reads a single coupon without loading the garden. An index the couple does not have gives an
// empty result.
std::optional<GardenCoupon> GardenStore::Coupon(std::uint32_t weddingSN, std::uint8_t couponIdx) {
  Statement& query = statements_->selectCoupon.Reset().Bind(1, weddingSN).Bind(2, couponIdx);
  std::optional<GardenCoupon> coupon;
  if (query.Step()) {
    coupon = ReadCoupon(query);
  }
  query.Reset();
  return coupon;
}

// Makes the stored garden equal to the given one. The old rows are deleted first, since the puts
// are upserts and would leave behind plants, coupons and herbs that the new garden no longer has.
// With the rows gone, seq starts at 1 again and follows the order of the vectors. If two plants
// share a byFlowerID, the later one overwrites the earlier.
void GardenStore::Replace(std::uint32_t weddingSN, const GardenState& garden) {
  // Opened before the deletes so that they belong to the same transaction or savepoint as the
  // puts. An exception on the way leaves before Commit, with the batch uncommitted.
  Batch batch(*this);
  statements_->removeFlowers.Reset().Bind(1, weddingSN).Run();
  statements_->removeCoupons.Reset().Bind(1, weddingSN).Run();
  statements_->removeHerbs.Reset().Bind(1, weddingSN).Run();
  batch.PutDocument(weddingSN, garden);
  for (const GardenSecretFlower& herb : garden.mySecretFlowerData) {
    batch.PutSecretFlower(weddingSN, herb);
  }
  for (const GardenFlower& flower : garden.myFlowerData) {
    batch.PutFlower(weddingSN, flower);
  }
  for (const GardenCoupon& coupon : garden.myCouponData) {
    batch.PutCoupon(weddingSN, coupon);
  }
  batch.Commit();
}

// The last care cycle recorded by Batch::SetCycleDone, or 0 when none has been recorded yet.
std::int64_t GardenStore::CycleDone() {
  Statement& query = statements_->selectCycle.Reset();
  const std::int64_t cycle = query.Step() ? query.Int(0) : 0;
  query.Reset();
  return cycle;
}

// The kind is checked before the cast, because the checkpointer takes a SqliteDatabase and the
// static_cast itself checks nothing. With another database the call does nothing.
void GardenStore::HandCheckpointsTo(WalCheckpointer& checkpointer) {
  if (db_->GetKind() == Database::Kind::kSqlite) {
    checkpointer.Take(static_cast<SqliteDatabase&>(*db_));
  }
}

// Lists the couples that have a garden document, in ascending order. The statement is local to the
// call, so it needs no reset at the end.
std::vector<std::uint32_t> GardenStore::Couples() {
  Statement query = db_->Prepare("SELECT wedding_sn FROM gardens ORDER BY wedding_sn");
  std::vector<std::uint32_t> couples;
  while (query.Step()) {
    couples.push_back(static_cast<std::uint32_t>(query.Int(0)));
  }
  return couples;
}

// Gifts in the order they were stored, by row id; a couple without gifts gives an empty vector.
std::vector<GardenGift> GardenStore::Gifts(std::uint32_t weddingSN) {
  Statement& query = statements_->selectGifts.Reset().Bind(1, weddingSN);
  std::vector<GardenGift> gifts;
  while (query.Step()) {
    gifts.push_back(
        {static_cast<std::uint32_t>(query.Int(0)), static_cast<std::uint32_t>(query.Int(1)),
         static_cast<std::uint16_t>(query.Int(2)), static_cast<std::uint8_t>(query.Int(3))});
  }
  query.Reset();
  return gifts;
}

// An unknown account gives an empty result, which a caller can tell from an account whose balances
// are all 0.
std::optional<Wallet> GardenStore::WalletOf(std::uint32_t userSN) {
  Statement& query = statements_->selectWallet.Reset().Bind(1, userSN);
  std::optional<Wallet> wallet;
  if (query.Step()) {
    wallet =
        Wallet{static_cast<std::uint32_t>(query.Int(0)), static_cast<std::uint32_t>(query.Int(1)),
               static_cast<std::uint32_t>(query.Int(2))};
  }
  query.Reset();
  return wallet;
}

// The purchases of a couple, oldest first, with the columns read in the order of selectPurchases.
// The spent wallet holds what was taken from the buyer, not what was left.
std::vector<GardenPurchase> GardenStore::Purchases(std::uint32_t weddingSN) {
  Statement& query = statements_->selectPurchases.Reset().Bind(1, weddingSN);
  const auto dword = [&query](int column) { return static_cast<std::uint32_t>(query.Int(column)); };
  std::vector<GardenPurchase> purchases;
  while (query.Step()) {
    GardenPurchase purchase;
    purchase.userSN = dword(0);
    purchase.dwItemSN = dword(1);
    purchase.count = dword(2);
    purchase.period = dword(3);
    purchase.price = dword(4);
    purchase.currency = static_cast<PurchaseCurrency>(query.Int(5));
    purchase.spent = Wallet{dword(6), dword(7), dword(8)};
    purchase.bankDens = dword(9);
    purchase.gardenTime = query.Int(10);
    purchases.push_back(purchase);
  }
  query.Reset();
  return purchases;
}

// One page of the bank book, newest entry first: skip 10 and count 5 give the 11th to 15th newest.
// A skip past the end gives an empty vector. The count is bound before the skip because LIMIT
// stands before OFFSET in the statement.
std::vector<GardenBankEntry> GardenStore::BankHistory(std::uint32_t weddingSN, std::size_t skip,
                                                      std::size_t count) {
  Statement& query = statements_->selectBankHistory.Reset()
                         .Bind(1, weddingSN)
                         .Bind(2, static_cast<std::int64_t>(count))
                         .Bind(3, static_cast<std::int64_t>(skip));
  std::vector<GardenBankEntry> entries;
  while (query.Step()) {
    entries.push_back({static_cast<std::uint32_t>(query.Int(0)),
                       static_cast<std::uint8_t>(query.Int(1)),
                       static_cast<std::uint32_t>(query.Int(2)),
                       static_cast<std::uint32_t>(query.Int(3)), query.Int(4)});
  }
  query.Reset();
  return entries;
}

// Clears the held mark of every garden that carries it, whichever server is named, and moves its
// last tick forward to the given time. One transaction covers all the gardens, so they are
// released together.
void GardenStore::ReleaseHeldGardens(GardenSeconds lastTickAt) {
  // Set before the transaction begins, since SQLite does not take the setting inside one.
  SetWaits(true);
  Transaction transaction(*db_);
  // The new documents are collected first and written after the scan, so that the updates do not
  // change the table while the query still walks over it.
  std::vector<std::pair<std::int64_t, std::string>> released;
  Statement held = db_->Prepare(
      "SELECT wedding_sn, document FROM gardens WHERE document LIKE '%\"cycleResident\":%'");
  while (held.Step()) {
    // The LIKE is a coarse filter on the text and also finds documents whose mark is false, so
    // each one is parsed and looked at. The last argument makes parse return a discarded value for
    // bad JSON instead of throwing.
    nlohmann::json document = nlohmann::json::parse(held.Text(1), nullptr, false);
    if (!document.is_object()) {
      continue;  // Load reports it
    }
    const nlohmann::json& resident = document["cycleResident"];
    if (resident != true && resident != 1) {
      continue;
    }
    // A missing or non-integer time counts as 0. The maximum keeps a garden's clock from going
    // back: with 1000 given, a garden at 900 moves to 1000 and one at 1200 stays, so cycles it has
    // already had are not applied again.
    const nlohmann::json& last = document["lastTickAt"];
    const GardenSeconds had = last.is_number_integer() ? last.get<GardenSeconds>() : 0;
    document["lastTickAt"] = std::max(lastTickAt, had);
    document["cycleResident"] = false;
    released.emplace_back(held.Int(0), document.dump());
  }
  Statement put = db_->Prepare("UPDATE gardens SET document = ? WHERE wedding_sn = ?");
  for (const auto& [weddingSN, document] : released) {
    put.Reset().Bind(1, document).Bind(2, weddingSN).Run();
  }
  transaction.Commit();
}

// The garden server is the gardens' one writer, or several order themselves
// by the couples' locks; wallets change by conditional updates alone.
std::int64_t GardenStore::Version(std::uint32_t weddingSN) {
  // A couple without a garden gives 0, while stored gardens start at version 1, so 0 can stand for
  // "none yet".
  Statement& query = statements_->selectVersion.Reset().Bind(1, weddingSN);
  const std::int64_t version = query.Step() ? query.Int(0) : 0;
  query.Reset();
  return version;
}

// Tries to take the couple's lock for the rest of the open group and returns at once, with false
// when another session has it. The lock belongs to the transaction and PostgreSQL frees it when
// that ends, which is why a group is required and why there is no unlock call.
bool GardenStore::TryLockCouple(std::uint32_t weddingSN) {
  if (!InGroup()) {
    throw StoreError("a couple's lock needs an open group");
  }
  if (db_->GetKind() != Database::Kind::kPostgres) {
    return true;
  }
  Statement lock = db_->Prepare("SELECT pg_try_advisory_xact_lock(?)");
  // The shift binds tighter than the OR, so wedding SN 5 gives the key 0x636f757000000005. The
  // same key is built in TryLockCoupleAtVersion and ReleaseDeadServersGardens; the three must
  // agree or they would not exclude each other.
  lock.Bind(1, kCoupleLockSpace << 32 | weddingSN);
  return lock.Step() && lock.Int(0) == 1;
}

// Like TryLockCouple, but fetches the garden's version in the same query, which saves a round
// trip. An empty result means that the couple is locked elsewhere; 0 means that the lock was taken
// and there is no garden yet.
std::optional<std::int64_t> GardenStore::TryLockCoupleAtVersion(std::uint32_t weddingSN) {
  if (!InGroup()) {
    throw StoreError("a couple's lock needs an open group");
  }
  if (db_->GetKind() != Database::Kind::kPostgres) {
    return Version(weddingSN);
  }
  Statement lock = db_->Prepare(
      "SELECT pg_try_advisory_xact_lock(?), "
      "COALESCE((SELECT version FROM gardens WHERE wedding_sn = ?), 0)");
  lock.Bind(1, kCoupleLockSpace << 32 | weddingSN).Bind(2, weddingSN);
  if (!lock.Step() || lock.Int(0) != 1) {
    return std::nullopt;
  }
  return lock.Int(1);
}

// Sends a notice with the garden's current version in the middle of the payload and returns that
// version. The database builds the text, so the caller need not know the version: "a:" and ":b"
// around version 7 arrive as "a:7:b". PostgreSQL delivers notices at commit, so a dropped group
// sends none.
std::int64_t GardenStore::AnnounceVersion(std::uint32_t weddingSN, std::string_view before,
                                          std::string_view after) {
  if (!InGroup()) {
    throw StoreError("a notice needs an open group");
  }
  if (db_->GetKind() != Database::Kind::kPostgres) {
    return Version(weddingSN);
  }
  // The notice hangs on the garden's row: without one nothing is selected, no notice goes out and
  // the result is 0. Call this after the batch that changed the garden has committed into the
  // group, or the text carries the version from before the change.
  Statement notice = db_->Prepare(
      "SELECT version, pg_notify(?, CAST(? AS TEXT) || CAST(version AS TEXT) || CAST(? AS TEXT)) "
      "FROM gardens WHERE wedding_sn = ?");
  notice.Bind(1, kGardenChannel).Bind(2, before).Bind(3, after).Bind(4, weddingSN);
  return notice.Step() ? notice.Int(0) : 0;
}

// Sends a ready payload on the garden channel when the group commits. Other databases have no
// listeners to tell, but the group is demanded there too, so a misplaced call shows up on either.
void GardenStore::Announce(std::string_view payload) {
  if (!InGroup()) {
    throw StoreError("a notice needs an open group");
  }
  if (db_->GetKind() == Database::Kind::kPostgres) {
    db_->Prepare("SELECT pg_notify(?, ?)").Bind(1, kGardenChannel).Bind(2, payload).Run();
  }
}

// Claims a server id for this database session. Unlike the couples' locks this one belongs to the
// session and not to a transaction, so it stays until the connection ends, and a server that dies
// gives it up by itself. ReleaseDeadServersGardens relies on that.
bool GardenStore::HoldServer(std::uint32_t serverId) {
  if (db_->GetKind() == Database::Kind::kPostgres) {
    Statement lock = db_->Prepare("SELECT pg_try_advisory_lock(?)");
    lock.Bind(1, kServerLockSpace << 32 | serverId);
    if (!lock.Step() || lock.Int(0) != 1) {
      return false;
    }
  }
  // Set after the lock is won, so a refused id is not written into documents. Without PostgreSQL
  // the id is recorded with no lock behind it.
  serverId_ = serverId;
  return true;
}

// Finds gardens marked as held, groups them by the server named in them and releases those of
// servers whose lock can be taken, as that shows that no session holds it. Returns the number of
// gardens released.
std::size_t GardenStore::ReleaseDeadServersGardens() {
  if (db_->GetKind() != Database::Kind::kPostgres) {
    return 0;
  }
  // By server id: the gardens marked as held by it.
  std::map<std::int64_t, std::vector<std::int64_t>> held;
  {
    // This list is read without any couple's lock, so it is a first guess that is checked again
    // garden by garden below.
    Statement query = db_->Prepare(
        "SELECT wedding_sn, document FROM gardens WHERE document LIKE '%\"cycleResident\":%'");
    while (query.Step()) {
      const nlohmann::json document = nlohmann::json::parse(query.Text(1), nullptr, false);
      if (MarkedHeld(document)) {
        held[HeldBy(document)].push_back(query.Int(0));
      }
    }
  }
  std::size_t released = 0;
  for (const auto& [serverId, couples] : held) {
    // The own id must be skipped before the lock is tried: PostgreSQL lets a session take an
    // advisory lock it already has, so the try would succeed and this server's own gardens would
    // be released under it.
    if (serverId == serverId_) {
      continue;
    }
    const std::int64_t serverLock = kServerLockSpace << 32 | serverId;
    Statement lock = db_->Prepare("SELECT pg_try_advisory_lock(?)");
    lock.Bind(1, serverLock);
    if (!lock.Step() || lock.Int(0) != 1) {
      continue;  // alive
    }
    lock.Reset();
    // The server's lock is a session lock and a rollback does not free it, so both ways out of
    // this block have to unlock it.
    try {
      for (const std::int64_t weddingSN : couples) {
        // One transaction per garden keeps each couple's lock short, and a failure later on does
        // not undo the gardens already released. Each continue below leaves the transaction
        // uncommitted, which also ends the couple's lock.
        Transaction transaction(*db_, false);
        Statement couple = db_->Prepare("SELECT pg_try_advisory_xact_lock(?)");
        couple.Bind(1, kCoupleLockSpace << 32 | weddingSN);
        // Another session is working on this couple, so the garden is left as it is and not
        // counted.
        if (!couple.Step() || couple.Int(0) != 1) {
          continue;
        }
        couple.Reset();
        Statement read = db_->Prepare("SELECT document FROM gardens WHERE wedding_sn = ?");
        read.Bind(1, weddingSN);
        if (!read.Step()) {
          continue;
        }
        nlohmann::json document = nlohmann::json::parse(read.Text(0), nullptr, false);
        read.Reset();
        // Repeated under the couple's lock, because the garden may have been released or taken by
        // another server since the list was read. MarkedHeld is asked first, as it also weeds out
        // text that is not a JSON object.
        if (!MarkedHeld(document) || HeldBy(document) != serverId) {
          continue;  // changed meanwhile
        }
        // The plants' schedules hold the marks applied, so the next load
        // catches up from the garden's own mark without repeating one.
        document["cycleResident"] = false;
        document.erase("heldBy");
        // The version goes up with the change, so a server that remembers the old one can see that
        // its copy is stale.
        db_->Prepare("UPDATE gardens SET document = ?, version = version + 1 WHERE wedding_sn = ?")
            .Bind(1, document.dump())
            .Bind(2, weddingSN)
            .Run();
        transaction.Commit();
        ++released;
      }
    } catch (...) {
      // By now the garden's transaction has been destroyed on the way out of the try block, so the
      // unlock runs outside it.
      db_->Prepare("SELECT pg_advisory_unlock(?)").Bind(1, serverLock).Run();
      throw;
    }
    // A server starting again under this id takes it.
    db_->Prepare("SELECT pg_advisory_unlock(?)").Bind(1, serverLock).Run();
  }
  return released;
}

// The document as it is stored: without plants, coupons and herbs, and with the server's id in
// front while the garden is held. For server 7, {"a":1} becomes {"heldBy":7,"a":1}. The size test
// leaves out "{}", where the added comma would make the text invalid JSON. A serverId_ of 0 means
// no server is named, and nothing is added.
std::string GardenStore::MarkedDocument(const GardenState& garden) const {
  std::string document = garden.ToJson(false);
  if (serverId_ != 0 && garden.cycleResident && document.size() > 2 && document[0] == '{') {
    document.insert(1, "\"heldBy\":" + std::to_string(serverId_) + ",");
  }
  return document;
}

// Switches whether commits wait for the disk, and skips the call when nothing changes. waits_ is
// updated last, so after an exception it still holds the old value and the next call tries again.
void GardenStore::SetWaits(bool waits) {
  if (waits != waits_) {
    db_->SetCommitWaits(waits);
    waits_ = waits;
  }
}

// Opens a transaction that spans several batches; while it is open, each new Batch becomes a
// savepoint in it. Waiting is switched on first, because SQLite does not take that inside a
// transaction.
void GardenStore::BeginGroup() {
  SetWaits(true);
  group_ = std::make_unique<Transaction>(*db_, false);
}

void GardenStore::CommitGroup() {
  // The group is taken out of the member before the commit, so the store has no open group
  // afterwards even if Commit throws. Without a group the call does nothing.
  const std::unique_ptr<Transaction> group = std::move(group_);
  if (group) {
    group->Commit();
  }
}

void GardenStore::DropGroup() {
  // Destroys the transaction without committing it, and with it the work of batches that had
  // already committed into the group.
  group_.reset();
}

// Inside a group the batch is a savepoint and sync has no effect, since the commit that counts is
// the group's, and BeginGroup has set that one to wait.
GardenStore::Batch::Batch(GardenStore& store, Sync sync) : store_(store) {
  if (store.InGroup()) {
    savepoint_ = std::make_unique<Savepoint>(*store.db_);
    return;
  }
  // SQLite takes the setting only outside a transaction.
  waits_ = sync == Sync::kWait;
  // Has to come before the transaction on the next line for the setting to take effect.
  store.SetWaits(waits_);
  transaction_ = std::make_unique<Transaction>(*store.db_, false);
}

// The order matters: the transaction is closed before the setting is switched back, as SQLite
// would not take it earlier. This is needed just for batches that did not wait. The error is
// caught because an exception must not leave a destructor.
GardenStore::Batch::~Batch() {
  savepoint_.reset();
  transaction_.reset();
  if (!waits_) {
    try {
      store_.SetWaits(true);
    } catch (const StoreError&) {
      // The next batch or group that waits sets it again before it begins.
    }
  }
}

// Writes the whole document but none of the plant, coupon or herb rows; those need their own puts.
// The upsert sets version 1 for a new garden and adds 1 to an existing one, so the couple is noted
// in documented_ and Commit does not raise it a second time.
void GardenStore::Batch::PutDocument(std::uint32_t weddingSN, const GardenState& garden) {
  documented_.insert(weddingSN);
  changed_.insert(weddingSN);
  store_.statements_->putDocument.Reset()
      .Bind(1, weddingSN)
      .Bind(2, store_.MarkedDocument(garden))
      .Bind(3, RealNow())
      .Run();
}

// Changes four counters inside the stored JSON and leaves its other fields as they are, which is
// cheaper than writing the document again. Other changed fields of the garden are not saved by
// this path. The statement raises the version itself, hence the entry in documented_.
void GardenStore::Batch::PutCounters(std::uint32_t weddingSN, const GardenState& garden) {
  documented_.insert(weddingSN);
  changed_.insert(weddingSN);
  store_.statements_->putCounters.Reset()
      .Bind(1, garden.dwGardenPoint)
      .Bind(2, garden.dwWaterCount)
      .Bind(3, garden.dwFertilizerCount)
      .Bind(4, garden.dwVitaminCount)
      .Bind(5, RealNow())
      .Bind(6, weddingSN)
      .Run();
  // The update matches just a row whose document is a JSON object, so any other count than 1 means
  // that the counters were not written. Changes() speaks of the last statement and has to be read
  // before another one runs.
  if (store_.db_->Changes() != 1) {
    // No stored document, or one that is not one: the held garden is
    // written whole.
    PutDocument(weddingSN, garden);
  }
}

// Inserts the plant or overwrites the one with the same byFlowerID, in every column but seq.
void GardenStore::Batch::PutFlower(std::uint32_t weddingSN, const GardenFlower& flower) {
  changed_.insert(weddingSN);
  Statement& put = store_.statements_->putFlower.Reset();
  int column = 1;
  // One value for each placeholder, in order: the wedding SN as ?1 and then the 18 columns of
  // kFlowerColumns, 19 in all. Widening them to 64 bits lets one loop bind them, and a swapped
  // pair would go unnoticed by the compiler.
  for (const std::int64_t value :
       {std::int64_t{weddingSN}, std::int64_t{flower.byFlowerID}, std::int64_t{flower.dwSeedSN},
        std::int64_t{flower.byGardenPage}, std::int64_t{flower.byXPos}, std::int64_t{flower.byYPos},
        std::int64_t{flower.byWaterState}, std::int64_t{flower.byCleanState},
        std::int64_t{flower.byFertilizerState}, std::int64_t{flower.byGrowthLevel},
        std::int64_t{flower.byGrowthPoint}, std::int64_t{flower.byVitamin},
        std::int64_t{flower.bySoilState}, flower.plantedAt, flower.nextWaterDrop,
        flower.nextCleanDrop, flower.nextFertilizerDrop, flower.growthCountedTo,
        flower.neglectedSince}) {
    put.Bind(column++, value);
  }
  put.Run();
}

// The narrow write for the care cycle: states, growth points, vitamin and schedule. Growth level,
// soil, position and seed are not among them, so a change to those needs PutFlower. It is a plain
// update, so a plant without a row is not created and no error is raised.
void GardenStore::Batch::PutFlowerStates(std::uint32_t weddingSN, const GardenFlower& flower) {
  changed_.insert(weddingSN);
  Statement& put = store_.statements_->putFlowerStates.Reset();
  int column = 1;
  // The two keys are bound last, as parameters 11 and 12, because they stand in the WHERE clause.
  for (const std::int64_t value :
       {std::int64_t{flower.byWaterState}, std::int64_t{flower.byCleanState},
        std::int64_t{flower.byFertilizerState}, std::int64_t{flower.byGrowthPoint},
        std::int64_t{flower.byVitamin}, flower.nextWaterDrop, flower.nextCleanDrop,
        flower.nextFertilizerDrop, flower.growthCountedTo, flower.neglectedSince,
        std::int64_t{weddingSN}, std::int64_t{flower.byFlowerID}}) {
    put.Bind(column++, value);
  }
  put.Run();
}

// Removing a plant that has no row deletes nothing and still raises the garden's version at
// Commit.
void GardenStore::Batch::RemoveFlower(std::uint32_t weddingSN, std::uint8_t flowerID) {
  changed_.insert(weddingSN);
  store_.statements_->removeFlower.Reset().Bind(1, weddingSN).Bind(2, flowerID).Run();
}

// Inserts or overwrites a herb by its byFlowerID, which is a numbering apart from the field plants
// since the herbs have their own table. Binds 11 values: the wedding SN and the ten of
// kHerbColumns.
void GardenStore::Batch::PutSecretFlower(std::uint32_t weddingSN, const GardenSecretFlower& herb) {
  changed_.insert(weddingSN);
  Statement& put = store_.statements_->putHerb.Reset();
  int column = 1;
  for (const std::int64_t value :
       {std::int64_t{weddingSN}, std::int64_t{herb.byFlowerID}, std::int64_t{herb.dwSeedSN},
        std::int64_t{herb.byXPos}, std::int64_t{herb.byYPos}, std::int64_t{herb.byWaterState},
        std::int64_t{herb.byFertilizeState}, std::int64_t{herb.byGrowthLevel}, herb.plantedAt,
        herb.updatedAt, herb.ripensAt}) {
    put.Bind(column++, value);
  }
  put.Run();
}

void GardenStore::Batch::RemoveSecretFlower(std::uint32_t weddingSN, std::uint8_t flowerID) {
  changed_.insert(weddingSN);
  store_.statements_->removeHerb.Reset().Bind(1, weddingSN).Bind(2, flowerID).Run();
}

// The points live in the couple's row and not in the garden document. The database does the
// addition, so no earlier read is needed, and the sum stops at 4294967295.
void GardenStore::Batch::AddCouplePoints(std::uint32_t weddingSN, std::uint32_t points) {
  changed_.insert(weddingSN);
  store_.statements_->addCouplePoints.Reset().Bind(1, points).Bind(2, weddingSN).Run();
}

// Inserts or overwrites the coupon with this index. Either way it gets the next seq and is listed
// last by the following Load.
void GardenStore::Batch::PutCoupon(std::uint32_t weddingSN, const GardenCoupon& coupon) {
  changed_.insert(weddingSN);
  store_.statements_->putCoupon.Reset()
      .Bind(1, weddingSN)
      .Bind(2, coupon.byCouponIdx)
      .Bind(3, coupon.dwGardenPage)
      .Bind(4, coupon.dwXPos)
      .Bind(5, coupon.dwYPos)
      .Bind(6, coupon.byCouponType)
      .Bind(7, coupon.dwDen)
      .Bind(8, coupon.dwItemSN)
      .Bind(9, coupon.dwItemCount)
      .Bind(10, coupon.wItemPeriod)
      .Run();
}

void GardenStore::Batch::RemoveCoupon(std::uint32_t weddingSN, std::uint8_t couponIdx) {
  changed_.insert(weddingSN);
  store_.statements_->removeCoupon.Reset().Bind(1, weddingSN).Bind(2, couponIdx).Run();
}

// Gives the full amount to each partner, not half: 100 dens raise both accounts by 100, each
// capped on its own.
void GardenStore::Batch::AddCoupleDens(std::uint32_t weddingSN, std::uint32_t dens) {
  changed_.insert(weddingSN);
  store_.statements_->addCoupleDens.Reset().Bind(1, dens).Bind(2, weddingSN).Run();
}

// A plain insert with no conflict clause, so the same item won twice is asked for as two rows.
void GardenStore::Batch::PutGift(std::uint32_t weddingSN, const GardenGift& gift) {
  changed_.insert(weddingSN);
  store_.statements_->putGift.Reset()
      .Bind(1, weddingSN)
      .Bind(2, gift.userSN)
      .Bind(3, gift.dwItemSN)
      .Bind(4, gift.wItemPeriod)
      .Bind(5, gift.byItemGender)
      .Bind(6, RealNow())
      .Run();
}

// Takes the price from the buyer's wallet and records the purchase in the same batch, so neither
// is kept without the other. bankDens is just recorded here; the couple's bank balance is part of
// the garden document and has to be stored with it.
void GardenStore::Batch::PutPurchase(std::uint32_t weddingSN, const GardenPurchase& purchase) {
  changed_.insert(weddingSN);
  const Wallet& spent = purchase.spent;
  // A purchase that takes nothing from the wallet, such as one paid from the bank alone, skips the
  // update and with it the check that the account exists.
  if (spent != Wallet{}) {
    store_.statements_->spendWallet.Reset()
        .Bind(1, spent.den)
        .Bind(2, spent.cash)
        .Bind(3, spent.eventCash)
        .Bind(4, purchase.userSN)
        .Run();
    // The update matches when all three balances suffice. With 500 dens and 600 to spend no row
    // changes, and the exception comes before the purchase is recorded. Because check and
    // subtraction are one statement, two purchases at once cannot spend the same dens.
    if (store_.db_->Changes() != 1) {
      throw StoreError("the wallet of user " + std::to_string(purchase.userSN) +
                       " does not hold what the purchase spends");
    }
  }
  store_.statements_->putPurchase.Reset()
      .Bind(1, weddingSN)
      .Bind(2, purchase.userSN)
      .Bind(3, purchase.dwItemSN)
      .Bind(4, purchase.count)
      .Bind(5, purchase.period)
      .Bind(6, purchase.price)
      .Bind(7, static_cast<std::int64_t>(purchase.currency))
      .Bind(8, spent.den)
      .Bind(9, spent.cash)
      .Bind(10, spent.eventCash)
      .Bind(11, purchase.bankDens)
      .Bind(12, purchase.gardenTime)
      .Bind(13, RealNow())
      .Run();
}

// Adds to a wallet's dens and cash and leaves event cash alone. No couple is noted in changed_, so
// this alone raises no garden's version.
void GardenStore::Batch::MoveWallet(const WalletMove& move) {
  store_.statements_->moveWallet.Reset()
      .Bind(1, move.den)
      .Bind(2, move.cash)
      .Bind(3, move.userSN)
      .Run();
  // Unlike AddCoupleDens, which caps, this refuses: 4294967290 dens plus 10 fall outside the
  // allowed range, no row changes and the call throws. An unknown account ends the same way.
  if (store_.db_->Changes() != 1) {
    throw StoreError("the wallet of user " + std::to_string(move.userSN) +
                     " cannot take the change");
  }
}

// Appends a line to the bank book with the balance the caller gives; neither the wallet nor the
// bank balance is changed here.
void GardenStore::Batch::PutBankEntry(std::uint32_t weddingSN, const GardenBankEntry& entry) {
  changed_.insert(weddingSN);
  store_.statements_->putBankEntry.Reset()
      .Bind(1, weddingSN)
      .Bind(2, entry.userSN)
      .Bind(3, entry.kind)
      .Bind(4, entry.amount)
      .Bind(5, entry.balance)
      .Bind(6, entry.at)
      .Run();
}

// Recorded in the same batch as the plants that the cycle changed, the number and their states are
// stored together, so after a restart CycleDone does not run ahead of the plants. It belongs to no
// couple and raises no version.
void GardenStore::Batch::SetCycleDone(std::int64_t cycle) {
  store_.statements_->putCycle.Reset().Bind(1, cycle).Run();
}

// Raises the versions and then commits, so a new version becomes visible together with the change
// it stands for. Without this call the batch's work is not committed.
void GardenStore::Batch::Commit() {
  for (const std::uint32_t weddingSN : changed_) {
    // Thirty PutFlower calls for one couple raise its version by 1 here. A couple in documented_
    // is passed over, since its document statement has already done it.
    if (!documented_.contains(weddingSN)) {
      store_.statements_->raiseVersion.Reset().Bind(1, weddingSN).Run();
    }
  }
  // Inside a group this just closes the savepoint; the changes last once CommitGroup has run and
  // are lost with DropGroup.
  if (savepoint_) {
    savepoint_->Commit();
  } else {
    transaction_->Commit();
  }
}

}  // namespace bloomlet::services
