#include "services/relay/membership.h"

namespace bloomlet::services {

std::optional<LoginId> LoginId::Parse(std::string_view text) {
  LoginId id;
  if (text.substr(0, 5) == "INPP.") {
    id.kind = Kind::kPassword;
  } else if (text.substr(0, 5) == "INFB.") {
    id.kind = Kind::kFacebook;
  } else {
    return std::nullopt;
  }
  const std::string_view name = text.substr(5);
  if (!AccountStore::IsValidUserName(name)) {
    return std::nullopt;
  }
  id.userName = std::string(name);
  return id;
}

MembershipStatus CheckMembership(const Account& account, UnixSeconds now) {
  if (account.banned) {
    return MembershipStatus::kBanned;
  }
  return account.vipExpiry > now ? MembershipStatus::kActive : MembershipStatus::kNoVip;
}

std::string MembershipTexts::Activated(std::uint32_t days) {
  return "You've successfully activated " + std::to_string(days) + " Days VIP Membership.";
}

}  // namespace bloomlet::services
