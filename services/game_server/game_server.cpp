/*
 * Answers the requests that take a player from proving an identity to entering a channel. A
 * message is first parsed in full and then matched against a relay ticket; only after that does it
 * reach a handler. The handlers share one session for each connection: Verify records the user,
 * Logon accepts only that user, and the remaining ones require the logon. Requests that are
 * malformed or have no ticket close the connection, while a refusal by a handler is an ordinary
 * reply with a result byte, so the client may try again on the same connection.
 */
#include "services/game_server/game_server.h"

#include <string>

#include "base/log.h"
#include "services/tcp/relayed_request.h"

namespace bloomlet::services {
namespace {

namespace Request {
constexpr std::uint8_t kPingCategory = 0, kPingType = 0;
constexpr std::uint8_t kVerifyCategory = 0, kVerifyType = 22;
constexpr std::uint8_t kLogonCategory = 1, kLogonType = 0;
constexpr std::uint8_t kChannelCategory = 9, kChannelType = 0;
constexpr std::uint8_t kUserInfoCategory = 10, kUserInfoType = 0;
constexpr std::uint8_t kCoupleLevelCategory = 31, kCoupleLevelType = 12;
}  // namespace Request

// The couple level answer goes out under its own pair, 30/13, not under the 31/12 of its request.
constexpr std::uint8_t kCoupleLevelReplyCategory = 30;
constexpr std::uint8_t kCoupleLevelReplyType = 13;

// Callers must return right after this, as the request is not to be handled any further.
void CloseMalformed(Connection& connection, std::string_view what) {
  Log::Warning("[Game Server] " + connection.Peer() + " " + std::string(what) + "; closing");
  connection.Close({});
}

}  // namespace

// The base class is initialised first, so it reads `options` before the move into options_ empties
// it.
GameServer::GameServer(GameServerOptions options, Store& store)
    : TcpService({.name = "Game Server",
                  .receiveKind = net::EncryptionType::NULL_,
                  .sendKind = net::EncryptionType::Q7KCRYPT,
                  .maxMessageSize = kMaxRequestSize},
                 options),
      options_(std::move(options)),
      store_(store) {}

// Stopped here, while sessions_ and the overridden handlers still exist; they are gone once the
// base destructor runs.
GameServer::~GameServer() {
  Stop();
}

// A fresh session has user 0 and no logon, so nothing carries over from an earlier connection.
void GameServer::OnOpen(Connection& connection) {
  sessions_[connection.Id()] = GameSession{};
}

void GameServer::OnClose(Connection& connection) {
  sessions_.erase(connection.Id());
}

void GameServer::OnMessage(Connection& connection, const Bytes& message) {
  net::MessageReader reader(message);
  const std::optional<RelayedRequestHead> head = ReadRelayedRequestHead(message, reader);
  if (!head) {
    CloseMalformed(connection, "malformed request");
    return;
  }
  using namespace Request;
  // Both bytes must match, since types repeat across categories: type 0 is a ping in category 0
  // and a logon in category 1.
  const auto is = [&head](std::uint8_t category, std::uint8_t type) {
    return head->category == category && head->type == type;
  };
  const bool known = is(kPingCategory, kPingType) || is(kVerifyCategory, kVerifyType) ||
                     is(kLogonCategory, kLogonType) || is(kChannelCategory, kChannelType) ||
                     is(kUserInfoCategory, kUserInfoType) ||
                     is(kCoupleLevelCategory, kCoupleLevelType);
  if (!known) {
    CloseMalformed(connection, "unknown request " + std::to_string(head->category) + "/" +
                                   std::to_string(head->type));
    return;
  }
  // The fields are read before the ticket check so that the length can be judged first; they stay
  // zero or empty for requests that do not carry them.
  std::uint32_t userSN = 0;
  std::uint32_t ccuKey = 0;
  std::uint8_t channel = 0;
  std::string name;
  // Verify and logon have the same body, the user number and then the key, and the order of the
  // two reads is the order on the wire.
  if (is(kVerifyCategory, kVerifyType) || is(kLogonCategory, kLogonType)) {
    userSN = reader.ReadDWord();
    ccuKey = reader.ReadDWord();
  } else if (is(kChannelCategory, kChannelType)) {
    channel = reader.ReadByte();
  } else if (is(kCoupleLevelCategory, kCoupleLevelType)) {
    name = reader.ReadSafeString();
  }
  // The fields must use up the message. A ping or a user information request reads none, so a
  // single extra byte after its head closes the connection.
  if (!reader.atEnd()) {
    CloseMalformed(connection, "request " + std::to_string(head->category) + "/" +
                                   std::to_string(head->type) + " of the wrong length");
    return;
  }
  // The ticket is matched on the whole message, head included, and is used up by it: sending the
  // same bytes again needs another ticket. This must stay ahead of the dispatch, because the
  // handlers do not check where a request came from.
  if (!store_.RelayTickets().Consume(RelayTarget::kGameServer, message)) {
    CloseMalformed(connection, "request did not pass the relay");
    return;
  }
  GameSession& session = sessions_[connection.Id()];
  if (is(kVerifyCategory, kVerifyType)) {
    Verify(connection, session, userSN, ccuKey);
  } else if (is(kLogonCategory, kLogonType)) {
    Logon(connection, session, userSN, ccuKey);
  } else if (is(kUserInfoCategory, kUserInfoType)) {
    UserInfo(connection, session);
  } else if (is(kCoupleLevelCategory, kCoupleLevelType)) {
    CoupleLevel(connection, session, name);
  } else if (is(kChannelCategory, kChannelType)) {
    EnterChannel(connection, session, channel);
  }
  // A ping only keeps the connection alive.
}

// The first failing check decides the result, so a banned user with a dead key is told 3 (key not
// live), not 4 (banned).
void GameServer::Verify(Connection& connection, GameSession& session, std::uint32_t userSN,
                        std::uint32_t ccuKey) {
  std::uint8_t result = GameResult::VerifyAccepted;
  const std::optional<Account> account = store_.Accounts().Find(userSN);
  if (!account) {
    result = GameResult::VerifyUnknownUser;
  } else if (!store_.Tokens().CheckCcuKey(userSN, ccuKey)) {
    result = GameResult::VerifyKeyNotLive;
  } else if (account->banned) {
    result = GameResult::VerifyBanned;
  }
  // A new verify starts the chain over: the user must log on again.
  session.loggedOn = false;
  if (result == GameResult::VerifyAccepted) {
    session.verifiedSN = userSN;
  } else {
    // Clearing the user as well makes a following logon fail with LogonNotVerified, even for a
    // user whom this connection had verified before.
    session.verifiedSN = 0;
    Log::Info("[Game Server] " + connection.Peer() + " verify of user " + std::to_string(userSN) +
              " refused (" + std::to_string(result) + ")");
  }
  connection.Send(
      CategorizedReply(Request::kVerifyCategory, Request::kVerifyType).Byte(result).Finish());
}

// Checks the key and the ban again instead of relying on the verify, since either may have changed
// in between.
void GameServer::Logon(Connection& connection, GameSession& session, std::uint32_t userSN,
                       std::uint32_t ccuKey) {
  std::uint8_t result = GameResult::LogonAccepted;
  std::optional<Account> account;
  // The test for 0 is needed because a session without a verify holds 0, which a request for user
  // 0 would otherwise match.
  if (session.verifiedSN == 0 || session.verifiedSN != userSN) {
    result = GameResult::LogonNotVerified;
  } else if (!store_.Tokens().CheckCcuKey(userSN, ccuKey)) {
    // The next branch assigns the outer `account`, which the accepted reply reads below. An
    // account that has disappeared since the verify is refused as banned.
    result = GameResult::LogonKeyNotLive;
  } else if (account = store_.Accounts().Find(userSN); !account || account->banned) {
    result = GameResult::LogonBanned;
  }
  CategorizedReply reply(Request::kLogonCategory, Request::kLogonType);
  reply.Byte(result);
  if (result == GameResult::LogonAccepted) {
    session.loggedOn = true;
    // Only an accepted logon carries the name; a refusal ends after the result byte.
    reply.SafeString(account->gameName);
  } else {
    Log::Info("[Game Server] " + connection.Peer() + " logon of user " + std::to_string(userSN) +
              " refused (" + std::to_string(result) + ")");
  }
  connection.Send(reply.Finish());
}

// Looks the account up anew for each request, so levels and balances are those of the moment and
// not those of the logon. The result travels in the type byte of the reply head. Not being logged
// on and having no account any more give the same refusal.
void GameServer::UserInfo(Connection& connection, const GameSession& session) {
  const std::optional<Account> account =
      session.loggedOn ? store_.Accounts().Find(session.verifiedSN) : std::nullopt;
  if (!account) {
    connection.Send(
        CategorizedReply(Request::kUserInfoCategory, GameResult::UserInfoNotLoggedOn).Finish());
    return;
  }
  const std::optional<Couple> couple = store_.Accounts().FindCoupleOf(account->userSN);
  CategorizedReply reply(Request::kUserInfoCategory, GameResult::UserInfoAccepted);
  reply.SafeString(account->gameName)
      .SafeString(account->userName)
      .Word(0)
      .Byte(static_cast<std::uint8_t>(account->gender))
      .DWord(0)
      .DWord(account->exp)
      .DWord(0)
      .Byte(account->level)
      .DWord(account->wallet.den)
      .DWord(account->wallet.cash)
      .DWord(account->wallet.eventCash)
      .DWord(account->power)
      .Byte(account->ipBonus);
  // The word exists only when the bonus byte before it is not 0; sending it regardless would shift
  // the couple fields that follow by two bytes.
  if (account->ipBonus != 0) {
    reply.Word(0);  // the bonus details, which the client does not read
  }
  // A user without a couple gets zeros here, which keeps the layout the same for both.
  reply.DWord(couple ? couple->coupleExp : 0)
      .Byte(couple ? couple->coupleLevel : 0)
      .DWord(0)
      .Word(0);
  connection.Send(reply.Finish());
}

// Reports the couple level of the player called `name`, who need not be the requester. An unknown
// name and a player without a couple both give CoupleLevelNoCouple.
void GameServer::CoupleLevel(Connection& connection, const GameSession& session,
                             const std::string& name) {
  CategorizedReply reply(kCoupleLevelReplyCategory, kCoupleLevelReplyType);
  if (!session.loggedOn) {
    connection.Send(reply.Byte(GameResult::CoupleLevelNotLoggedOn).Finish());
    return;
  }
  const std::optional<Account> account = store_.Accounts().FindByGameName(name);
  const std::optional<Couple> couple =
      account ? store_.Accounts().FindCoupleOf(account->userSN) : std::nullopt;
  if (!couple) {
    connection.Send(reply.Byte(GameResult::CoupleLevelNoCouple).Finish());
    return;
  }
  connection.Send(
      reply.Byte(GameResult::CoupleLevelAccepted).Word(0).Byte(couple->coupleLevel).Finish());
}

// Channels count from 1: with a channelCount of 10, channels 0 and 11 are refused. The outcome is
// the type byte of the reply, 10 or 11, and the byte after it is the channel or the reason.
void GameServer::EnterChannel(Connection& connection, const GameSession& session,
                              std::uint8_t channel) {
  const std::optional<Account> account =
      session.loggedOn ? store_.Accounts().Find(session.verifiedSN) : std::nullopt;
  if (!account || channel == 0 || channel > options_.channelCount) {
    // A missing logon outranks a bad channel, so a user who is not logged on and asks for channel
    // 0 gets reason 1.
    const std::uint8_t reason =
        account ? GameResult::ChannelUnknown : GameResult::ChannelNotLoggedOn;
    connection.Send(CategorizedReply(Request::kChannelCategory, GameResult::ChannelRefused)
                        .Byte(reason)
                        .Finish());
    return;
  }
  connection.Send(CategorizedReply(Request::kChannelCategory, GameResult::ChannelEntered)
                      .Byte(channel)
                      .Byte(account->homePremium)
                      .Finish());
}

}  // namespace bloomlet::services
