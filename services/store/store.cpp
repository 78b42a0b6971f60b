#include "services/store/store.h"

#include "services/store/account_store.h"
#include "services/store/database.h"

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
  Database& db = database_.Sql();
  Transaction transaction(db);
  Statement insert = db.Prepare(
      "INSERT INTO analytics(user_sn, user_name, recorded_at) VALUES (?, ?, ?) RETURNING id");
  insert.Bind(1, userSN).Bind(2, userName).Bind(3, database_.Now());
  insert.Step();
  const std::int64_t id = insert.Int(0);
  insert.Run();
  db.Prepare("DELETE FROM analytics WHERE id <= ?")
      .Bind(1, id - database_.Options().analyticsLimit)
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
  Transaction transaction(database_.Sql());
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
