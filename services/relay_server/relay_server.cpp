#include "services/relay_server/relay_server.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/log.h"
#include "services/relay/membership.h"
#include "services/tcp/message_writer.h"
#include "services/tcp/relayed_request.h"

namespace bloomlet::services {
namespace {

constexpr std::uint8_t kLoginServerType = 0;
constexpr std::uint8_t kGameServerType = 1;
constexpr std::string_view kPasswordPrefix = "INPP.";
constexpr std::string_view kFacebookPrefix = "INFB.";

// A relay message: size word, code, fields.
class RelayMessage : public MessageWriter {
 public:
  explicit RelayMessage(std::uint8_t code) { Byte(code); }
};

// Holds a time to the range a DWord field can carry: 4294967296 becomes 4294967295, where a bare
// cast would wrap it to 0.
std::uint32_t ClampToDWord(UnixSeconds seconds) {
  return static_cast<std::uint32_t>(
      std::clamp<UnixSeconds>(seconds, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Strips one leading login prefix, so "INPP.bob" and "INFB.bob" both give "bob"; other names pass
// unchanged. One length serves both cases because the two prefixes are five characters each, so a
// prefix of another length needs its own cut. The result views the caller's text and must not
// outlive it.
std::string_view WithoutLoginPrefix(std::string_view name) {
  if (name.starts_with(kPasswordPrefix) || name.starts_with(kFacebookPrefix)) {
    return name.substr(kPasswordPrefix.size());
  }
  return name;
}

}  // namespace

// The gate works on the same store as the server, and store_ is a reference, so the store must
// outlive this object.
RelayServer::RelayServer(const RelayServerOptions& options, Store& store)
    : TcpService({.name = "Relay Server",
                  .receiveKind = net::EncryptionType::NULL_,
                  .sendKind = net::EncryptionType::NULL_,
                  .maxMessageSize = kMaxMessageSize},
                 options),
      store_(store),
      gate_(store) {}

RelayServer::~RelayServer() {
  // Stop belongs here and not only in the base class: once this body ends, sessions_ and registry_
  // are destroyed and virtual calls no longer reach this class's handlers.
  Stop();
}

void RelayServer::PushVipExpiry(std::uint32_t userSN, std::uint32_t expiry) {
  PushToUser(userSN, RelayMessage(RelayCode::VipExpiry).DWord(expiry).Finish());
}

// Unlike the other pushes, this one needs the login id from sessions_, which the connection
// handlers change without a lock. The lookup is therefore posted to the transport instead of
// running on the caller's thread.
void RelayServer::PushNoVip(std::uint32_t userSN) {
  Transport().Post([this, userSN] {
    const std::optional<ConnectionId> id = registry_.ConnectionOfUser(userSN);
    // Both a user without a connection and a connection without a session end up as end(), so one
    // test covers the two cases and *id is read only when set.
    const auto session = id ? sessions_.find(*id) : sessions_.end();
    if (session == sessions_.end()) {
      return;
    }
    Transport().SendTo(*id,
                       RelayMessage(RelayCode::NoVip).SafeString(session->second.loginId).Finish());
  });
}

void RelayServer::PushBan(std::uint32_t userSN, std::string_view reason) {
  PushToUser(userSN, RelayMessage(RelayCode::Banned).SafeString(reason).Finish());
}

void RelayServer::PushToUser(std::uint32_t userSN, Bytes message) {
  // A user with no bound connection gets nothing: the message is dropped, not queued for a later
  // login.
  if (const std::optional<ConnectionId> id = registry_.ConnectionOfUser(userSN)) {
    Transport().SendTo(*id, std::move(message));
  }
}

void RelayServer::OnOpen(Connection& connection) {
  sessions_[connection.Id()] = ClientState{};
}

void RelayServer::OnClose(Connection& connection) {
  // Both maps must forget the id, or a later push would still find the closed connection.
  sessions_.erase(connection.Id());
  registry_.Remove(connection.Id());
}

void RelayServer::OnMessage(Connection& connection, const Bytes& message) {
  net::MessageReader reader(message);
  reader.ReadWord();
  const std::uint8_t code = reader.ReadByte();
  if (!reader.ok()) {
    ClosePeer(connection, "message without a code");
    return;
  }
  ClientState& session = sessions_[connection.Id()];
  switch (code) {
    case RelayCode::Ping:
      if (!reader.atEnd()) {
        break;
      }
      return;
    case RelayCode::Relay: {
      const std::uint8_t serverType = reader.ReadByte();
      const Bytes request = reader.ReadBytes(reader.remaining());
      if (!reader.atEnd()) {
        break;
      }
      Relay(connection, session, serverType, request);
      return;
    }
    case RelayCode::Redemption: {
      const std::string userName = reader.ReadSafeString();
      const std::string redemptionCode = reader.ReadSafeString();
      if (!reader.atEnd()) {
        break;
      }
      Redeem(connection, userName, redemptionCode);
      return;
    }
    default:
      ClosePeer(connection, "unknown message " + std::to_string(code));
      return;
  }
  ClosePeer(connection, "malformed message " + std::to_string(code));
}

void RelayServer::Relay(Connection& connection, ClientState& session, std::uint8_t serverType,
                        const Bytes& request) {
  if (serverType != kLoginServerType && serverType != kGameServerType) {
    Refuse(connection, RelayCode::AuthenticationFailed,
           "unknown server type " + std::to_string(serverType));
    return;
  }
  const RelayTarget target =
      serverType == kLoginServerType ? RelayTarget::kLoginServer : RelayTarget::kGameServer;
  if (target == RelayTarget::kLoginServer) {
    net::MessageReader reader(request);
    if (ReadRelayedRequestHead(request, reader)) {
      session.loginId = reader.ReadSafeString();
    }
  }
  RelayOutcome outcome;
  try {
    outcome = gate_.Relay(target, request, target == RelayTarget::kGameServer ? session.token : "");
  } catch (const StoreError& failure) {
    // A login goes on to the login server, which tells the user the disk is
    // full (login code 98); anything else fails its authentication.
    if (!failure.DiskFull() || target != RelayTarget::kLoginServer ||
        !store_.RelayTickets().Hold(target, request, 0)) {
      Log::Error("[Relay Server] " + connection.Peer() +
                 " relay failed in the store: " + failure.what());
      Refuse(connection, RelayCode::AuthenticationFailed, "the store failed");
      return;
    }
    Log::Error("[Relay Server] " + connection.Peer() +
               " relay ticket held in memory; the disk is full: " + failure.what());
    outcome.accepted = true;
  }
  if (!outcome.accepted) {
    if (outcome.message == RelayGate::kNoVip) {
      Log::Info("[Relay Server] " + connection.Peer() + " " + session.loginId +
                " has no VIP membership");
      connection.Send(RelayMessage(RelayCode::NoVip).SafeString(session.loginId).Finish());
    } else if (outcome.message == MembershipTexts::kBanned) {
      const std::optional<Account> account = AccountOf(session);
      Log::Info("[Relay Server] " + connection.Peer() + " " + session.loginId + " is banned");
      connection.Send(RelayMessage(RelayCode::Banned)
                          .SafeString(account ? account->banReason : std::string())
                          .Finish());
    } else {
      Refuse(connection, RelayCode::AuthenticationFailed, outcome.message);
    }
    return;
  }
  session.token = outcome.session;
  if (const std::optional<Account> account = AccountOf(session)) {
    registry_.Bind(connection.Id(), account->userSN);
  }
  if (outcome.vipExpiry != 0 && outcome.vipExpiry != session.expirySent) {
    session.expirySent = outcome.vipExpiry;
    connection.Send(
        RelayMessage(RelayCode::VipExpiry).DWord(ClampToDWord(outcome.vipExpiry)).Finish());
  }
  connection.Send(RelayMessage(RelayCode::Relay).Byte(0).Byte(serverType).Raw(request).Finish());
}

std::optional<Account> RelayServer::AccountOf(const ClientState& session) {
  const std::optional<RelaySession> relay = store_.Tokens().FindRelaySession(session.token);
  if (!relay || relay->userSN == 0) {
    return std::nullopt;
  }
  return store_.Accounts().Find(relay->userSN);
}

void RelayServer::Redeem(Connection& connection, const std::string& userName,
                         const std::string& code) {
  const std::optional<Account> account = store_.Accounts().FindByName(WithoutLoginPrefix(userName));
  if (!account) {
    connection.Send(
        RelayMessage(RelayCode::Redemption).Byte(RedemptionResult::UnknownAccount).Finish());
    return;
  }
  const RedeemResult result = store_.Accounts().RedeemVipCode(account->userSN, code);
  switch (result.outcome) {
    case RedeemOutcome::kRedeemed:
      Log::Info("[Relay Server] " + connection.Peer() + " user " + std::to_string(account->userSN) +
                " redeemed " + std::to_string(result.days) + " VIP days");
      connection.Send(
          RelayMessage(RelayCode::VipExpiry).DWord(ClampToDWord(result.vipExpiry)).Finish());
      connection.Send(RelayMessage(RelayCode::Redemption)
                          .Byte(RedemptionResult::Redeemed)
                          .DWord(result.days)
                          .Finish());
      return;
    case RedeemOutcome::kUnknownCode:
      connection.Send(
          RelayMessage(RelayCode::Redemption).Byte(RedemptionResult::UnknownCode).Finish());
      return;
    case RedeemOutcome::kAlreadyRedeemed:
      connection.Send(
          RelayMessage(RelayCode::Redemption).Byte(RedemptionResult::AlreadyRedeemed).Finish());
      return;
    case RedeemOutcome::kUnknownAccount:
      connection.Send(
          RelayMessage(RelayCode::Redemption).Byte(RedemptionResult::UnknownAccount).Finish());
      return;
  }
}

// The reason goes only to the log; the client receives the bare code, and the connection stays
// open.
void RelayServer::Refuse(Connection& connection, std::uint8_t code, std::string_view why) {
  Log::Warning("[Relay Server] " + connection.Peer() + " relay refused: " + std::string(why));
  connection.Send(RelayMessage(code).Finish());
}

}  // namespace bloomlet::services
