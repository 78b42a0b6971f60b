#include "services/store/relay_ticket_store.h"

#include "services/store/credentials.h"
#include "services/store/database.h"

namespace bloomlet::services {
namespace {

constexpr std::size_t kMostHeld = 1024;

std::string MessageDigest(RelayTarget target, const Bytes& message) {
  return Credentials::Digest(std::string(1, static_cast<char>(target)) +
                             std::string(message.begin(), message.end()));
}

}  // namespace

RelayTicketStore::RelayTicketStore(StoreDatabase& database) : database_(database) {}

void RelayTicketStore::Issue(RelayTarget target, const Bytes& message, std::uint32_t userSN) {
  const UnixSeconds now = database_.Now();
  const auto lock = database_.Lock();
  Transaction transaction(database_.Sql());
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

bool RelayTicketStore::Hold(RelayTarget target, const Bytes& message, std::uint32_t userSN) {
  const UnixSeconds now = database_.Now();
  const std::lock_guard lock(heldMutex_);
  std::erase_if(held_, [now](const auto& entry) { return entry.second.expiresAt <= now; });
  if (held_.size() >= kMostHeld) {
    return false;
  }
  held_[MessageDigest(target, message)] =
      Held{userSN, now + database_.Options().relayTicketLifetime.count()};
  return true;
}

std::optional<std::uint32_t> RelayTicketStore::Consume(RelayTarget target, const Bytes& message) {
  const std::string digest = MessageDigest(target, message);
  {
    const std::lock_guard held(heldMutex_);
    if (const auto found = held_.find(digest); found != held_.end()) {
      const Held ticket = found->second;
      held_.erase(found);
      if (ticket.expiresAt > database_.Now()) {
        return ticket.userSN;
      }
    }
  }
  const auto lock = database_.Lock();
  auto consume = database_.Sql().Prepare(
      "DELETE FROM relay_tickets WHERE id = (SELECT id FROM relay_tickets WHERE digest = ? AND "
      "target = ? AND expires_at > ? ORDER BY id LIMIT 1) RETURNING user_sn");
  consume.Bind(1, digest).Bind(2, static_cast<std::int64_t>(target)).Bind(3, database_.Now());
  if (!consume.Step()) {
    return std::nullopt;
  }
  const auto userSN = static_cast<std::uint32_t>(consume.Int(0));
  consume.Run();
  return userSN;
}

}  // namespace bloomlet::services
