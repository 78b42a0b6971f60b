#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "services/web/tls_certificate.h"

namespace httplib {
class Server;
}

namespace bloomlet::services {

struct HttpsServerOptions {
  std::string name;  // in log lines: "Garden Web"
  std::string bindAddress = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port
  TlsCertificate tls;
  std::size_t threads = 4;
  std::size_t maxBodySize = 16 * 1024;
};

// One HTTPS listener with its own worker threads. Routes are added to
// Routes() before Start(). A handler that throws gets a 500 reply and a log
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
