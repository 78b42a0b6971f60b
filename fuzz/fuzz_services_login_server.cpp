// One connection to the login server: the input is the stream of requests.
// Each request is ticketed as if it had passed the relay, so that the login
// rules see it.
#include <limits>

#include "server_stream.h"
#include "services/login_server/login_server.h"

namespace {

using namespace bloomlet;

struct Server {
  Server() {
    services::LoginServerOptions options;
    options.clientVersion = "1026";
    options.hashThreads = 1;
    options.loginFailures.freeFailures = std::numeric_limits<int>::max();
    server = std::make_unique<services::LoginServer>(options, world.store());
    server->Start();
  }
  fuzzing::FuzzWorld world;
  std::unique_ptr<services::LoginServer> server;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Server login;
  Bytes stream;
  const std::vector<Bytes> messages = fuzzing::CutMessages(data, size, stream);
  Bytes whole;
  for (const Bytes& message : messages) {
    login.world.store().RelayTickets().Issue(services::RelayTarget::kLoginServer, message,
                                             login.world.alice());
    whole.insert(whole.end(), message.begin(), message.end());
  }
  whole.insert(whole.end(), stream.begin(), stream.end());
  fuzzing::Exchange(login.server->Port(), whole);
  return 0;
}
