// One connection to the relay server: the input is the client's stream.
#include "server_stream.h"
#include "services/relay_server/relay_server.h"

namespace {

using namespace bloomlet;

struct Server {
  Server() {
    server = std::make_unique<services::RelayServer>(services::RelayServerOptions{}, world.store());
    server->Start();
  }
  fuzzing::FuzzWorld world;
  std::unique_ptr<services::RelayServer> server;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Server relay;
  fuzzing::Exchange(relay.server->Port(), Bytes(data, data + size));
  return 0;
}
