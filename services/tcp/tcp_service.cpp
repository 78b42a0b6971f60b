#include "services/tcp/tcp_service.h"

#include <utility>

namespace bloomlet::services {
namespace {

TcpServerOptions WithListen(TcpServerOptions transport, const ListenOptions& listen) {
  transport.listen = listen;
  return transport;
}

}  // namespace
TcpService::TcpService(TcpServerOptions transport, const ListenOptions& listen)
    : server_(WithListen(std::move(transport), listen), *this) {}

TcpService::~TcpService() = default;

void TcpService::Start() {
  server_.Start();
}

void TcpService::Stop() {
  server_.Stop();
}

}  // namespace bloomlet::services
