#pragma once

namespace bloomlet::access {

// What the login chains and logout need from the garden server client, which
// provides it in its scene.
class IGardenConnector {
 public:
  virtual ~IGardenConnector() = default;
  // May be called on a receive thread (the game server's channel reply) or
  // on the main thread (the web login).
  virtual void ConnectToGardenServer() = 0;
  // Any thread.
  virtual void DisconnectFromGardenServer() = 0;
};

}  // namespace bloomlet::access
