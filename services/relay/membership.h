#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/store/store.h"

namespace bloomlet::services {

// A login id as the client sends it: a five-character kind prefix, "INPP."
// (user name and password) or "INFB." (Facebook), then the user name.
struct LoginId {
  enum class Kind { kPassword, kFacebook };
  Kind kind = Kind::kPassword;
  std::string userName;

  // None for another prefix or a name AccountStore::IsValidUserName refuses.
  static std::optional<LoginId> Parse(std::string_view text);
};

enum class MembershipStatus { kActive, kNoVip, kBanned };

// The VIP rule of the services: a banned account is refused whatever its
// membership; otherwise the membership must end after `now`.
MembershipStatus CheckMembership(const Account& account, UnixSeconds now);

// The texts the services answer membership questions with.
struct MembershipTexts {
  static constexpr const char* kNoVip =
      "No VIP Membership. You need a valid membership to use Bloomlet.";
  static constexpr const char* kBanned = "This account is banned from Bloomlet.";
  static constexpr const char* kUnknownAccount = "Unknown account.";
  static constexpr const char* kInvalidCode = "Invalid Redemption Code.";
  static constexpr const char* kUsedCode = "This Redemption Code has been redeemed previously.";
  // "You've successfully activated {0} Days VIP Membership."
  static std::string Activated(std::uint32_t days);
};

}  // namespace bloomlet::services
