#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/tcp/tcp_server.h"

namespace bloomlet::services {

// Where a server listens and how long it keeps its peers. Each server's
// options start with these and set the defaults of their own.
struct ListenOptions {
  std::string bindAddress = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port
  std::size_t maxConnections = 1024;
  // A peer that sends nothing for this long is closed; zero: never.
  std::chrono::milliseconds idleTimeout{0};
};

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
