#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/store/store_database.h"
#include "services/store/store_records.h"

namespace bloomlet::services {

// Sessions, keys and one-time tokens. Each comes from RAND_bytes, is shown
// once and kept only as its SHA-256 digest with an expiry.
class TokenStore {
 public:
  explicit TokenStore(StoreDatabase& database);
  ~TokenStore();

  // Web login session key (32 hexadecimal digits).
  std::string OpenWebSession(std::uint32_t userSN);
  std::optional<WebSession> FindWebSession(std::string_view sessionKey) const;
  void SetWebSessionPinVerified(std::string_view sessionKey, bool verified);

  // The CCU key the game and garden servers verify: a new non-zero random
  // dword that replaces the user's previous one.
  std::uint32_t IssueCcuKey(std::uint32_t userSN);
  bool CheckCcuKey(std::uint32_t userSN, std::uint32_t ccuKey) const;

  // One-time Facebook token (32 hexadecimal digits) for "INFB|user|token".
  std::string IssueFacebookToken(std::uint32_t userSN);
  // True when `token` is a live token of the user; it is used up.
  bool ConsumeFacebookToken(std::uint32_t userSN, std::string_view token);

  std::string IssuePageTicket(PageTicketKind kind, std::uint32_t userSN);
  std::optional<std::uint32_t> ConsumePageTicket(PageTicketKind kind, std::string_view ticket);

  // Relay session token (32 hexadecimal digits) of a known user.
  std::string OpenRelaySession(std::uint32_t userSN);
  // Finds a live session and extends its expiry.
  std::optional<RelaySession> FindRelaySession(std::string_view token);

 private:
  struct TokenRow;

  std::string IssueToken(int kind, std::uint32_t userSN, std::chrono::seconds lifetime);
  // Inside the caller's lock.
  std::optional<TokenRow> FindToken(int kind, std::string_view token) const;

  StoreDatabase& database_;
};

}  // namespace bloomlet::services
