#pragma once

#include <cstdint>

#include "services/tcp/listen_options.h"
#include "services/tcp/tcp_server.h"

namespace bloomlet::services {

// A server that handles the connections of its own TcpServer. The derived
// server calls Stop() in its destructor, so that the loop thread is joined
// before the state it calls into is destroyed.
class TcpService : private ConnectionHandler {
 public:
  TcpService(const TcpService&) = delete;
  TcpService& operator=(const TcpService&) = delete;

  // Throws std::runtime_error when the port cannot be bound.
  virtual void Start();
  virtual void Stop();
  std::uint16_t Port() const { return server_.Port(); }

 protected:
  // `transport` names the server and its frames; `listen` fills in where it
  // listens and its connection limits.
  TcpService(TcpServerOptions transport, const ListenOptions& listen);
  ~TcpService() override;

  TcpServer& Transport() { return server_; }
  const TcpServer& Transport() const { return server_; }

 private:
  TcpServer server_;
};

}  // namespace bloomlet::services
