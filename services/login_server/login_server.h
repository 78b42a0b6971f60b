#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "services/login_server/sign_in_guard.h"
#include "services/store/store.h"
#include "services/tcp/tcp_service.h"

namespace bloomlet::services {

// One game server of the login reply's list.
struct GameServerEntry {
  std::uint8_t byServerID = 1;
  std::string szServerName = "Bloomlet";
  std::uint8_t byServerGrade = 0;
};

struct LoginServerOptions : ListenOptions {
  LoginServerOptions() { idleTimeout = std::chrono::minutes(10); }

  // The one client version string taken (the directory's GM_LS_SERVER_VERSION).
  std::string clientVersion;
  // Threads that check passwords, off the loop thread.
  std::size_t hashThreads = 2;
  // How repeated failed logins of one address or one account are slowed down.
  FailureThrottle::Rules loginFailures;

  // What a successful login hands over.
  std::vector<GameServerEntry> gameServers{GameServerEntry{}};
  std::uint8_t mainGameServerId = 1;
  std::string mainGameServerAddress = "127.0.0.1";
  std::string communityAddress = "127.0.0.1";
  std::string diaryAddress = "127.0.0.1";
  std::uint16_t diaryPort = 0;
  std::vector<std::string> gardenAddresses{"127.0.0.1"};
  std::uint16_t gardenPort = 0;
};

// Result codes of the login request (category 1, type 1).
namespace LoginCode {
inline constexpr std::uint8_t Success = 0;
inline constexpr std::uint8_t WrongPassword = 3;  // unknown name, wrong password or token
inline constexpr std::uint8_t Banned = 6;
inline constexpr std::uint8_t InvalidUserName = 14;
// The store failed: its disk is full, or otherwise.
inline constexpr std::uint8_t DiskFull = 98;
inline constexpr std::uint8_t ServerFailure = 99;
}  // namespace LoginCode
// Error code of the category 1, type 0 reply: the client version is refused.
inline constexpr std::uint8_t kLoginVersionRefused = 5;

// The login server: takes the login request as the relay passed it (NULL
// frames; each request must match an unused relay ticket in the store) and
// answers in Q7KCRYPT frames with the login result. A success issues the CCU
// key the game and garden servers verify, and hands over the server lists.
class LoginServer final : public TcpService {
 public:
  static constexpr std::size_t kMaxRequestSize = 1024;

  // Throws std::invalid_argument when the server lists of `options` are too
  // long for one reply.
  LoginServer(LoginServerOptions options, Store& store);
  ~LoginServer() override;

  void Stop() override;
  // The password checks and their slow-down, shared with the web sign-in
  // forms.
  SignInGuard& Guard() { return guard_; }

 private:
  // A login waiting for its check.
  struct Pending {
    bool facebook = false;
    std::string address;
    std::string userName;
    std::string password;  // or the Facebook token
  };

  void OnMessage(Connection& connection, const Bytes& message) override;
  // Loop thread: checks the login once its address and account may try.
  void Attempt(ConnectionId id, Pending pending);
  // Loop thread: answers a checked login.
  void Finish(Connection& connection, bool facebook, const SignInGuard::Result& check);
  // The account when `token` is a live Facebook token of `userName`; used up.
  SignInGuard::Result FacebookAccount(std::string_view userName, std::string_view token);
  void StoreFailed(Connection& connection, const std::string& why, bool diskFull);
  void Refuse(Connection& connection, std::uint8_t code, std::string_view why);
  Bytes SuccessReply(const Account& account, std::uint32_t ccuKey) const;

  const LoginServerOptions options_;
  Store& store_;
  SignInGuard guard_;
};

}  // namespace bloomlet::services
