#include "services/store/account_store.h"

#include <algorithm>
#include <cctype>

#include "services/store/credentials.h"
#include "services/store/database.h"

namespace bloomlet::services {
namespace {

constexpr std::string_view kVipCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

constexpr const char* kAccountColumns =
    "user_sn, user_name, game_name, gender, level, exp, power, den, cash, event_cash, ip_bonus, "
    "home_premium, vip_expiry, banned, ban_reason, game_session_expiry, "
    "CASE WHEN pin_hash IS NULL THEN 0 ELSE 1 END, "
    "pin_failures, pin_blocked";

Account ReadAccount(const Statement& row) {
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

Couple ReadCouple(const Statement& row) {
  Couple couple;
  couple.weddingSN = static_cast<std::uint32_t>(row.Int(0));
  couple.maleSN = static_cast<std::uint32_t>(row.Int(1));
  couple.femaleSN = static_cast<std::uint32_t>(row.Int(2));
  couple.coupleLevel = static_cast<std::uint8_t>(row.Int(3));
  couple.coupleExp = static_cast<std::uint32_t>(row.Int(4));
  return couple;
}

// The account whose `column` (a fixed name) holds `value`.
template <typename Value>
std::optional<Account> FindAccountWhere(Database& db, const char* column, const Value& value) {
  auto query = db.Prepare(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " +
                          column + " = ?");
  query.Bind(1, value);
  if (!query.Step()) {
    return std::nullopt;
  }
  return ReadAccount(query);
}

// The couple that `condition` (fixed SQL over ?1) picks for `serial`.
std::optional<Couple> FindCoupleWhere(Database& db, const char* condition, std::uint32_t serial) {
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
void UpdateAccount(Database& db, const char* column, const Value& value, std::uint32_t userSN,
                   const char* what) {
  db.Prepare(std::string("UPDATE accounts SET ") + column + " = ? WHERE user_sn = ?")
      .Bind(1, value)
      .Bind(2, userSN)
      .Run();
  RequireChange(db, what);
}

}  // namespace

AccountStore::AccountStore(StoreDatabase& database)
    : database_(database),
      dummyHash_(Credentials::HashSecret("unused", database.Options().hashIterations)) {}

bool AccountStore::IsValidUserName(std::string_view userName) {
  return !userName.empty() && userName.size() <= kMaxUserNameLength &&
         std::all_of(userName.begin(), userName.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
         });
}

std::uint32_t AccountStore::Create(const NewAccount& request) {
  const Account& a = request.account;
  if (!IsValidUserName(a.userName) || a.gameName.empty() || a.gameName.size() > 64) {
    throw StoreError("an account needs a valid user name and a game name");
  }
  const std::string passwordHash =
      Credentials::HashSecret(request.password, database_.Options().hashIterations);
  const std::string pinHash =
      request.pin ? Credentials::HashSecret(*request.pin, database_.Options().hashIterations)
                  : std::string();
  const auto lock = database_.Lock();
  Transaction transaction(database_.Sql());
  auto insert = database_.Sql().Prepare(
      "INSERT INTO accounts(user_sn, user_name, game_name, password_hash, pin_hash, gender, level, "
      "exp, power, den, cash, event_cash, ip_bonus, home_premium, vip_expiry, banned, ban_reason, "
      "game_session_expiry) VALUES ((SELECT COALESCE(MAX(user_sn), 1000) + 1 FROM accounts), ?, ?, "
      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING user_sn");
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
  insert.Step();
  const auto userSN = static_cast<std::uint32_t>(insert.Int(0));
  insert.Run();
  transaction.Commit();
  return userSN;
}

bool AccountStore::Any() const {
  const auto lock = database_.Lock();
  return database_.Sql().Prepare("SELECT 1 FROM accounts LIMIT 1").Step();
}

std::optional<Account> AccountStore::Find(std::uint32_t userSN) const {
  const auto lock = database_.Lock();
  return FindAccountWhere(database_.Sql(), "user_sn", userSN);
}

std::optional<Account> AccountStore::FindByName(std::string_view userName) const {
  const auto lock = database_.Lock();
  return FindAccountWhere(database_.Sql(), "user_name", userName);
}

std::optional<Account> AccountStore::FindByGameName(std::string_view gameName) const {
  const auto lock = database_.Lock();
  return FindAccountWhere(database_.Sql(), "game_name", gameName);
}

std::optional<Account> AccountStore::CheckPassword(std::string_view userName,
                                                   std::string_view password) {
  std::optional<Account> account;
  std::string hash;
  {
    const auto lock = database_.Lock();
    account = FindAccountWhere(database_.Sql(), "user_name", userName);
    if (account) {
      auto query = database_.Sql().Prepare("SELECT password_hash FROM accounts WHERE user_sn = ?");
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

PinCheck AccountStore::CheckPin(std::uint32_t userSN, std::string_view pin) {
  std::string hash;
  {
    const auto lock = database_.Lock();
    auto query =
        database_.Sql().Prepare("SELECT pin_hash, pin_blocked FROM accounts WHERE user_sn = ?");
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
  const auto lock = database_.Lock();
  Transaction transaction(database_.Sql());
  auto state =
      database_.Sql().Prepare("SELECT pin_failures, pin_blocked FROM accounts WHERE user_sn = ?");
  state.Bind(1, userSN);
  if (!state.Step()) {
    return {PinOutcome::kUnknownAccount, 0};
  }
  // A block that landed while the hash was checked wins.
  if (state.Int(1) != 0) {
    return {PinOutcome::kBlocked, 0};
  }
  if (right) {
    database_.Sql()
        .Prepare("UPDATE accounts SET pin_failures = 0 WHERE user_sn = ?")
        .Bind(1, userSN)
        .Run();
    transaction.Commit();
    return {PinOutcome::kAccepted, database_.Options().pinAttemptLimit};
  }
  const int failures = static_cast<int>(state.Int(0)) + 1;
  const bool blocked = failures >= database_.Options().pinAttemptLimit;
  database_.Sql()
      .Prepare("UPDATE accounts SET pin_failures = ?, pin_blocked = ? WHERE user_sn = ?")
      .Bind(1, failures)
      .Bind(2, blocked ? 1 : 0)
      .Bind(3, userSN)
      .Run();
  transaction.Commit();
  if (blocked) {
    return {PinOutcome::kBlocked, 0};
  }
  return {PinOutcome::kWrong, database_.Options().pinAttemptLimit - failures};
}

void AccountStore::SetPin(std::uint32_t userSN, const std::optional<std::string>& pin) {
  const std::string hash =
      pin ? Credentials::HashSecret(*pin, database_.Options().hashIterations) : std::string();
  const auto lock = database_.Lock();
  auto update = database_.Sql().Prepare(
      "UPDATE accounts SET pin_hash = ?, pin_failures = 0, pin_blocked = 0 WHERE user_sn = ?");
  if (pin) {
    update.Bind(1, hash);
  } else {
    update.BindNull(1);
  }
  update.Bind(2, userSN).Run();
  RequireChange(database_.Sql(), "SetPin");
}

void AccountStore::SetPassword(std::uint32_t userSN, std::string_view password) {
  const std::string hash = Credentials::HashSecret(password, database_.Options().hashIterations);
  const auto lock = database_.Lock();
  UpdateAccount(database_.Sql(), "password_hash", hash, userSN, "SetPassword");
}

void AccountStore::SetVipExpiry(std::uint32_t userSN, UnixSeconds expiry) {
  const auto lock = database_.Lock();
  UpdateAccount(database_.Sql(), "vip_expiry", expiry, userSN, "SetVipExpiry");
}

void AccountStore::SetBan(std::uint32_t userSN, bool banned, std::string_view reason) {
  const auto lock = database_.Lock();
  database_.Sql()
      .Prepare("UPDATE accounts SET banned = ?, ban_reason = ? WHERE user_sn = ?")
      .Bind(1, banned ? 1 : 0)
      .Bind(2, reason)
      .Bind(3, userSN)
      .Run();
  RequireChange(database_.Sql(), "SetBan");
}

void AccountStore::SetGameSessionExpiry(std::uint32_t userSN, UnixSeconds expiry) {
  const auto lock = database_.Lock();
  UpdateAccount(database_.Sql(), "game_session_expiry", expiry, userSN, "SetGameSessionExpiry");
}

void AccountStore::SetHomePremium(std::uint32_t userSN, std::uint8_t homePremium) {
  const auto lock = database_.Lock();
  UpdateAccount(database_.Sql(), "home_premium", homePremium, userSN, "SetHomePremium");
}

// ---- couples

std::uint32_t AccountStore::CreateCouple(std::uint32_t maleSN, std::uint32_t femaleSN,
                                         std::uint8_t coupleLevel, std::uint32_t coupleExp) {
  const auto lock = database_.Lock();
  Transaction transaction(database_.Sql());
  auto genders = database_.Sql().Prepare(
      "SELECT (SELECT gender FROM accounts WHERE user_sn = ?), "
      "(SELECT gender FROM accounts WHERE user_sn = ?)");
  genders.Bind(1, maleSN).Bind(2, femaleSN).Step();
  if (genders.IsNull(0) || genders.IsNull(1) || genders.Int(0) != 1 || genders.Int(1) != 2) {
    throw StoreError("a couple needs an existing male and an existing female account");
  }
  Statement insert = database_.Sql().Prepare(
      "INSERT INTO couples(wedding_sn, male_sn, female_sn, couple_level, couple_exp) VALUES "
      "((SELECT COALESCE(MAX(wedding_sn), 5000) + 1 FROM couples), ?, ?, ?, ?) "
      "RETURNING wedding_sn");
  insert.Bind(1, maleSN).Bind(2, femaleSN).Bind(3, coupleLevel).Bind(4, coupleExp);
  insert.Step();
  const auto weddingSN = static_cast<std::uint32_t>(insert.Int(0));
  insert.Run();
  transaction.Commit();
  return weddingSN;
}

std::optional<Couple> AccountStore::FindCouple(std::uint32_t weddingSN) const {
  const auto lock = database_.Lock();
  return FindCoupleWhere(database_.Sql(), "wedding_sn = ?1", weddingSN);
}

std::optional<Couple> AccountStore::FindCoupleOf(std::uint32_t userSN) const {
  const auto lock = database_.Lock();
  return FindCoupleWhere(database_.Sql(), "male_sn = ?1 OR female_sn = ?1", userSN);
}

// ---- VIP codes

std::string AccountStore::NormalizeVipCode(std::string_view code) {
  std::string normalized;
  for (const char c : code) {
    if (c == ' ' || c == '-') {
      continue;
    }
    normalized.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return normalized;
}

std::string AccountStore::CreateVipCode(std::uint32_t days) {
  if (days == 0) {
    throw StoreError("a VIP code needs at least one day");
  }
  const std::string raw = Credentials::RandomText(16, kVipCodeAlphabet);
  const auto lock = database_.Lock();
  database_.Sql()
      .Prepare("INSERT INTO vip_codes(digest, days, created_at) VALUES (?, ?, ?)")
      .Bind(1, Credentials::Digest(raw))
      .Bind(2, days)
      .Bind(3, database_.Now())
      .Run();
  return raw.substr(0, 4) + "-" + raw.substr(4, 4) + "-" + raw.substr(8, 4) + "-" +
         raw.substr(12, 4);
}

RedeemResult AccountStore::RedeemVipCode(std::uint32_t userSN, std::string_view code) {
  const std::string digest = Credentials::Digest(NormalizeVipCode(code));
  const UnixSeconds now = database_.Now();
  const auto lock = database_.Lock();
  Transaction transaction(database_.Sql());
  auto account = database_.Sql().Prepare("SELECT vip_expiry FROM accounts WHERE user_sn = ?");
  account.Bind(1, userSN);
  if (!account.Step()) {
    return {RedeemOutcome::kUnknownAccount, 0, 0};
  }
  const UnixSeconds currentExpiry = account.Int(0);
  auto codeRow = database_.Sql().Prepare(
      "SELECT days, CASE WHEN redeemed_at IS NULL THEN 0 ELSE 1 END FROM vip_codes "
      "WHERE digest = ?");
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
  database_.Sql()
      .Prepare(
          "UPDATE vip_codes SET redeemed_by = ?, redeemed_at = ? WHERE digest = ? AND "
          "redeemed_at IS NULL")
      .Bind(1, userSN)
      .Bind(2, now)
      .Bind(3, digest)
      .Run();
  database_.Sql()
      .Prepare("UPDATE accounts SET vip_expiry = ? WHERE user_sn = ?")
      .Bind(1, newExpiry)
      .Bind(2, userSN)
      .Run();
  transaction.Commit();
  return {RedeemOutcome::kRedeemed, days, newExpiry};
}

}  // namespace bloomlet::services
