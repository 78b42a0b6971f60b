#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bloomlet::services {

// Real (wall-clock) Unix time in seconds.
using UnixSeconds = std::int64_t;

enum class Gender : std::uint8_t { Male = 1, Female = 2 };

struct Wallet {
  std::uint32_t den = 0;
  std::uint32_t cash = 0;
  std::uint32_t eventCash = 0;

  bool operator==(const Wallet&) const = default;
};

// One player account. `userName` is the login name (the part after "INPP." or
// "INFB." in a login id); `gameName` is the in-game name the game and garden
// servers show and look couples up by. Both are unique, compared without
// letter case.
struct Account {
  std::uint32_t userSN = 0;
  std::string userName;
  std::string gameName;
  Gender gender = Gender::Male;
  std::uint8_t level = 1;
  std::uint32_t exp = 0;
  std::uint32_t power = 0;
  Wallet wallet;
  std::uint8_t ipBonus = 0;
  std::uint8_t homePremium = 0;
  UnixSeconds vipExpiry = 0;  // VIP membership ends then; 0: never had one
  bool banned = false;
  std::string banReason;
  // End of the account's PC game session; the web login needs a live one.
  UnixSeconds gameSessionExpiry = 0;
  bool hasPin = false;
  int pinFailures = 0;
  bool pinBlocked = false;

  bool operator==(const Account&) const = default;
};

struct NewAccount {
  Account account;  // account.userSN and the PIN fields are ignored
  std::string password;
  std::optional<std::string> pin;  // none: no second PIN configured
};

struct Couple {
  std::uint32_t weddingSN = 0;
  std::uint32_t maleSN = 0;
  std::uint32_t femaleSN = 0;
  std::uint8_t coupleLevel = 1;
  std::uint32_t coupleExp = 0;  // couple points

  std::uint32_t PartnerOf(std::uint32_t userSN) const {
    return userSN == maleSN ? femaleSN : maleSN;
  }
  bool operator==(const Couple&) const = default;
};

enum class PinOutcome {
  kAccepted,       // failures reset to 0
  kWrong,          // `attemptsLeft` more tries before the PIN blocks
  kBlocked,        // blocked now or before; this try was not checked or was the last
  kNotConfigured,  // the account has no PIN
  kUnknownAccount,
};

struct PinCheck {
  PinOutcome outcome = PinOutcome::kUnknownAccount;
  int attemptsLeft = 0;
};

// The publisher's web login session behind a `session_key`.
struct WebSession {
  std::uint32_t userSN = 0;
  bool pinVerified = false;
  UnixSeconds expiresAt = 0;
};

// The web relay's `session` token: who the relayed game requests belong to.
struct RelaySession {
  std::uint32_t userSN = 0;  // 0: the login id named no account
  UnixSeconds expiresAt = 0;
};

enum class RelayTarget : std::uint8_t { kLoginServer = 0, kGameServer = 1 };

// One-time page tickets: the hand-over from a submitted login form to the
// page that shows its result.
enum class PageTicketKind : std::uint8_t { kWebLogin = 1, kFacebookLogin = 2 };

enum class RedeemOutcome { kRedeemed, kUnknownCode, kAlreadyRedeemed, kUnknownAccount };

struct RedeemResult {
  RedeemOutcome outcome = RedeemOutcome::kUnknownCode;
  std::uint32_t days = 0;
  UnixSeconds vipExpiry = 0;  // the account's expiry after the redemption
};

struct AnalyticsRecord {
  std::int64_t id = 0;
  std::string userSN;  // as the client sent it
  std::string userName;
  UnixSeconds recordedAt = 0;
};

}  // namespace bloomlet::services
