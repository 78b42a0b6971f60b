#include "services/store/store_schema.h"

#include <string>

namespace bloomlet::services {
namespace {

// Raised with every new table, index or column below; a database of an
// older version runs the statements again (each IF NOT EXISTS) and the
// column steps in ApplySchema.
constexpr std::int64_t kSchemaVersion = 2;

// Accounts, couples, keys, tickets and the small tables beside them.
constexpr const char* kServiceTables = R"sql(
CREATE TABLE IF NOT EXISTS settings(
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts(
  user_sn INTEGER PRIMARY KEY,
  user_name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  game_name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  pin_hash TEXT,
  pin_failures INTEGER NOT NULL DEFAULT 0,
  pin_blocked INTEGER NOT NULL DEFAULT 0,
  gender INTEGER NOT NULL,
  level INTEGER NOT NULL,
  exp INTEGER NOT NULL,
  power INTEGER NOT NULL,
  den INTEGER NOT NULL,
  cash INTEGER NOT NULL,
  event_cash INTEGER NOT NULL,
  ip_bonus INTEGER NOT NULL,
  home_premium INTEGER NOT NULL,
  vip_expiry INTEGER NOT NULL,
  banned INTEGER NOT NULL,
  ban_reason TEXT NOT NULL,
  game_session_expiry INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS couples(
  wedding_sn INTEGER PRIMARY KEY,
  male_sn INTEGER NOT NULL UNIQUE REFERENCES accounts(user_sn),
  female_sn INTEGER NOT NULL UNIQUE REFERENCES accounts(user_sn),
  couple_level INTEGER NOT NULL,
  couple_exp INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tokens(
  digest TEXT PRIMARY KEY,
  kind INTEGER NOT NULL,
  user_sn INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  pin_verified INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS ccu_keys(
  user_sn INTEGER PRIMARY KEY REFERENCES accounts(user_sn),
  digest TEXT NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS relay_tickets(
  id {serial},
  digest TEXT NOT NULL,
  target INTEGER NOT NULL,
  user_sn INTEGER NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS relay_tickets_by_digest ON relay_tickets(digest, target);
CREATE TABLE IF NOT EXISTS vip_codes(
  digest TEXT PRIMARY KEY,
  days INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  redeemed_by INTEGER,
  redeemed_at INTEGER);
CREATE TABLE IF NOT EXISTS analytics(
  id {serial},
  user_sn TEXT NOT NULL,
  user_name TEXT NOT NULL,
  recorded_at INTEGER NOT NULL);
)sql";

// The gardens, their plants, coupons, herbs, gifts, purchases and bank book.
// `seq` keeps a garden's plants, coupons and herbs in the order they were
// first written.
constexpr const char* kGardenTables = R"sql(
CREATE TABLE IF NOT EXISTS gardens(
  wedding_sn INTEGER PRIMARY KEY,
  version INTEGER NOT NULL,
  document TEXT NOT NULL,
  updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS garden_flowers(
  wedding_sn INTEGER NOT NULL,
  flower_id INTEGER NOT NULL,
  seed_sn INTEGER NOT NULL,
  page INTEGER NOT NULL,
  x INTEGER NOT NULL,
  y INTEGER NOT NULL,
  water INTEGER NOT NULL,
  clean INTEGER NOT NULL,
  fertilizer INTEGER NOT NULL,
  growth_level INTEGER NOT NULL,
  growth_point INTEGER NOT NULL,
  vitamin INTEGER NOT NULL,
  soil INTEGER NOT NULL,
  planted_at INTEGER NOT NULL,
  next_water_drop INTEGER NOT NULL,
  next_clean_drop INTEGER NOT NULL,
  next_fertilizer_drop INTEGER NOT NULL,
  growth_counted_to INTEGER NOT NULL,
  neglected_since INTEGER NOT NULL,
  seq INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(wedding_sn, flower_id));
CREATE TABLE IF NOT EXISTS garden_coupons(
  wedding_sn INTEGER NOT NULL,
  coupon_idx INTEGER NOT NULL,
  page INTEGER NOT NULL,
  x INTEGER NOT NULL,
  y INTEGER NOT NULL,
  type INTEGER NOT NULL,
  den INTEGER NOT NULL,
  item_sn INTEGER NOT NULL,
  item_count INTEGER NOT NULL,
  period INTEGER NOT NULL,
  seq INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(wedding_sn, coupon_idx));
CREATE TABLE IF NOT EXISTS garden_secret_flowers(
  wedding_sn INTEGER NOT NULL,
  flower_id INTEGER NOT NULL,
  seed_sn INTEGER NOT NULL,
  x INTEGER NOT NULL,
  y INTEGER NOT NULL,
  water INTEGER NOT NULL,
  fertilizer INTEGER NOT NULL,
  growth_level INTEGER NOT NULL,
  planted_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  ripens_at INTEGER NOT NULL,
  seq INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(wedding_sn, flower_id));
CREATE TABLE IF NOT EXISTS garden_gifts(
  id {serial},
  wedding_sn INTEGER NOT NULL,
  user_sn INTEGER NOT NULL,
  item_sn INTEGER NOT NULL,
  period INTEGER NOT NULL,
  gender INTEGER NOT NULL,
  won_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS garden_purchases(
  id {serial},
  wedding_sn INTEGER NOT NULL,
  user_sn INTEGER NOT NULL,
  item_sn INTEGER NOT NULL,
  count INTEGER NOT NULL,
  period INTEGER NOT NULL,
  price INTEGER NOT NULL,
  currency INTEGER NOT NULL,
  den INTEGER NOT NULL,
  cash INTEGER NOT NULL,
  event_cash INTEGER NOT NULL,
  bank_den INTEGER NOT NULL,
  garden_time INTEGER NOT NULL,
  bought_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS garden_bank_history(
  id {serial},
  wedding_sn INTEGER NOT NULL,
  user_sn INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  balance INTEGER NOT NULL,
  at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS garden_bank_history_couple ON garden_bank_history(wedding_sn, id);
CREATE TABLE IF NOT EXISTS garden_cycle(
  id INTEGER PRIMARY KEY CHECK(id = 1),
  cycle INTEGER NOT NULL);
)sql";

}  // namespace

void ApplySchema(Database& db) {
  // Up to date: nothing to write, no writer to wait for.
  if (db.SchemaVersion() == kSchemaVersion) {
    return;
  }
  Transaction transaction(db);
  const std::int64_t existing = db.SchemaVersion();
  if (existing > kSchemaVersion) {
    throw StoreError("database " + db.Name() + " has a newer schema (" + std::to_string(existing) +
                     ")");
  }
  if (existing == kSchemaVersion) {
    transaction.Commit();
    return;
  }
  db.Execute(db.SchemaText(kServiceTables));
  db.Execute(db.SchemaText(kGardenTables));
  // Garden tables a file had before their rows kept an order of their own:
  // SQLite's row ids are that order.
  for (const char* table : {"garden_flowers", "garden_coupons", "garden_secret_flowers"}) {
    if (!db.HasColumn(table, "seq")) {
      db.Execute(std::string("ALTER TABLE ") + table +
                 " ADD COLUMN seq INTEGER NOT NULL DEFAULT 0");
      if (db.GetKind() == Database::Kind::kSqlite) {
        db.Execute(std::string("UPDATE ") + table + " SET seq = rowid");
      }
    }
  }
  db.SetSchemaVersion(kSchemaVersion);
  transaction.Commit();
}

}  // namespace bloomlet::services
