#include "services/store/token_store.h"

#include "services/store/credentials.h"
#include "services/store/database.h"

namespace bloomlet::services {
namespace {

// Kinds of rows in the tokens table.
constexpr int kWebSessionToken = 1;
constexpr int kRelaySessionToken = 2;
constexpr int kFacebookToken = 3;
constexpr int kWebLoginTicket = 4;
constexpr int kFacebookLoginTicket = 5;

constexpr int PageTicketToken(PageTicketKind kind) {
  return kind == PageTicketKind::kWebLogin ? kWebLoginTicket : kFacebookLoginTicket;
}

std::string CcuKeyDigest(std::uint32_t userSN, std::uint32_t ccuKey) {
  return Credentials::Digest(std::to_string(userSN) + ":" + std::to_string(ccuKey));
}

}  // namespace

struct TokenStore::TokenRow {
  std::string digest;
  std::uint32_t userSN = 0;
  UnixSeconds expiresAt = 0;
  bool pinVerified = false;
};

TokenStore::TokenStore(StoreDatabase& database) : database_(database) {}

TokenStore::~TokenStore() = default;

// ---- keys and sessions

std::string TokenStore::IssueToken(int kind, std::uint32_t userSN, std::chrono::seconds lifetime) {
  const std::string token = Credentials::RandomHex(16);
  const UnixSeconds now = database_.Now();
  const auto lock = database_.Lock();
  Transaction transaction(database_.Sql());
  database_.Sql()
      .Prepare("DELETE FROM tokens WHERE kind = ? AND expires_at <= ?")
      .Bind(1, kind)
      .Bind(2, now)
      .Run();
  database_.Sql()
      .Prepare("INSERT INTO tokens(digest, kind, user_sn, expires_at) VALUES (?, ?, ?, ?)")
      .Bind(1, Credentials::Digest(token))
      .Bind(2, kind)
      .Bind(3, userSN)
      .Bind(4, now + lifetime.count())
      .Run();
  transaction.Commit();
  return token;
}

std::optional<TokenStore::TokenRow> TokenStore::FindToken(int kind, std::string_view token) const {
  auto query = database_.Sql().Prepare(
      "SELECT digest, user_sn, expires_at, pin_verified FROM tokens "
      "WHERE digest = ? AND kind = ? AND expires_at > ?");
  query.Bind(1, Credentials::Digest(token)).Bind(2, kind).Bind(3, database_.Now());
  if (!query.Step()) {
    return std::nullopt;
  }
  return TokenRow{query.Text(0), static_cast<std::uint32_t>(query.Int(1)), query.Int(2),
                  query.Int(3) != 0};
}

std::string TokenStore::OpenWebSession(std::uint32_t userSN) {
  return IssueToken(kWebSessionToken, userSN, database_.Options().webSessionLifetime);
}

std::optional<WebSession> TokenStore::FindWebSession(std::string_view sessionKey) const {
  const auto lock = database_.Lock();
  const auto row = FindToken(kWebSessionToken, sessionKey);
  if (!row) {
    return std::nullopt;
  }
  return WebSession{row->userSN, row->pinVerified, row->expiresAt};
}

void TokenStore::SetWebSessionPinVerified(std::string_view sessionKey, bool verified) {
  const auto lock = database_.Lock();
  database_.Sql()
      .Prepare("UPDATE tokens SET pin_verified = ? WHERE digest = ? AND kind = ?")
      .Bind(1, verified ? 1 : 0)
      .Bind(2, Credentials::Digest(sessionKey))
      .Bind(3, kWebSessionToken)
      .Run();
}

std::uint32_t TokenStore::IssueCcuKey(std::uint32_t userSN) {
  const std::uint32_t key = Credentials::RandomDWord();
  const std::string digest = CcuKeyDigest(userSN, key);
  const auto lock = database_.Lock();
  database_.Sql()
      .Prepare(
          "INSERT INTO ccu_keys(user_sn, digest, expires_at) VALUES (?, ?, ?) "
          "ON CONFLICT(user_sn) DO UPDATE SET digest = excluded.digest, "
          "expires_at = excluded.expires_at")
      .Bind(1, userSN)
      .Bind(2, digest)
      .Bind(3, database_.Now() + database_.Options().ccuKeyLifetime.count())
      .Run();
  return key;
}

bool TokenStore::CheckCcuKey(std::uint32_t userSN, std::uint32_t ccuKey) const {
  const std::string digest = CcuKeyDigest(userSN, ccuKey);
  const auto lock = database_.Lock();
  auto query = database_.Sql().Prepare(
      "SELECT 1 FROM ccu_keys WHERE user_sn = ? AND digest = ? AND expires_at > ?");
  query.Bind(1, userSN).Bind(2, digest).Bind(3, database_.Now());
  return query.Step();
}

std::string TokenStore::IssueFacebookToken(std::uint32_t userSN) {
  return IssueToken(kFacebookToken, userSN, database_.Options().facebookTokenLifetime);
}

bool TokenStore::ConsumeFacebookToken(std::uint32_t userSN, std::string_view token) {
  const auto lock = database_.Lock();
  database_.Sql()
      .Prepare(
          "DELETE FROM tokens WHERE digest = ? AND kind = ? AND user_sn = ? AND expires_at > ?")
      .Bind(1, Credentials::Digest(token))
      .Bind(2, kFacebookToken)
      .Bind(3, userSN)
      .Bind(4, database_.Now())
      .Run();
  return database_.Sql().Changes() > 0;
}

std::string TokenStore::IssuePageTicket(PageTicketKind kind, std::uint32_t userSN) {
  return IssueToken(PageTicketToken(kind), userSN, database_.Options().pageTicketLifetime);
}

std::optional<std::uint32_t> TokenStore::ConsumePageTicket(PageTicketKind kind,
                                                           std::string_view ticket) {
  const auto lock = database_.Lock();
  Transaction transaction(database_.Sql());
  const auto row = FindToken(PageTicketToken(kind), ticket);
  if (!row) {
    return std::nullopt;
  }
  database_.Sql().Prepare("DELETE FROM tokens WHERE digest = ?").Bind(1, row->digest).Run();
  transaction.Commit();
  return row->userSN;
}

std::string TokenStore::OpenRelaySession(std::uint32_t userSN) {
  return IssueToken(kRelaySessionToken, userSN, database_.Options().relaySessionLifetime);
}

std::optional<RelaySession> TokenStore::FindRelaySession(std::string_view token) {
  const auto lock = database_.Lock();
  const auto row = FindToken(kRelaySessionToken, token);
  if (!row) {
    return std::nullopt;
  }
  const UnixSeconds expiresAt = database_.Now() + database_.Options().relaySessionLifetime.count();
  database_.Sql()
      .Prepare("UPDATE tokens SET expires_at = ? WHERE digest = ?")
      .Bind(1, expiresAt)
      .Bind(2, row->digest)
      .Run();
  return RelaySession{row->userSN, expiresAt};
}

}  // namespace bloomlet::services
