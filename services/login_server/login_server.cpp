/*
 * Takes a login from its message to its reply. The request is read in full, its relay ticket used
 * up, and its version and login id checked; it then waits out any slow-down, has its password or
 * token checked and is answered with a key and the server lists, or refused. Connections belong to
 * the loop thread, while passwords are hashed on the guard's threads, so work that waits carries a
 * connection's id and looks the connection up again when it resumes.
 */
#include "services/login_server/login_server.h"

#include <algorithm>
#include <cctype>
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
      store_(store),
      guard_(store, options_.hashThreads, options_.loginFailures) {
  // The longest success reply must fit one Q7KCRYPT frame.
  Account longest;
  // The options are fixed from here on, so the user name is the one part of the reply whose length
  // still varies; measuring with the longest name covers each later login.
  longest.userName.assign(AccountStore::kMaxUserNameLength, 'x');
  if (SuccessReply(longest, 0).size() > net::PacketEncryption::DF_DEFAULT_BUFFER) {
    throw std::invalid_argument("the login reply's server lists do not fit one frame");
  }
}

LoginServer::~LoginServer() {
  // Stopped here, while the guard and the options still exist, because running checks call back
  // into this object.
  Stop();
}

void LoginServer::OnMessage(Connection& connection, const Bytes& message) {
  net::MessageReader reader(message);
  const std::optional<RelayedRequestHead> head = ReadRelayedRequestHead(message, reader);
  if (!head || head->category != kLoginCategory || head->type != kLoginType) {
    ClosePeer(connection, "sent no login request");
    return;
  }
  const std::string loginId = reader.ReadSafeString();
  const std::string password = reader.ReadSafeString();
  const std::string version = reader.ReadSafeString();
  // Bytes left after the three strings make the request malformed, and it is closed before it can
  // use up a ticket.
  if (!reader.atEnd()) {
    ClosePeer(connection, "malformed login request");
    return;
  }
  std::optional<std::uint32_t> ticket;
  try {
    // The ticket is matched against the whole message and consumed before the version and the
    // login id are looked at, so a request refused for either has spent its ticket all the same.
    ticket = store_.RelayTickets().Consume(RelayTarget::kLoginServer, message);
  } catch (const StoreError& failure) {
    StoreFailed(connection, failure.what(), failure.DiskFull());
    return;
  }
  if (!ticket) {
    ClosePeer(connection, "login request did not pass the relay");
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
  Attempt(connection.Id(), Pending{parsed->kind == LoginId::Kind::kFacebook,
                                   connection.PeerAddress(), parsed->userName, password});
}

void LoginServer::Attempt(ConnectionId id, Pending pending) {
  Connection* connection = Transport().Find(id);
  if (connection == nullptr || connection->IsClosing()) {
    return;
  }
  // A slowed-down try waits its turn, then is checked like any other.
  const auto wait = guard_.WaitFor(pending.address, pending.userName);
  if (wait > SignInGuard::Clock::duration::zero()) {
    // The timer holds the id and not the connection, which may be gone by then. Attempt also asks
    // for the wait again, since other failures of the same address or account may have lengthened
    // it meanwhile.
    Transport().Loop().RunAfter(wait, [this, id, pending = std::move(pending)]() mutable {
      Attempt(id, std::move(pending));
    });
    return;
  }
  if (pending.facebook) {
    const SignInGuard::Result check = FacebookAccount(pending.userName, pending.password);
    // A store failure says nothing about the token, so it is not counted for or against the
    // address and the account.
    if (check.failure.empty()) {
      guard_.Record(pending.address, pending.userName, check.account.has_value());
    }
    Finish(*connection, true, check);
    return;
  }
  // The slow hash runs off the loop thread; the answer comes back to it.
  guard_.Check(pending.address, pending.userName, pending.password,
               [this, id](const SignInGuard::Result& check) {
                 // The guard calls back on a hashing thread, so the result is copied into a task
                 // for the loop thread, where the connection may be looked up and used.
                 Transport().Post([this, id, check] {
                   if (Connection* checked = Transport().Find(id);
                       checked != nullptr && !checked->IsClosing()) {
                     Finish(*checked, false, check);
                   }
                 });
               });
}

void LoginServer::Finish(Connection& connection, bool facebook, const SignInGuard::Result& check) {
  // The failure is tested before the account: a failed store leaves the account empty too, and
  // would otherwise be answered as a wrong password.
  if (!check.failure.empty()) {
    StoreFailed(connection, check.failure, check.diskFull);
    return;
  }
  if (!check.account) {
    Refuse(connection, LoginCode::WrongPassword,
           facebook ? "Facebook token refused" : "wrong user name or password");
    return;
  }
  const Account& account = *check.account;
  // The ban is looked at after the password or token proved right, so a wrong guess at a banned
  // account gets the same answer as at any other.
  if (account.banned) {
    Refuse(connection, LoginCode::Banned,
           "account " + std::to_string(account.userSN) + " is banned");
    return;
  }
  try {
    // The key is issued before the reply is built; if the store fails here, the user gets a
    // refusal and no success has been sent.
    const std::uint32_t ccuKey = store_.Tokens().IssueCcuKey(account.userSN);
    Log::Info("[Login Server] " + connection.Peer() + " user " + std::to_string(account.userSN) +
              " logged in");
    connection.Send(SuccessReply(account, ccuKey));
  } catch (const StoreError& failure) {
    StoreFailed(connection, failure.what(), failure.DiskFull());
  }
}

// The store's own error text goes to the log; the client learns no more than code 98 for a full
// disk or 99 for anything else.
void LoginServer::StoreFailed(Connection& connection, const std::string& why, bool diskFull) {
  Log::Error("[Login Server] " + connection.Peer() + " login failed in the store" +
             (diskFull ? " (the disk is full)" : "") + ": " + why);
  Refuse(connection, diskFull ? LoginCode::DiskFull : LoginCode::ServerFailure,
         diskFull ? "the disk is full" : "the store failed");
}

SignInGuard::Result LoginServer::FacebookAccount(std::string_view userName,
                                                 std::string_view token) {
  SignInGuard::Result check;
  try {
    std::optional<Account> account = store_.Accounts().FindByName(userName);
    // The token is tried only when the name is known. An unknown name and a refused token both
    // leave the account empty, which Finish answers alike.
    if (account && store_.Tokens().ConsumeFacebookToken(account->userSN, token)) {
      check.account = std::move(account);
    }
  } catch (const StoreError& failure) {
    check.failure = failure.what();
    check.diskFull = failure.DiskFull();
  }
  return check;
}

void LoginServer::Stop() {
  // The service stops first, as the logins that queue checks on the guard come in through it.
  TcpService::Stop();
  guard_.Stop();
}

void LoginServer::Refuse(Connection& connection, std::uint8_t code, std::string_view why) {
  Log::Info("[Login Server] " + connection.Peer() + " login refused (" + std::to_string(code) +
            "): " + std::string(why));
  connection.Send(CategorizedReply(kLoginCategory, kLoginType).Byte(code).Finish());
  connection.Close({});
}

// The constructor measures the reply by calling this same method, so a field added here is counted
// there too.
Bytes LoginServer::SuccessReply(const Account& account, std::uint32_t ccuKey) const {
  CategorizedReply reply(kLoginCategory, kLoginType);
  reply.Byte(LoginCode::Success).DWord(ccuKey).SafeString(account.userName);
  // The count travels in one byte, so a longer list is cut at 255. The loop uses the same cut
  // number; the reader would lose its place if count and entries differed.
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
