#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "services/store/garden_state.h"
#include "services/store/store_records.h"

namespace bloomlet::services {

class SqliteDatabase;

struct StoreOptions {
  std::string path;             // the SQLite file; created with its schema when missing
  int hashIterations = 100000;  // PBKDF2 rounds for new password and PIN hashes
  int pinAttemptLimit = 5;      // wrong PINs in a row that block the PIN
  // Real time; tests replace it to move past expiries.
  std::function<UnixSeconds()> now;

  std::chrono::seconds webSessionLifetime = std::chrono::hours(24 * 30);
  std::chrono::seconds relaySessionLifetime = std::chrono::hours(2);  // sliding
  std::chrono::seconds ccuKeyLifetime = std::chrono::hours(12);
  std::chrono::seconds facebookTokenLifetime = std::chrono::minutes(10);
  std::chrono::seconds pageTicketLifetime = std::chrono::minutes(5);
  std::chrono::seconds relayTicketLifetime = std::chrono::seconds(60);
};

// The services' persistent state in one SQLite database (WAL journal,
// synchronous=FULL): accounts, couples, sessions and keys, one-time codes,
// relay tickets and analytics records (the gardens are GardenStore's).
//
// Every operation that changes something has committed it, durably, before it
// returns; a caller may acknowledge the change to its peer at once. SQL uses
// bound parameters only. Passwords and PINs are kept as salted PBKDF2 hashes;
// session keys, tokens, codes and CCU keys come from RAND_bytes and are kept
// only as their SHA-256 digest, each with an expiry.
//
// Threads: a Store is one connection behind one mutex, safe to share between
// threads; the slow hash checks run outside the mutex. Several Stores (in one
// or more processes) may open the same file; SQLite's locking orders them.
//
// Failures of the database itself throw StoreError (sqlite_database.h).
class Store {
 public:
  explicit Store(StoreOptions options);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  UnixSeconds Now() const;
  const std::string& Path() const { return options_.path; }

  // ---- accounts
  static constexpr std::size_t kMaxUserNameLength = 32;
  // 1 to 32 letters, digits, '_', '-' or '.'.
  static bool IsValidUserName(std::string_view userName);
  // Throws StoreError for an invalid or taken name. Returns the new user SN.
  std::uint32_t CreateAccount(const NewAccount& account);
  std::optional<Account> FindAccount(std::uint32_t userSN);
  std::optional<Account> FindAccountByName(std::string_view userName);
  std::optional<Account> FindAccountByGameName(std::string_view gameName);
  bool HasAccounts();
  // The account when `password` is right; the same slow work when the name is
  // unknown. Bans are not checked here.
  std::optional<Account> CheckPassword(std::string_view userName, std::string_view password);
  // Counts wrong PINs; the limit'th wrong one in a row blocks the PIN.
  PinCheck CheckPin(std::uint32_t userSN, std::string_view pin);
  // Sets (or with none removes) the PIN and clears failures and the block.
  void SetPin(std::uint32_t userSN, const std::optional<std::string>& pin);
  void SetPassword(std::uint32_t userSN, std::string_view password);
  void SetWallet(std::uint32_t userSN, const Wallet& wallet);
  void SetVipExpiry(std::uint32_t userSN, UnixSeconds expiry);
  void SetBan(std::uint32_t userSN, bool banned, std::string_view reason);
  void SetGameSessionExpiry(std::uint32_t userSN, UnixSeconds expiry);
  void SetHomePremium(std::uint32_t userSN, std::uint8_t homePremium);

  // ---- couples
  // Both accounts must exist, be of the two genders and not be married yet.
  std::uint32_t CreateCouple(std::uint32_t maleSN, std::uint32_t femaleSN, std::uint8_t coupleLevel,
                             std::uint32_t coupleExp);
  std::optional<Couple> FindCouple(std::uint32_t weddingSN);
  std::optional<Couple> FindCoupleOf(std::uint32_t userSN);
  void SetCoupleProgress(std::uint32_t weddingSN, std::uint8_t coupleLevel,
                         std::uint32_t coupleExp);

  // ---- keys and sessions (returned values are shown once; only digests stay)
  // Web login session key (32 hexadecimal digits).
  std::string OpenWebSession(std::uint32_t userSN);
  std::optional<WebSession> FindWebSession(std::string_view sessionKey);
  void SetWebSessionPinVerified(std::string_view sessionKey, bool verified);
  void CloseWebSession(std::string_view sessionKey);

  // The CCU key the game and garden servers verify: a new non-zero random
  // dword that replaces the user's previous one.
  std::uint32_t IssueCcuKey(std::uint32_t userSN);
  bool CheckCcuKey(std::uint32_t userSN, std::uint32_t ccuKey);

  // One-time Facebook token (32 hexadecimal digits) for "INFB|user|token".
  std::string IssueFacebookToken(std::uint32_t userSN);
  // The account when `token` is a live token of `userName`; it is used up.
  std::optional<Account> ConsumeFacebookToken(std::string_view userName, std::string_view token);

  std::string IssuePageTicket(PageTicketKind kind, std::uint32_t userSN);
  std::optional<std::uint32_t> ConsumePageTicket(PageTicketKind kind, std::string_view ticket);

  // ---- relay
  // Relay session token (32 hexadecimal digits); `userSN` 0 for a login id
  // that names no account.
  std::string OpenRelaySession(std::uint32_t userSN);
  // Finds a live session and extends its expiry.
  std::optional<RelaySession> FindRelaySession(std::string_view token);
  // Records that `message` (the exact bytes, size word first) passed the relay
  // for `target`. The login and game servers accept a request only against an
  // unused ticket: ConsumeRelayTicket returns the ticket's user SN (0: no
  // account) and uses it up, or none.
  void IssueRelayTicket(RelayTarget target, const Bytes& message, std::uint32_t userSN);
  std::optional<std::uint32_t> ConsumeRelayTicket(RelayTarget target, const Bytes& message);

  // ---- VIP codes
  // A new code of 16 upper-case letters and digits in groups of four
  // ("ABCD-EFGH-JKLM-NPQR"). Letter case, spaces and dashes do not matter when
  // it is redeemed.
  std::string CreateVipCode(std::uint32_t days);
  // Uses the code up and extends the account's VIP (from now, or from its
  // current end when that is later) in one transaction.
  RedeemResult RedeemVipCode(std::uint32_t userSN, std::string_view code);

  // ---- analytics
  void RecordAnalytics(std::string_view userSN, std::string_view userName);
  std::vector<AnalyticsRecord> ListAnalytics();

  // ---- settings (small named values: maintenance notice, garden clock)
  std::optional<std::string> GetSetting(std::string_view key);
  void SetSetting(std::string_view key, std::string_view value);
  void ClearSetting(std::string_view key);

  // Deletes expired keys, tickets and sessions.
  void PurgeExpired();

 private:
  struct TokenRow;

  std::string IssueToken(int kind, std::uint32_t userSN, std::chrono::seconds lifetime);
  std::optional<TokenRow> FindToken(int kind, std::string_view token);
  static std::string NormalizeVipCode(std::string_view code);

  const StoreOptions options_;
  std::string dummyHash_;
  std::mutex mutex_;
  std::unique_ptr<SqliteDatabase> db_;
};

}  // namespace bloomlet::services
