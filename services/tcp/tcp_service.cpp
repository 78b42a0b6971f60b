/*
 * Merges the listening settings into a server's transport options and passes Start and Stop on to
 * the TcpServer it owns, which calls back into this object as its handler.
 */
#include "services/tcp/tcp_service.h"

#include <utility>

namespace bloomlet::services {
namespace {

TcpServerOptions Listening(TcpServerOptions transport, const ListenOptions& listen) {
  // The name, kinds and size limits stay as the server set them.
  transport.bindAddress = listen.bindAddress;
  transport.port = listen.port;
  transport.maxConnections = listen.maxConnections;
  transport.idleTimeout = listen.idleTimeout;
  return transport;
}

}  // namespace

TcpService::TcpService(TcpServerOptions transport, const ListenOptions& listen)
    : server_(Listening(std::move(transport), listen), *this) {}

TcpService::~TcpService() = default;

void TcpService::Start() {
  server_.Start();
}

void TcpService::Stop() {
  server_.Stop();
}

}  // namespace bloomlet::services
