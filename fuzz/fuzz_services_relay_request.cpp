// A request as the relay receives it, from the web relay or the relay
// server: the first byte picks the login or the game server, the rest is the
// plain request. Game requests carry the relay session of a logged-in user.
#include <cstdlib>

#include "server_stream.h"
#include "services/relay/relay_gate.h"

namespace {

using namespace bloomlet;

Bytes LoginRequest(const std::string& loginId, const std::string& password) {
  Bytes message{0, 0, 1, 0, 0, 0, 1, 1};
  for (const std::string* text : {&loginId, &password}) {
    message.push_back(static_cast<Byte>(text->size()));
    message.insert(message.end(), text->begin(), text->end());
  }
  message.push_back(4);
  message.insert(message.end(), {'1', '0', '2', '6'});
  message[0] = static_cast<Byte>(message.size());
  return message;
}

struct Relay {
  Relay() : gate(world.store()) {
    const services::RelayOutcome login = gate.Relay(
        services::RelayTarget::kLoginServer, LoginRequest("INPP.alice", "pw"), std::string());
    if (!login.accepted) {
      std::abort();
    }
    session = login.session;
  }
  fuzzing::FuzzWorld world;
  services::RelayGate gate;
  std::string session;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Relay relay;
  if (size == 0) {
    return 0;
  }
  const auto target =
      data[0] % 2 == 0 ? services::RelayTarget::kLoginServer : services::RelayTarget::kGameServer;
  const services::RelayOutcome outcome =
      relay.gate.Relay(target, Bytes(data + 1, data + size), relay.session);
  if (outcome.accepted && outcome.bytes != Bytes(data + 1, data + size)) {
    std::abort();  // the relay hands back the request unchanged
  }
  return 0;
}
