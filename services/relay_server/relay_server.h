#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/bytes.h"
#include "services/relay/relay_gate.h"
#include "services/store/store.h"
#include "services/tcp/connection_registry.h"
#include "services/tcp/tcp_service.h"

namespace bloomlet::services {

struct RelayServerOptions : ListenOptions {
  // The client pings every 10 s.
  RelayServerOptions() { idleTimeout = std::chrono::minutes(1); }
};

// Message codes of the relay server, both directions.
namespace RelayCode {
inline constexpr std::uint8_t Ping = 0;
inline constexpr std::uint8_t Relay = 3;
inline constexpr std::uint8_t Redemption = 4;
inline constexpr std::uint8_t VipExpiry = 5;
inline constexpr std::uint8_t NoVip = 6;
inline constexpr std::uint8_t Banned = 98;
inline constexpr std::uint8_t AuthenticationFailed = 99;
}  // namespace RelayCode

// Results of the redemption answer (message 4).
namespace RedemptionResult {
inline constexpr std::uint8_t Redeemed = 0;  // followed by the days
inline constexpr std::uint8_t UnknownCode = 1;
inline constexpr std::uint8_t AlreadyRedeemed = 2;
inline constexpr std::uint8_t UnknownAccount = 3;
}  // namespace RedemptionResult

// The relay server: plain frames both ways. It passes login and game
// requests through the relay gate shared with the web relay (which checks
// the membership and records the relay ticket the login or game server takes
// each request against) and back to the client as the bytes to send; it
// redeems VIP codes and pushes the VIP expiry (5), a missing membership (6),
// a ban (98) and a failed authentication (99). Each connection carries the
// relay session the gate opened for its last login request.
class RelayServer final : public TcpService {
 public:
  static constexpr std::size_t kMaxMessageSize = 1100;

  RelayServer(const RelayServerOptions& options, Store& store);
  ~RelayServer() override;

  // Any thread: tells the user's relay connection, if it has one, its new VIP
  // expiry (5), that it has no membership (6) or that it is banned (98).
  void PushVipExpiry(std::uint32_t userSN, std::uint32_t expiry);
  void PushNoVip(std::uint32_t userSN);
  void PushBan(std::uint32_t userSN, std::string_view reason);

 private:
  struct ClientState {
    std::string token;    // the gate's relay session
    std::string loginId;  // of the last login request relayed
    UnixSeconds expirySent = 0;
  };

  void OnOpen(Connection& connection) override;
  void OnMessage(Connection& connection, const Bytes& message) override;
  void OnClose(Connection& connection) override;

  void Relay(Connection& connection, ClientState& session, std::uint8_t serverType,
             const Bytes& request);
  std::optional<Account> AccountOf(const ClientState& session);
  void Redeem(Connection& connection, const std::string& userName, const std::string& code);
  void Refuse(Connection& connection, std::uint8_t code, std::string_view why);
  void PushToUser(std::uint32_t userSN, Bytes message);

  Store& store_;
  RelayGate gate_;
  ConnectionRegistry registry_;
  std::unordered_map<ConnectionId, ClientState> sessions_;
};

}  // namespace bloomlet::services
