#pragma once

namespace bloomlet::access {

// What the login chains need from the garden server client. The scene
// registers the implementation with scene.SetInstance<IGardenConnector>(…)
// and clears it before the implementation goes away.
class IGardenConnector {
 public:
  virtual ~IGardenConnector() = default;
  // May be called on a receive thread (the game server's channel reply) or
  // on the main thread (the web login); it blocks until connected or failed.
  virtual void ConnectToGardenServer() = 0;
  // Main thread.
  virtual void DisconnectFromGardenServer() = 0;
};

}  // namespace bloomlet::access
