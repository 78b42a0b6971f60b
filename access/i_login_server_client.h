#pragma once

namespace bloomlet::access {

// What the garden client needs from the login server client. Main thread.
class ILoginServerClient {
 public:
  virtual ~ILoginServerClient() = default;
  virtual void DisconnectFromServer() = 0;
};

}  // namespace bloomlet::access
