#include "services/relay/relay_gate.h"

#include <optional>

#include "base/log.h"
#include "net/packet.h"
#include "services/relay/membership.h"

namespace bloomlet::services {
namespace {

// The request header both servers share: size word, packet counter,
// category, type.
struct RequestHeader {
  std::uint8_t category = 0;
  std::uint8_t type = 0;
};

constexpr std::size_t kHeaderSize = 2 + 4 + 1 + 1;

std::optional<RequestHeader> ReadHeader(net::Packet& packet, const Bytes& request) {
  if (request.size() < kHeaderSize || request.size() > RelayGate::kMaxRequestSize) {
    return std::nullopt;
  }
  packet.ReadPacket(request, true);
  if (packet.ReadWord() != request.size()) {
    return std::nullopt;
  }
  packet.ReadDWord();
  RequestHeader header;
  header.category = packet.ReadByte();
  header.type = packet.ReadByte();
  return header;
}

// Reads past the loaded bytes return zeros; a request is well formed when its
// fields end exactly at its size.
bool EndsAt(const net::Packet& packet, const Bytes& request) {
  return packet.Index == static_cast<std::int32_t>(request.size());
}

RelayOutcome Refuse(std::string message) {
  RelayOutcome outcome;
  outcome.message = std::move(message);
  return outcome;
}

}  // namespace

RelayOutcome RelayGate::Relay(RelayTarget target, const Bytes& request, std::string_view session) {
  return target == RelayTarget::kLoginServer ? RelayLogin(request) : RelayGame(request, session);
}

RelayOutcome RelayGate::RelayLogin(const Bytes& request) {
  net::Packet packet;
  const auto header = ReadHeader(packet, request);
  if (!header) {
    return Refuse(kMalformed);
  }
  if (header->category != 1 || header->type != 1) {
    return Refuse(kUnsupported);
  }
  const std::string loginText = packet.ReadSafeString();
  packet.ReadSafeStringGetBytes();  // password or Facebook token: the login server checks it
  packet.ReadSafeString();          // client version: the login server checks it
  if (!EndsAt(packet, request)) {
    return Refuse(kMalformed);
  }
  const auto loginId = LoginId::Parse(loginText);
  // The login server answers an unusable or unknown name itself; such a login
  // opens no relay session, so anyone's requests cannot grow the sessions.
  if (!loginId) {
    return Accept(RelayTarget::kLoginServer, request, nullptr, {});
  }
  const auto account = store_.Accounts().FindByName(loginId->userName);
  if (!account) {
    return Accept(RelayTarget::kLoginServer, request, nullptr, {});
  }
  // Bans are the login server's answer (its own code); membership is ours.
  if (!account->banned && CheckMembership(*account, store_.Now()) == MembershipStatus::kNoVip) {
    return Refuse(kNoVip);
  }
  return Accept(RelayTarget::kLoginServer, request, &*account,
                store_.Tokens().OpenRelaySession(account->userSN));
}

RelayOutcome RelayGate::RelayGame(const Bytes& request, std::string_view session) {
  net::Packet packet;
  const auto header = ReadHeader(packet, request);
  if (!header) {
    return Refuse(kMalformed);
  }
  std::optional<std::uint32_t> namedUser;
  const auto kind = std::make_pair(header->category, header->type);
  if (kind == std::make_pair<std::uint8_t, std::uint8_t>(0, 22) ||
      kind == std::make_pair<std::uint8_t, std::uint8_t>(1, 0)) {
    namedUser = packet.ReadDWord();
    packet.ReadDWord();
  } else if (kind == std::make_pair<std::uint8_t, std::uint8_t>(9, 0)) {
    packet.ReadByte();
  } else if (kind == std::make_pair<std::uint8_t, std::uint8_t>(31, 12)) {
    packet.ReadSafeString();
  } else if (kind != std::make_pair<std::uint8_t, std::uint8_t>(10, 0) &&
             kind != std::make_pair<std::uint8_t, std::uint8_t>(0, 0)) {
    return Refuse(kUnsupported);
  }
  if (!EndsAt(packet, request)) {
    return Refuse(kMalformed);
  }
  const auto relaySession = store_.Tokens().FindRelaySession(session);
  if (!relaySession || relaySession->userSN == 0) {
    return Refuse(kSessionExpired);
  }
  if (namedUser && *namedUser != relaySession->userSN) {
    Log::Warning("[Relay] a game request named another user than its relay session");
    return Refuse(kMalformed);
  }
  const auto account = store_.Accounts().Find(relaySession->userSN);
  if (!account) {
    return Refuse(kSessionExpired);
  }
  switch (CheckMembership(*account, store_.Now())) {
    case MembershipStatus::kBanned:
      return Refuse(MembershipTexts::kBanned);
    case MembershipStatus::kNoVip:
      return Refuse(kNoVip);
    case MembershipStatus::kActive:
      break;
  }
  return Accept(RelayTarget::kGameServer, request, &*account, std::string(session));
}

RelayOutcome RelayGate::Accept(RelayTarget target, const Bytes& request, const Account* account,
                               std::string session) {
  store_.RelayTickets().Issue(target, request, account != nullptr ? account->userSN : 0);
  RelayOutcome outcome;
  outcome.accepted = true;
  outcome.bytes = request;
  outcome.session = std::move(session);
  outcome.vipExpiry = account != nullptr ? account->vipExpiry : 0;
  return outcome;
}

}  // namespace bloomlet::services
