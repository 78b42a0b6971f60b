#include "services/login_server/login_server.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/log.h"
#include "net/packet_encryption.h"
#include "services/relay/membership.h"
#include "services/tcp/relayed_request.h"

namespace bloomlet::services {
namespace {

constexpr std::uint8_t kLoginCategory = 1;
constexpr std::uint8_t kLoginType = 1;
constexpr std::uint8_t kErrorType = 0;

}  // namespace

LoginServer::LoginServer(LoginServerOptions options, Store& store)
    : TcpService({.name = "Login Server",
                  .receiveKind = net::EncryptionType::NULL_,
                  .sendKind = net::EncryptionType::Q7KCRYPT,
                  .maxMessageSize = kMaxRequestSize},
                 options),
      options_(std::move(options)),
      store_(store) {
  // The longest success reply must fit one Q7KCRYPT frame.
  Account longest;
  longest.userName.assign(AccountStore::kMaxUserNameLength, 'x');
  if (SuccessReply(longest, 0).size() > net::PacketEncryption::DF_DEFAULT_BUFFER) {
    throw std::invalid_argument("the login reply's server lists do not fit one frame");
  }
}

LoginServer::~LoginServer() {
  Stop();
}

void LoginServer::OnMessage(Connection& connection, const Bytes& message) {
  net::MessageReader reader(message);
  const std::optional<RelayedRequestHead> head = ReadRelayedRequestHead(message, reader);
  if (!head || head->category != kLoginCategory || head->type != kLoginType) {
    Log::Warning("[Login Server] " + connection.Peer() + " sent no login request; closing");
    connection.Close({});
    return;
  }
  const std::string loginId = reader.ReadSafeString();
  const std::string password = reader.ReadSafeString();
  const std::string version = reader.ReadSafeString();
  if (!reader.atEnd()) {
    Log::Warning("[Login Server] " + connection.Peer() + " malformed login request; closing");
    connection.Close({});
    return;
  }
  if (!store_.RelayTickets().Consume(RelayTarget::kLoginServer, message)) {
    Log::Warning("[Login Server] " + connection.Peer() +
                 " login request did not pass the relay; closing");
    connection.Close({});
    return;
  }
  if (version != options_.clientVersion) {
    Log::Info("[Login Server] " + connection.Peer() + " client version \"" + version +
              "\" refused");
    connection.Send(
        CategorizedReply(kLoginCategory, kErrorType).Byte(kLoginVersionRefused).Finish());
    return;
  }
  const std::optional<LoginId> parsed = LoginId::Parse(loginId);
  if (!parsed) {
    Refuse(connection, LoginCode::InvalidUserName, "malformed login id");
    return;
  }
  const bool facebook = parsed->kind == LoginId::Kind::kFacebook;
  const std::optional<Account> account =
      facebook ? FacebookAccount(parsed->userName, password)
               : store_.Accounts().CheckPassword(parsed->userName, password);
  if (!account) {
    Refuse(connection, LoginCode::WrongPassword,
           facebook ? "Facebook token refused" : "wrong user name or password");
    return;
  }
  if (account->banned) {
    Refuse(connection, LoginCode::Banned,
           "account " + std::to_string(account->userSN) + " is banned");
    return;
  }
  const std::uint32_t ccuKey = store_.Tokens().IssueCcuKey(account->userSN);
  Log::Info("[Login Server] " + connection.Peer() + " user " + std::to_string(account->userSN) +
            " logged in");
  connection.Send(SuccessReply(*account, ccuKey));
}

std::optional<Account> LoginServer::FacebookAccount(std::string_view userName,
                                                    std::string_view token) {
  std::optional<Account> account = store_.Accounts().FindByName(userName);
  if (!account || !store_.Tokens().ConsumeFacebookToken(account->userSN, token)) {
    return std::nullopt;
  }
  return account;
}

void LoginServer::Refuse(Connection& connection, std::uint8_t code, std::string_view why) {
  Log::Info("[Login Server] " + connection.Peer() + " login refused (" + std::to_string(code) +
            "): " + std::string(why));
  connection.Send(CategorizedReply(kLoginCategory, kLoginType).Byte(code).Finish());
  connection.Close({});
}

Bytes LoginServer::SuccessReply(const Account& account, std::uint32_t ccuKey) const {
  CategorizedReply reply(kLoginCategory, kLoginType);
  reply.Byte(LoginCode::Success).DWord(ccuKey).SafeString(account.userName);
  const std::size_t servers = std::min<std::size_t>(options_.gameServers.size(), 255);
  reply.Byte(static_cast<std::uint8_t>(servers));
  for (std::size_t i = 0; i < servers; ++i) {
    const GameServerEntry& server = options_.gameServers[i];
    reply.Byte(server.byServerID).SafeString(server.szServerName).Byte(server.byServerGrade);
  }
  reply.Byte(options_.mainGameServerId)
      .SafeString(options_.mainGameServerAddress)
      .SafeString(options_.communityAddress)
      .SafeString(options_.diaryAddress)
      .Word(options_.diaryPort)
      .DWord(account.userSN);
  const std::size_t gardens = std::min<std::size_t>(options_.gardenAddresses.size(), 255);
  reply.Byte(static_cast<std::uint8_t>(gardens));
  for (std::size_t i = 0; i < gardens; ++i) {
    reply.SafeString(options_.gardenAddresses[i]);
  }
  reply.Word(options_.gardenPort);
  return reply.Finish();
}

}  // namespace bloomlet::services
