#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "services/web/tls_certificate.h"
#include "services/web/tls_connection_guard.h"

namespace httplib {
class Server;
}

namespace bloomlet::services {

struct HttpsServerOptions {
  std::string name;  // in log lines: "Garden Web"
  std::string bindAddress = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port
  TlsCertificate tls;
  // Workers: slow clients are cut off by the guard's deadlines, and the rest
  // are served by the others meanwhile.
  std::size_t threads = 32;
  std::size_t maxBodySize = 16 * 1024;
  TlsConnectionGuard::Limits limits;
};

// One HTTPS listener with its own worker threads. Routes are added to
// Routes() before Start(). Each connection's handshake and requests are held
// to the deadlines and the size of `limits`. A handler that throws gets a 500 reply and a log
// line; the server keeps serving.
class HttpsServer {
 public:
  explicit HttpsServer(HttpsServerOptions options);
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  httplib::Server& Routes();
  // Takes the port (Port() is known from here on). Throws std::runtime_error
  // when the address cannot be bound.
  void Bind();
  // Binds if needed and serves; returns once requests are being accepted.
  void Start();
  void Stop();
  std::uint16_t Port() const { return port_; }
  const std::string& Name() const { return options_.name; }

 private:
  struct Listener;

  const HttpsServerOptions options_;
  std::unique_ptr<Listener> listener_;
  std::uint16_t port_ = 0;
};

}  // namespace bloomlet::services
