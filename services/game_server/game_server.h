#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/bytes.h"
#include "services/store/store.h"
#include "services/tcp/tcp_service.h"

namespace bloomlet::services {

struct GameServerOptions : ListenOptions {
  // The client pings every 10 s while it is connected.
  GameServerOptions() { idleTimeout = std::chrono::minutes(2); }

  // Channels 1 to channelCount may be entered.
  std::uint8_t channelCount = 10;
};

// Result bytes of the game server's replies.
namespace GameResult {
// Verify (category 0, type 22).
inline constexpr std::uint8_t VerifyAccepted = 1;
inline constexpr std::uint8_t VerifyUnknownUser = 2;
inline constexpr std::uint8_t VerifyKeyNotLive = 3;
inline constexpr std::uint8_t VerifyBanned = 4;
// Logon (category 1, type 0).
inline constexpr std::uint8_t LogonAccepted = 0;
inline constexpr std::uint8_t LogonNotVerified = 1;
inline constexpr std::uint8_t LogonKeyNotLive = 3;
inline constexpr std::uint8_t LogonBanned = 4;
// User information (category 10): the check byte.
inline constexpr std::uint8_t UserInfoAccepted = 0;
inline constexpr std::uint8_t UserInfoNotLoggedOn = 1;
// Couple level (category 30, type 13).
inline constexpr std::uint8_t CoupleLevelAccepted = 0;
inline constexpr std::uint8_t CoupleLevelNotLoggedOn = 1;
inline constexpr std::uint8_t CoupleLevelNoCouple = 2;
// Channel (category 9): type 10 enters; type 11 refuses with a reason.
inline constexpr std::uint8_t ChannelEntered = 10;
inline constexpr std::uint8_t ChannelRefused = 11;
inline constexpr std::uint8_t ChannelNotLoggedOn = 1;
inline constexpr std::uint8_t ChannelUnknown = 2;
}  // namespace GameResult

// The game server: the verify, logon, user information, couple level and
// channel chain, each request as the relay passed it (NULL frames; each must
// match an unused relay ticket in the store), answered in Q7KCRYPT frames.
class GameServer final : public TcpService {
 public:
  static constexpr std::size_t kMaxRequestSize = 1024;

  GameServer(GameServerOptions options, Store& store);
  ~GameServer() override;

 private:
  struct GameSession {
    std::uint32_t verifiedSN = 0;  // set by an accepted verify
    bool loggedOn = false;
  };

  void OnOpen(Connection& connection) override;
  void OnMessage(Connection& connection, const Bytes& message) override;
  void OnClose(Connection& connection) override;

  void Verify(Connection& connection, GameSession& session, std::uint32_t userSN,
              std::uint32_t ccuKey);
  void Logon(Connection& connection, GameSession& session, std::uint32_t userSN,
             std::uint32_t ccuKey);
  void UserInfo(Connection& connection, const GameSession& session);
  void CoupleLevel(Connection& connection, const GameSession& session, const std::string& name);
  void EnterChannel(Connection& connection, const GameSession& session, std::uint8_t channel);

  const GameServerOptions options_;
  Store& store_;
  std::unordered_map<ConnectionId, GameSession> sessions_;
};

}  // namespace bloomlet::services
