#include "services/store/store.h"

#include "services/store/account_store.h"
#include "services/store/sqlite_database.h"

namespace bloomlet::services {

Store::Store(StoreOptions options)
    : database_(std::move(options)),
      accounts_(database_),
      tokens_(database_),
      relayTickets_(database_) {}

Store::~Store() = default;

// ---- analytics

void Store::RecordAnalytics(std::string_view userSN, std::string_view userName) {
  const auto lock = database_.Lock();
  SqliteDatabase& db = database_.Sql();
  SqliteTransaction transaction(db);
  db.Prepare("INSERT INTO analytics(user_sn, user_name, recorded_at) VALUES (?, ?, ?)")
      .Bind(1, userSN)
      .Bind(2, userName)
      .Bind(3, database_.Now())
      .Run();
  db.Prepare("DELETE FROM analytics WHERE id <= ?")
      .Bind(1, db.LastInsertRowId() - database_.Options().analyticsLimit)
      .Run();
  transaction.Commit();
}

std::vector<AnalyticsRecord> Store::ListAnalytics() const {
  const auto lock = database_.Lock();
  auto query = database_.Sql().Prepare(
      "SELECT id, user_sn, user_name, recorded_at FROM analytics ORDER BY id");
  std::vector<AnalyticsRecord> records;
  while (query.Step()) {
    records.push_back({query.Int(0), query.Text(1), query.Text(2), query.Int(3)});
  }
  return records;
}

// ---- gardens

std::optional<StoredGarden> Store::LoadGarden(std::uint32_t weddingSN) const {
  std::string document;
  std::uint64_t version = 0;
  {
    const auto lock = database_.Lock();
    auto query =
        database_.Sql().Prepare("SELECT version, document FROM gardens WHERE wedding_sn = ?");
    query.Bind(1, weddingSN);
    if (!query.Step()) {
      return std::nullopt;
    }
    version = static_cast<std::uint64_t>(query.Int(0));
    document = query.Text(1);
  }
  std::string error;
  auto state = GardenState::FromJson(document, &error);
  if (!state) {
    throw StoreError("garden " + std::to_string(weddingSN) + " is unreadable: " + error);
  }
  return StoredGarden{version, std::move(*state)};
}

std::optional<std::uint64_t> Store::SaveGarden(const GardenCommit& commit) {
  const std::string document = commit.state.ToJson();
  const UnixSeconds now = database_.Now();
  const auto lock = database_.Lock();
  SqliteTransaction transaction(database_.Sql());
  auto current = database_.Sql().Prepare("SELECT version FROM gardens WHERE wedding_sn = ?");
  current.Bind(1, commit.weddingSN);
  const std::uint64_t stored = current.Step() ? static_cast<std::uint64_t>(current.Int(0)) : 0;
  if (stored != commit.expectedVersion) {
    return std::nullopt;
  }
  const std::uint64_t next = stored + 1;
  database_.Sql()
      .Prepare(
          "INSERT INTO gardens(wedding_sn, version, document, updated_at) VALUES (?, ?, ?, ?) "
          "ON CONFLICT(wedding_sn) DO UPDATE SET version = excluded.version, "
          "document = excluded.document, updated_at = excluded.updated_at")
      .Bind(1, commit.weddingSN)
      .Bind(2, static_cast<std::int64_t>(next))
      .Bind(3, document)
      .Bind(4, now)
      .Run();
  for (const auto& [userSN, wallet] : commit.wallets) {
    WriteWallet(database_.Sql(), userSN, wallet, "SaveGarden wallet");
  }
  if (commit.coupleExp) {
    database_.Sql()
        .Prepare("UPDATE couples SET couple_exp = ? WHERE wedding_sn = ?")
        .Bind(1, *commit.coupleExp)
        .Bind(2, commit.weddingSN)
        .Run();
    RequireChange(database_.Sql(), "SaveGarden couple points");
  }
  transaction.Commit();
  return next;
}

// ---- settings

std::optional<std::string> Store::GetSetting(std::string_view key) const {
  const auto lock = database_.Lock();
  auto query = database_.Sql().Prepare("SELECT value FROM settings WHERE key = ?");
  query.Bind(1, key);
  if (!query.Step()) {
    return std::nullopt;
  }
  return query.Text(0);
}

void Store::SetSetting(std::string_view key, std::string_view value) {
  const auto lock = database_.Lock();
  database_.Sql()
      .Prepare(
          "INSERT INTO settings(key, value) VALUES (?, ?) "
          "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
      .Bind(1, key)
      .Bind(2, value)
      .Run();
}

void Store::ClearSetting(std::string_view key) {
  const auto lock = database_.Lock();
  database_.Sql().Prepare("DELETE FROM settings WHERE key = ?").Bind(1, key).Run();
}

void Store::PurgeExpired() {
  const UnixSeconds now = database_.Now();
  const auto lock = database_.Lock();
  SqliteTransaction transaction(database_.Sql());
  database_.Sql().Prepare("DELETE FROM tokens WHERE expires_at <= ?").Bind(1, now).Run();
  database_.Sql().Prepare("DELETE FROM ccu_keys WHERE expires_at <= ?").Bind(1, now).Run();
  database_.Sql().Prepare("DELETE FROM relay_tickets WHERE expires_at <= ?").Bind(1, now).Run();
  database_.Sql()
      .Prepare("DELETE FROM analytics WHERE recorded_at <= ?")
      .Bind(1, now - database_.Options().analyticsLifetime.count())
      .Run();
  transaction.Commit();
}

}  // namespace bloomlet::services
