#include "services/store/store_database.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

namespace bloomlet::services {
namespace {

constexpr int kSchemaVersion = 1;

// Kinds of rows in the tokens table.
constexpr const char* kSchema = R"sql(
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
  id INTEGER PRIMARY KEY,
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
  id INTEGER PRIMARY KEY,
  user_sn TEXT NOT NULL,
  user_name TEXT NOT NULL,
  recorded_at INTEGER NOT NULL);
)sql";

constexpr const char* kLeftAsItWas = "; the file was left as it was (move it away to start anew)";

// True when a database file is there. SQLite would take an empty file for a
// new database, so one that is there must hold something.
bool CheckExistingFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    throw StoreError("database " + path + " is not a regular file");
  }
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    throw StoreError("database " + path + " cannot be read: " + error.message());
  }
  if (size == 0) {
    throw StoreError("database " + path + " is empty (0 bytes), not a database" + kLeftAsItWas);
  }
  return true;
}

// Reads every page before anything is written, so a damaged file is refused
// as it is.
void CheckIntegrity(SqliteDatabase& db, const std::string& path) {
  std::string verdict;
  try {
    auto check = db.Prepare("PRAGMA quick_check(1)");
    verdict = check.Step() ? check.Text(0) : std::string("no answer");
  } catch (const StoreError& error) {
    verdict = error.what();
  }
  if (verdict != "ok") {
    throw StoreError("database " + path + " is damaged (" + verdict + ")" + kLeftAsItWas);
  }
}

void RestrictFileModes(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ignored;
    std::filesystem::permissions(
        path + suffix, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        ignored);
  }
}

UnixSeconds SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

StoreDatabase::StoreDatabase(StoreOptions options) : options_(std::move(options)) {
  const bool existed = CheckExistingFile(options_.path);
  db_ = std::make_unique<SqliteDatabase>(options_.path);
  // The journal files SQLite makes take the database file's mode.
  RestrictFileModes(options_.path);
  db_->Execute("PRAGMA busy_timeout = 5000");
  if (existed) {
    CheckIntegrity(*db_, options_.path);
  }
  db_->Execute("PRAGMA journal_mode = WAL");
  db_->Execute("PRAGMA synchronous = FULL");
  db_->Execute("PRAGMA foreign_keys = ON");
  {
    SqliteTransaction transaction(*db_);
    auto version = db_->Prepare("PRAGMA user_version");
    version.Step();
    const auto existing = version.Int(0);
    if (existing > kSchemaVersion) {
      throw StoreError("database " + options_.path + " has a newer schema (" +
                       std::to_string(existing) + ")");
    }
    db_->Execute(kSchema);
    db_->Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.Commit();
  }
}

StoreDatabase::~StoreDatabase() = default;

UnixSeconds StoreDatabase::Now() const {
  return options_.now ? options_.now() : SystemNow();
}

void RequireChange(SqliteDatabase& db, const char* what) {
  if (db.Changes() == 0) {
    throw StoreError(std::string(what) + ": no such record");
  }
}

}  // namespace bloomlet::services
