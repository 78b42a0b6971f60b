#include "services/store/relay_ticket_store.h"

#include "services/store/credentials.h"
#include "services/store/sqlite_database.h"

namespace bloomlet::services {
namespace {

std::string MessageDigest(RelayTarget target, const Bytes& message) {
  return Credentials::Digest(std::string(1, static_cast<char>(target)) +
                             std::string(message.begin(), message.end()));
}

}  // namespace

RelayTicketStore::RelayTicketStore(StoreDatabase& database) : database_(database) {}

void RelayTicketStore::Issue(RelayTarget target, const Bytes& message, std::uint32_t userSN) {
  const UnixSeconds now = database_.Now();
  const auto lock = database_.Lock();
  SqliteTransaction transaction(database_.Sql());
  database_.Sql().Prepare("DELETE FROM relay_tickets WHERE expires_at <= ?").Bind(1, now).Run();
  database_.Sql()
      .Prepare("INSERT INTO relay_tickets(digest, target, user_sn, expires_at) VALUES (?, ?, ?, ?)")
      .Bind(1, MessageDigest(target, message))
      .Bind(2, static_cast<std::int64_t>(target))
      .Bind(3, userSN)
      .Bind(4, now + database_.Options().relayTicketLifetime.count())
      .Run();
  transaction.Commit();
}

std::optional<std::uint32_t> RelayTicketStore::Consume(RelayTarget target, const Bytes& message) {
  const auto lock = database_.Lock();
  auto consume = database_.Sql().Prepare(
      "DELETE FROM relay_tickets WHERE id = (SELECT id FROM relay_tickets WHERE digest = ? AND "
      "target = ? AND expires_at > ? ORDER BY id LIMIT 1) RETURNING user_sn");
  consume.Bind(1, MessageDigest(target, message))
      .Bind(2, static_cast<std::int64_t>(target))
      .Bind(3, database_.Now());
  if (!consume.Step()) {
    return std::nullopt;
  }
  const auto userSN = static_cast<std::uint32_t>(consume.Int(0));
  consume.Run();
  return userSN;
}

}  // namespace bloomlet::services
