#pragma once

#include <cstdint>
#include <string>

#include "access/client_component.h"
#include "access/server_type.h"
#include "access/worker_threads.h"
#include "base/bytes.h"
#include "net/server_client.h"

namespace bloomlet::net {
class MessageReader;
}  // namespace bloomlet::net

namespace bloomlet::access {

class DZServerInfo;
class GameServerManager;
class LoginServerManager;

// The relay server over TCP: the same relay as the web service, a VIP
// redemption message, and pushes about VIP, bans and membership. Plain frames
// both ways; a ping every 10 s while a session exists.
class RelayServerManager : public ClientComponent<RelayServerManager> {
 public:
  using ServerType = access::ServerType;

  RelayServerManager();

  // Runs ConnectToRelayServer on a new worker thread.
  void ConnectToRelayServerThread();
  // Blocks the calling thread until connected or failed.
  void ConnectToRelayServer();
  void DisconnectFromRelayServer();
  bool isConnected() const { return server_.isConnected(); }

  // Each is skipped when there is no session; any thread.
  void SendRSPing();
  void SendRelayPacket(const Bytes& packet, ServerType serverType);
  void SendRedemptionCode(const std::string& szUsername, const std::string& szRedemptionCode);

  void Start() override;

  // The session's receive handler: one deciphered reply, on the receive
  // thread (or the caller's).
  void OnPacketReceived(const net::ReceiveArgs& args);

 protected:
  void OnDestroyed() override;

 private:
  void OnConnectSuccess();
  void OnConnectFail();
  // A message too short for its fields is logged and never read as a success.
  void ReceiveRelayedRequest(net::MessageReader& reader);
  void ReceiveRedemptionResult(net::MessageReader& reader);
  void ReceiveNoVip(net::MessageReader& reader);
  static bool IsShort(const net::MessageReader& reader, std::uint8_t code);
  // Queued: the login screen back to its buttons and this session closed.
  void PostEndLogin();

  // Resolved on the main thread when the scene starts.
  DZServerInfo* info_ = nullptr;
  LoginServerManager* login_ = nullptr;
  GameServerManager* game_ = nullptr;

  WorkerThreads workers_;
  // Last: goes first, so no handler runs into a half-destroyed component.
  net::ServerClient server_;
};

}  // namespace bloomlet::access
