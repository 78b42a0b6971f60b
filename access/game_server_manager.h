#pragma once

#include <cstdint>
#include <string>

#include "access/client_component.h"
#include "base/bytes.h"
#include "net/server_client.h"

namespace bloomlet::net {
class MessageReader;
}  // namespace bloomlet::net

namespace bloomlet::access {

class DZServerInfo;
class IGardenConnector;
class LoginServerManager;
class RelayWebManager;

// The main game server client: verifies the session key from the login reply,
// logs on, reads the user information and couple level into the profile,
// enters channel 1 for the premium-home flag, then starts the garden
// connection and leaves the game server 3 s later. Every request travels
// through the web relay, whose answer comes back through SendPacket.
class GameServerManager : public ClientComponent<GameServerManager> {
 public:
  GameServerManager();

  // Blocks the calling thread (the login reply's receive thread) until the
  // connection is made or has failed.
  void ConnectToGameServer();
  void DisconnectFromGameServer();
  // Sends over the session if there is one; any thread.
  void SendPacket(const Bytes& packet);
  bool isConnected() const { return server_.isConnected(); }

  // Each is skipped when there is no session.
  void SendVerifyCCU();
  void SendLogon();
  void SendRequestEnterChannel(std::uint8_t byChannelNumber);
  void SendRequestUserInfo();
  void SendRequestCoupleLevel(const std::string& szIGN);
  void SendPing();

  void Start() override;

  // The session's receive handler: one deciphered reply, on the receive
  // thread (or the caller's).
  void OnPacketReceived(const net::ReceiveArgs& args);

 protected:
  void OnDestroyed() override;

 private:
  void OnConnectSuccess();
  void OnConnectFail(const net::SessionMessageArgs& args);
  void OnDisconnected();

  // A reply too short for its fields fails its step, never passes it.
  void Packet00_VerifyCCU(net::MessageReader& reader);
  void Packet01_Login(net::MessageReader& reader);
  void Packet09_EnterLeaveChannel(net::MessageReader& reader);
  void Packet10_RequestUserInfo(net::MessageReader& reader);
  void Packet30_RequestCoupleLevel(net::MessageReader& reader);
  // Logs and returns true when `reader` ran past the end.
  static bool IsShort(const net::MessageReader& reader, const char* reply);
  // Shows `message` and ends the game and login sessions.
  void FailStep(const std::string& message);

  // Writes the header, lets `fields` write the body, and relays it.
  template <typename Fields>
  void SendRequest(std::uint8_t category, std::uint8_t type, Fields fields);
  // A request whose fields are the user's serial number and CCU.
  void SendUserRequest(std::uint8_t category, std::uint8_t type);
  // The queued disconnect of the login screen.
  void PostLoginDisconnect();

  // Resolved on the main thread when the scene starts.
  DZServerInfo* info_ = nullptr;
  RelayWebManager* relay_ = nullptr;

  // Last: goes first, so no handler runs into a half-destroyed component.
  net::ServerClient server_;
};

}  // namespace bloomlet::access
