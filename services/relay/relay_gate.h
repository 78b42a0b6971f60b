#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "services/store/store.h"

namespace bloomlet::services {

struct RelayOutcome {
  bool accepted = false;
  // Refusal text for the user; exactly "VIP" when the membership is missing.
  std::string message;
  Bytes bytes;          // accepted: what the client sends on, size word first
  std::string session;  // accepted: the relay session token for the next request
  UnixSeconds vipExpiry = 0;
};

// The relay in front of the login and game servers, shared by the web relay
// and the relay server. It reads the plain request the client built, finds the
// user it belongs to, applies the membership rule, and hands back the bytes
// to send on (the request unchanged) after recording a one-time relay ticket
// for them: the login and game servers serve only ticketed requests
// (RelayTicketStore::Consume).
//
// Login server requests name the user in their login id and, for a known
// user, open a new relay session; game server requests belong to the user of the relay session they
// carry, and the verify and logon requests must name that same user.
class RelayGate {
 public:
  static constexpr std::size_t kMaxRequestSize = 1024;
  static constexpr const char* kNoVip = "VIP";
  static constexpr const char* kMalformed = "Invalid relay request.";
  static constexpr const char* kUnsupported = "This request cannot be relayed.";
  static constexpr const char* kSessionExpired = "Relay session expired. Please login again.";

  explicit RelayGate(Store& store) : store_(store) {}

  RelayOutcome Relay(RelayTarget target, const Bytes& request, std::string_view session);

 private:
  RelayOutcome RelayLogin(const Bytes& request);
  RelayOutcome RelayGame(const Bytes& request, std::string_view session);
  RelayOutcome Accept(RelayTarget target, const Bytes& request, const Account* account,
                      std::string session);

  Store& store_;
};

}  // namespace bloomlet::services
