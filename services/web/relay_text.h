#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "services/store/store_records.h"

namespace bloomlet::services {

// The opened value of a relay request: the request in hexadecimal, the server
// type ("0" the login server, "1" the game server) and the relay session,
// joined by "~". The session is empty for a login request.
struct RelayText {
  RelayTarget target = RelayTarget::kLoginServer;
  Bytes request;
  std::string session;

  // The parts of `text`; none, with the reason in `why`, when it is not
  // exactly three parts, names another server type or the request is not
  // hexadecimal.
  static std::optional<RelayText> Parse(std::string_view text, std::string* why);
};

}  // namespace bloomlet::services
