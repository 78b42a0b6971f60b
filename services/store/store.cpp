#include "services/store/store.h"

#include <algorithm>
#include <cctype>

#include "base/log.h"
#include "services/store/credentials.h"
#include "services/store/sqlite_database.h"

namespace bloomlet::services {
namespace {

constexpr int kSchemaVersion = 1;

// Kinds of rows in the tokens table.
constexpr int kWebSessionToken = 1;
constexpr int kRelaySessionToken = 2;
constexpr int kFacebookToken = 3;
constexpr int kWebLoginTicket = 4;
constexpr int kFacebookLoginTicket = 5;

constexpr int PageTicketToken(PageTicketKind kind) {
  return kind == PageTicketKind::kWebLogin ? kWebLoginTicket : kFacebookLoginTicket;
}

constexpr std::string_view kVipCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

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

constexpr const char* kAccountColumns =
    "user_sn, user_name, game_name, gender, level, exp, power, den, cash, event_cash, ip_bonus, "
    "home_premium, vip_expiry, banned, ban_reason, game_session_expiry, pin_hash IS NOT NULL, "
    "pin_failures, pin_blocked";

Account ReadAccount(const SqliteStatement& row) {
  Account account;
  account.userSN = static_cast<std::uint32_t>(row.Int(0));
  account.userName = row.Text(1);
  account.gameName = row.Text(2);
  account.gender = row.Int(3) == 2 ? Gender::Female : Gender::Male;
  account.level = static_cast<std::uint8_t>(row.Int(4));
  account.exp = static_cast<std::uint32_t>(row.Int(5));
  account.power = static_cast<std::uint32_t>(row.Int(6));
  account.wallet.den = static_cast<std::uint32_t>(row.Int(7));
  account.wallet.cash = static_cast<std::uint32_t>(row.Int(8));
  account.wallet.eventCash = static_cast<std::uint32_t>(row.Int(9));
  account.ipBonus = static_cast<std::uint8_t>(row.Int(10));
  account.homePremium = static_cast<std::uint8_t>(row.Int(11));
  account.vipExpiry = row.Int(12);
  account.banned = row.Int(13) != 0;
  account.banReason = row.Text(14);
  account.gameSessionExpiry = row.Int(15);
  account.hasPin = row.Int(16) != 0;
  account.pinFailures = static_cast<int>(row.Int(17));
  account.pinBlocked = row.Int(18) != 0;
  return account;
}

Couple ReadCouple(const SqliteStatement& row) {
  Couple couple;
  couple.weddingSN = static_cast<std::uint32_t>(row.Int(0));
  couple.maleSN = static_cast<std::uint32_t>(row.Int(1));
  couple.femaleSN = static_cast<std::uint32_t>(row.Int(2));
  couple.coupleLevel = static_cast<std::uint8_t>(row.Int(3));
  couple.coupleExp = static_cast<std::uint32_t>(row.Int(4));
  return couple;
}

std::string MessageDigest(RelayTarget target, const Bytes& message) {
  return Credentials::Digest(std::string(1, static_cast<char>(target)) +
                             std::string(message.begin(), message.end()));
}

void RequireChange(SqliteDatabase& db, const char* what) {
  if (db.Changes() == 0) {
    throw StoreError(std::string(what) + ": no such record");
  }
}

// The account whose `column` (a fixed name) holds `value`.
template <typename Value>
std::optional<Account> FindAccountWhere(SqliteDatabase& db, const char* column,
                                        const Value& value) {
  auto query = db.Prepare(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " +
                          column + " = ?");
  query.Bind(1, value);
  if (!query.Step()) {
    return std::nullopt;
  }
  return ReadAccount(query);
}

// The couple that `condition` (fixed SQL over ?1) picks for `serial`.
std::optional<Couple> FindCoupleWhere(SqliteDatabase& db, const char* condition,
                                      std::uint32_t serial) {
  auto query = db.Prepare(
      std::string("SELECT wedding_sn, male_sn, female_sn, couple_level, couple_exp FROM couples "
                  "WHERE ") +
      condition);
  query.Bind(1, serial);
  if (!query.Step()) {
    return std::nullopt;
  }
  return ReadCouple(query);
}

// Sets one column (a fixed name) of an existing account.
template <typename Value>
void UpdateAccount(SqliteDatabase& db, const char* column, const Value& value, std::uint32_t userSN,
                   const char* what) {
  db.Prepare(std::string("UPDATE accounts SET ") + column + " = ? WHERE user_sn = ?")
      .Bind(1, value)
      .Bind(2, userSN)
      .Run();
  RequireChange(db, what);
}

void WriteWallet(SqliteDatabase& db, std::uint32_t userSN, const Wallet& wallet, const char* what) {
  db.Prepare("UPDATE accounts SET den = ?, cash = ?, event_cash = ? WHERE user_sn = ?")
      .Bind(1, wallet.den)
      .Bind(2, wallet.cash)
      .Bind(3, wallet.eventCash)
      .Bind(4, userSN)
      .Run();
  RequireChange(db, what);
}

std::string CcuKeyDigest(std::uint32_t userSN, std::uint32_t ccuKey) {
  return Credentials::Digest(std::to_string(userSN) + ":" + std::to_string(ccuKey));
}

UnixSeconds SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

struct Store::TokenRow {
  std::string digest;
  std::uint32_t userSN = 0;
  UnixSeconds expiresAt = 0;
  bool pinVerified = false;
};

Store::Store(StoreOptions options) : options_(std::move(options)) {
  db_ = std::make_unique<SqliteDatabase>(options_.path);
  db_->Execute("PRAGMA busy_timeout = 5000");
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
  dummyHash_ = Credentials::HashSecret("unused", options_.hashIterations);
}

Store::~Store() = default;

UnixSeconds Store::Now() const {
  return options_.now ? options_.now() : SystemNow();
}

// ---- accounts

bool Store::IsValidUserName(std::string_view userName) {
  return !userName.empty() && userName.size() <= kMaxUserNameLength &&
         std::all_of(userName.begin(), userName.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
         });
}

std::uint32_t Store::CreateAccount(const NewAccount& request) {
  const Account& a = request.account;
  if (!IsValidUserName(a.userName) || a.gameName.empty() || a.gameName.size() > 64) {
    throw StoreError("an account needs a valid user name and a game name");
  }
  const std::string passwordHash =
      Credentials::HashSecret(request.password, options_.hashIterations);
  const std::string pinHash =
      request.pin ? Credentials::HashSecret(*request.pin, options_.hashIterations) : std::string();
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(*db_);
  auto insert = db_->Prepare(
      "INSERT INTO accounts(user_sn, user_name, game_name, password_hash, pin_hash, gender, level, "
      "exp, power, den, cash, event_cash, ip_bonus, home_premium, vip_expiry, banned, ban_reason, "
      "game_session_expiry) VALUES ((SELECT IFNULL(MAX(user_sn), 1000) + 1 FROM accounts), ?, ?, "
      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.Bind(1, a.userName).Bind(2, a.gameName).Bind(3, passwordHash);
  if (request.pin) {
    insert.Bind(4, pinHash);
  } else {
    insert.BindNull(4);
  }
  insert.Bind(5, static_cast<std::int64_t>(a.gender))
      .Bind(6, a.level)
      .Bind(7, a.exp)
      .Bind(8, a.power)
      .Bind(9, a.wallet.den)
      .Bind(10, a.wallet.cash)
      .Bind(11, a.wallet.eventCash)
      .Bind(12, a.ipBonus)
      .Bind(13, a.homePremium)
      .Bind(14, a.vipExpiry)
      .Bind(15, a.banned ? 1 : 0)
      .Bind(16, a.banReason)
      .Bind(17, a.gameSessionExpiry);
  insert.Run();
  const auto userSN = static_cast<std::uint32_t>(db_->LastInsertRowId());
  transaction.Commit();
  return userSN;
}

std::optional<Account> Store::FindAccount(std::uint32_t userSN) {
  std::lock_guard lock(mutex_);
  return FindAccountWhere(*db_, "user_sn", userSN);
}

std::optional<Account> Store::FindAccountByName(std::string_view userName) {
  std::lock_guard lock(mutex_);
  return FindAccountWhere(*db_, "user_name", userName);
}

std::optional<Account> Store::FindAccountByGameName(std::string_view gameName) {
  std::lock_guard lock(mutex_);
  return FindAccountWhere(*db_, "game_name", gameName);
}

bool Store::HasAccounts() {
  std::lock_guard lock(mutex_);
  auto query = db_->Prepare("SELECT EXISTS(SELECT 1 FROM accounts)");
  query.Step();
  return query.Int(0) != 0;
}

std::optional<Account> Store::CheckPassword(std::string_view userName, std::string_view password) {
  std::optional<Account> account;
  std::string hash;
  {
    std::lock_guard lock(mutex_);
    account = FindAccountWhere(*db_, "user_name", userName);
    if (account) {
      auto query = db_->Prepare("SELECT password_hash FROM accounts WHERE user_sn = ?");
      query.Bind(1, account->userSN);
      if (query.Step()) {
        hash = query.Text(0);
      }
    }
  }
  if (!account) {
    Credentials::VerifySecret(password, dummyHash_);
    return std::nullopt;
  }
  if (!Credentials::VerifySecret(password, hash)) {
    return std::nullopt;
  }
  return account;
}

PinCheck Store::CheckPin(std::uint32_t userSN, std::string_view pin) {
  std::string hash;
  {
    std::lock_guard lock(mutex_);
    auto query = db_->Prepare("SELECT pin_hash, pin_blocked FROM accounts WHERE user_sn = ?");
    query.Bind(1, userSN);
    if (!query.Step()) {
      return {PinOutcome::kUnknownAccount, 0};
    }
    if (query.IsNull(0)) {
      return {PinOutcome::kNotConfigured, 0};
    }
    if (query.Int(1) != 0) {
      return {PinOutcome::kBlocked, 0};
    }
    hash = query.Text(0);
  }
  const bool right = Credentials::VerifySecret(pin, hash);
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(*db_);
  auto state = db_->Prepare("SELECT pin_failures, pin_blocked FROM accounts WHERE user_sn = ?");
  state.Bind(1, userSN);
  if (!state.Step()) {
    return {PinOutcome::kUnknownAccount, 0};
  }
  // A block that landed while the hash was checked wins.
  if (state.Int(1) != 0) {
    return {PinOutcome::kBlocked, 0};
  }
  if (right) {
    db_->Prepare("UPDATE accounts SET pin_failures = 0 WHERE user_sn = ?").Bind(1, userSN).Run();
    transaction.Commit();
    return {PinOutcome::kAccepted, options_.pinAttemptLimit};
  }
  const int failures = static_cast<int>(state.Int(0)) + 1;
  const bool blocked = failures >= options_.pinAttemptLimit;
  db_->Prepare("UPDATE accounts SET pin_failures = ?, pin_blocked = ? WHERE user_sn = ?")
      .Bind(1, failures)
      .Bind(2, blocked ? 1 : 0)
      .Bind(3, userSN)
      .Run();
  transaction.Commit();
  if (blocked) {
    return {PinOutcome::kBlocked, 0};
  }
  return {PinOutcome::kWrong, options_.pinAttemptLimit - failures};
}

void Store::SetPin(std::uint32_t userSN, const std::optional<std::string>& pin) {
  const std::string hash =
      pin ? Credentials::HashSecret(*pin, options_.hashIterations) : std::string();
  std::lock_guard lock(mutex_);
  auto update = db_->Prepare(
      "UPDATE accounts SET pin_hash = ?, pin_failures = 0, pin_blocked = 0 WHERE user_sn = ?");
  if (pin) {
    update.Bind(1, hash);
  } else {
    update.BindNull(1);
  }
  update.Bind(2, userSN).Run();
  RequireChange(*db_, "SetPin");
}

void Store::SetPassword(std::uint32_t userSN, std::string_view password) {
  const std::string hash = Credentials::HashSecret(password, options_.hashIterations);
  std::lock_guard lock(mutex_);
  UpdateAccount(*db_, "password_hash", hash, userSN, "SetPassword");
}

void Store::SetWallet(std::uint32_t userSN, const Wallet& wallet) {
  std::lock_guard lock(mutex_);
  WriteWallet(*db_, userSN, wallet, "SetWallet");
}

void Store::SetVipExpiry(std::uint32_t userSN, UnixSeconds expiry) {
  std::lock_guard lock(mutex_);
  UpdateAccount(*db_, "vip_expiry", expiry, userSN, "SetVipExpiry");
}

void Store::SetBan(std::uint32_t userSN, bool banned, std::string_view reason) {
  std::lock_guard lock(mutex_);
  db_->Prepare("UPDATE accounts SET banned = ?, ban_reason = ? WHERE user_sn = ?")
      .Bind(1, banned ? 1 : 0)
      .Bind(2, reason)
      .Bind(3, userSN)
      .Run();
  RequireChange(*db_, "SetBan");
}

void Store::SetGameSessionExpiry(std::uint32_t userSN, UnixSeconds expiry) {
  std::lock_guard lock(mutex_);
  UpdateAccount(*db_, "game_session_expiry", expiry, userSN, "SetGameSessionExpiry");
}

void Store::SetHomePremium(std::uint32_t userSN, std::uint8_t homePremium) {
  std::lock_guard lock(mutex_);
  UpdateAccount(*db_, "home_premium", homePremium, userSN, "SetHomePremium");
}

// ---- couples

std::uint32_t Store::CreateCouple(std::uint32_t maleSN, std::uint32_t femaleSN,
                                  std::uint8_t coupleLevel, std::uint32_t coupleExp) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(*db_);
  auto genders = db_->Prepare(
      "SELECT (SELECT gender FROM accounts WHERE user_sn = ?), "
      "(SELECT gender FROM accounts WHERE user_sn = ?)");
  genders.Bind(1, maleSN).Bind(2, femaleSN).Step();
  if (genders.IsNull(0) || genders.IsNull(1) || genders.Int(0) != 1 || genders.Int(1) != 2) {
    throw StoreError("a couple needs an existing male and an existing female account");
  }
  db_->Prepare(
         "INSERT INTO couples(wedding_sn, male_sn, female_sn, couple_level, couple_exp) VALUES "
         "((SELECT IFNULL(MAX(wedding_sn), 5000) + 1 FROM couples), ?, ?, ?, ?)")
      .Bind(1, maleSN)
      .Bind(2, femaleSN)
      .Bind(3, coupleLevel)
      .Bind(4, coupleExp)
      .Run();
  const auto weddingSN = static_cast<std::uint32_t>(db_->LastInsertRowId());
  transaction.Commit();
  return weddingSN;
}

std::optional<Couple> Store::FindCouple(std::uint32_t weddingSN) {
  std::lock_guard lock(mutex_);
  return FindCoupleWhere(*db_, "wedding_sn = ?1", weddingSN);
}

std::optional<Couple> Store::FindCoupleOf(std::uint32_t userSN) {
  std::lock_guard lock(mutex_);
  return FindCoupleWhere(*db_, "male_sn = ?1 OR female_sn = ?1", userSN);
}

void Store::SetCoupleProgress(std::uint32_t weddingSN, std::uint8_t coupleLevel,
                              std::uint32_t coupleExp) {
  std::lock_guard lock(mutex_);
  db_->Prepare("UPDATE couples SET couple_level = ?, couple_exp = ? WHERE wedding_sn = ?")
      .Bind(1, coupleLevel)
      .Bind(2, coupleExp)
      .Bind(3, weddingSN)
      .Run();
  RequireChange(*db_, "SetCoupleProgress");
}

// ---- keys and sessions

std::string Store::IssueToken(int kind, std::uint32_t userSN, std::chrono::seconds lifetime) {
  const std::string token = Credentials::RandomHex(16);
  const UnixSeconds now = Now();
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(*db_);
  db_->Prepare("DELETE FROM tokens WHERE kind = ? AND expires_at <= ?")
      .Bind(1, kind)
      .Bind(2, now)
      .Run();
  db_->Prepare("INSERT INTO tokens(digest, kind, user_sn, expires_at) VALUES (?, ?, ?, ?)")
      .Bind(1, Credentials::Digest(token))
      .Bind(2, kind)
      .Bind(3, userSN)
      .Bind(4, now + lifetime.count())
      .Run();
  transaction.Commit();
  return token;
}

std::optional<Store::TokenRow> Store::FindToken(int kind, std::string_view token) {
  auto query = db_->Prepare(
      "SELECT digest, user_sn, expires_at, pin_verified FROM tokens "
      "WHERE digest = ? AND kind = ? AND expires_at > ?");
  query.Bind(1, Credentials::Digest(token)).Bind(2, kind).Bind(3, Now());
  if (!query.Step()) {
    return std::nullopt;
  }
  return TokenRow{query.Text(0), static_cast<std::uint32_t>(query.Int(1)), query.Int(2),
                  query.Int(3) != 0};
}

std::string Store::OpenWebSession(std::uint32_t userSN) {
  return IssueToken(kWebSessionToken, userSN, options_.webSessionLifetime);
}

std::optional<WebSession> Store::FindWebSession(std::string_view sessionKey) {
  std::lock_guard lock(mutex_);
  const auto row = FindToken(kWebSessionToken, sessionKey);
  if (!row) {
    return std::nullopt;
  }
  return WebSession{row->userSN, row->pinVerified, row->expiresAt};
}

void Store::SetWebSessionPinVerified(std::string_view sessionKey, bool verified) {
  std::lock_guard lock(mutex_);
  db_->Prepare("UPDATE tokens SET pin_verified = ? WHERE digest = ? AND kind = ?")
      .Bind(1, verified ? 1 : 0)
      .Bind(2, Credentials::Digest(sessionKey))
      .Bind(3, kWebSessionToken)
      .Run();
}

void Store::CloseWebSession(std::string_view sessionKey) {
  std::lock_guard lock(mutex_);
  db_->Prepare("DELETE FROM tokens WHERE digest = ? AND kind = ?")
      .Bind(1, Credentials::Digest(sessionKey))
      .Bind(2, kWebSessionToken)
      .Run();
}

std::uint32_t Store::IssueCcuKey(std::uint32_t userSN) {
  const std::uint32_t key = Credentials::RandomDWord();
  const std::string digest = CcuKeyDigest(userSN, key);
  std::lock_guard lock(mutex_);
  db_->Prepare(
         "INSERT INTO ccu_keys(user_sn, digest, expires_at) VALUES (?, ?, ?) "
         "ON CONFLICT(user_sn) DO UPDATE SET digest = excluded.digest, "
         "expires_at = excluded.expires_at")
      .Bind(1, userSN)
      .Bind(2, digest)
      .Bind(3, Now() + options_.ccuKeyLifetime.count())
      .Run();
  return key;
}

bool Store::CheckCcuKey(std::uint32_t userSN, std::uint32_t ccuKey) {
  const std::string digest = CcuKeyDigest(userSN, ccuKey);
  std::lock_guard lock(mutex_);
  auto query =
      db_->Prepare("SELECT 1 FROM ccu_keys WHERE user_sn = ? AND digest = ? AND expires_at > ?");
  query.Bind(1, userSN).Bind(2, digest).Bind(3, Now());
  return query.Step();
}

std::string Store::IssueFacebookToken(std::uint32_t userSN) {
  return IssueToken(kFacebookToken, userSN, options_.facebookTokenLifetime);
}

std::optional<Account> Store::ConsumeFacebookToken(std::string_view userName,
                                                   std::string_view token) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(*db_);
  const auto account = FindAccountWhere(*db_, "user_name", userName);
  const auto row = FindToken(kFacebookToken, token);
  if (!account || !row || row->userSN != account->userSN) {
    return std::nullopt;
  }
  db_->Prepare("DELETE FROM tokens WHERE digest = ?").Bind(1, row->digest).Run();
  transaction.Commit();
  return account;
}

std::string Store::IssuePageTicket(PageTicketKind kind, std::uint32_t userSN) {
  return IssueToken(PageTicketToken(kind), userSN, options_.pageTicketLifetime);
}

std::optional<std::uint32_t> Store::ConsumePageTicket(PageTicketKind kind,
                                                      std::string_view ticket) {
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(*db_);
  const auto row = FindToken(PageTicketToken(kind), ticket);
  if (!row) {
    return std::nullopt;
  }
  db_->Prepare("DELETE FROM tokens WHERE digest = ?").Bind(1, row->digest).Run();
  transaction.Commit();
  return row->userSN;
}

// ---- relay

std::string Store::OpenRelaySession(std::uint32_t userSN) {
  return IssueToken(kRelaySessionToken, userSN, options_.relaySessionLifetime);
}

std::optional<RelaySession> Store::FindRelaySession(std::string_view token) {
  std::lock_guard lock(mutex_);
  const auto row = FindToken(kRelaySessionToken, token);
  if (!row) {
    return std::nullopt;
  }
  const UnixSeconds expiresAt = Now() + options_.relaySessionLifetime.count();
  db_->Prepare("UPDATE tokens SET expires_at = ? WHERE digest = ?")
      .Bind(1, expiresAt)
      .Bind(2, row->digest)
      .Run();
  return RelaySession{row->userSN, expiresAt};
}

void Store::IssueRelayTicket(RelayTarget target, const Bytes& message, std::uint32_t userSN) {
  const UnixSeconds now = Now();
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(*db_);
  db_->Prepare("DELETE FROM relay_tickets WHERE expires_at <= ?").Bind(1, now).Run();
  db_->Prepare("INSERT INTO relay_tickets(digest, target, user_sn, expires_at) VALUES (?, ?, ?, ?)")
      .Bind(1, MessageDigest(target, message))
      .Bind(2, static_cast<std::int64_t>(target))
      .Bind(3, userSN)
      .Bind(4, now + options_.relayTicketLifetime.count())
      .Run();
  transaction.Commit();
}

std::optional<std::uint32_t> Store::ConsumeRelayTicket(RelayTarget target, const Bytes& message) {
  std::lock_guard lock(mutex_);
  auto consume = db_->Prepare(
      "DELETE FROM relay_tickets WHERE id = (SELECT id FROM relay_tickets WHERE digest = ? AND "
      "target = ? AND expires_at > ? ORDER BY id LIMIT 1) RETURNING user_sn");
  consume.Bind(1, MessageDigest(target, message))
      .Bind(2, static_cast<std::int64_t>(target))
      .Bind(3, Now());
  if (!consume.Step()) {
    return std::nullopt;
  }
  const auto userSN = static_cast<std::uint32_t>(consume.Int(0));
  consume.Run();
  return userSN;
}

// ---- VIP codes

std::string Store::NormalizeVipCode(std::string_view code) {
  std::string normalized;
  for (const char c : code) {
    if (c == ' ' || c == '-') {
      continue;
    }
    normalized.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return normalized;
}

std::string Store::CreateVipCode(std::uint32_t days) {
  if (days == 0) {
    throw StoreError("a VIP code needs at least one day");
  }
  const std::string raw = Credentials::RandomText(16, kVipCodeAlphabet);
  std::lock_guard lock(mutex_);
  db_->Prepare("INSERT INTO vip_codes(digest, days, created_at) VALUES (?, ?, ?)")
      .Bind(1, Credentials::Digest(raw))
      .Bind(2, days)
      .Bind(3, Now())
      .Run();
  return raw.substr(0, 4) + "-" + raw.substr(4, 4) + "-" + raw.substr(8, 4) + "-" +
         raw.substr(12, 4);
}

RedeemResult Store::RedeemVipCode(std::uint32_t userSN, std::string_view code) {
  const std::string digest = Credentials::Digest(NormalizeVipCode(code));
  const UnixSeconds now = Now();
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(*db_);
  auto account = db_->Prepare("SELECT vip_expiry FROM accounts WHERE user_sn = ?");
  account.Bind(1, userSN);
  if (!account.Step()) {
    return {RedeemOutcome::kUnknownAccount, 0, 0};
  }
  const UnixSeconds currentExpiry = account.Int(0);
  auto codeRow =
      db_->Prepare("SELECT days, redeemed_at IS NOT NULL FROM vip_codes WHERE digest = ?");
  codeRow.Bind(1, digest);
  if (!codeRow.Step()) {
    return {RedeemOutcome::kUnknownCode, 0, currentExpiry};
  }
  const auto days = static_cast<std::uint32_t>(codeRow.Int(0));
  if (codeRow.Int(1) != 0) {
    return {RedeemOutcome::kAlreadyRedeemed, days, currentExpiry};
  }
  const UnixSeconds newExpiry =
      std::max(now, currentExpiry) + static_cast<UnixSeconds>(days) * 86400;
  db_->Prepare(
         "UPDATE vip_codes SET redeemed_by = ?, redeemed_at = ? WHERE digest = ? AND "
         "redeemed_at IS NULL")
      .Bind(1, userSN)
      .Bind(2, now)
      .Bind(3, digest)
      .Run();
  db_->Prepare("UPDATE accounts SET vip_expiry = ? WHERE user_sn = ?")
      .Bind(1, newExpiry)
      .Bind(2, userSN)
      .Run();
  transaction.Commit();
  return {RedeemOutcome::kRedeemed, days, newExpiry};
}

// ---- analytics

void Store::RecordAnalytics(std::string_view userSN, std::string_view userName) {
  std::lock_guard lock(mutex_);
  db_->Prepare("INSERT INTO analytics(user_sn, user_name, recorded_at) VALUES (?, ?, ?)")
      .Bind(1, userSN)
      .Bind(2, userName)
      .Bind(3, Now())
      .Run();
}

std::vector<AnalyticsRecord> Store::ListAnalytics() {
  std::lock_guard lock(mutex_);
  auto query =
      db_->Prepare("SELECT id, user_sn, user_name, recorded_at FROM analytics ORDER BY id");
  std::vector<AnalyticsRecord> records;
  while (query.Step()) {
    records.push_back({query.Int(0), query.Text(1), query.Text(2), query.Int(3)});
  }
  return records;
}

// ---- settings

std::optional<std::string> Store::GetSetting(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto query = db_->Prepare("SELECT value FROM settings WHERE key = ?");
  query.Bind(1, key);
  if (!query.Step()) {
    return std::nullopt;
  }
  return query.Text(0);
}

void Store::SetSetting(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  db_->Prepare(
         "INSERT INTO settings(key, value) VALUES (?, ?) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
      .Bind(1, key)
      .Bind(2, value)
      .Run();
}

void Store::ClearSetting(std::string_view key) {
  std::lock_guard lock(mutex_);
  db_->Prepare("DELETE FROM settings WHERE key = ?").Bind(1, key).Run();
}

void Store::PurgeExpired() {
  const UnixSeconds now = Now();
  std::lock_guard lock(mutex_);
  SqliteTransaction transaction(*db_);
  db_->Prepare("DELETE FROM tokens WHERE expires_at <= ?").Bind(1, now).Run();
  db_->Prepare("DELETE FROM ccu_keys WHERE expires_at <= ?").Bind(1, now).Run();
  db_->Prepare("DELETE FROM relay_tickets WHERE expires_at <= ?").Bind(1, now).Run();
  transaction.Commit();
}

}  // namespace bloomlet::services
