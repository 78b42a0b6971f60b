// One connection to the game server: a verified logon of a known user, then
// the input as the stream of further requests. Every request is ticketed as
// if it had passed the relay.
#include "server_stream.h"
#include "services/game_server/game_server.h"

namespace {

using namespace bloomlet;

Bytes Request(std::uint8_t category, std::uint8_t type, std::uint32_t userSN,
              std::uint32_t ccuKey) {
  Bytes message{16, 0, 1, 0, 0, 0, category, type};
  for (const std::uint32_t value : {userSN, ccuKey}) {
    for (int shift = 0; shift < 32; shift += 8) {
      message.push_back(static_cast<Byte>(value >> shift));
    }
  }
  return message;
}

struct Server {
  Server() {
    server = std::make_unique<services::GameServer>(services::GameServerOptions{}, world.store());
    key = world.store().Tokens().IssueCcuKey(world.alice());
    server->Start();
  }
  fuzzing::FuzzWorld world;
  std::uint32_t key = 0;  // checked, never used up
  std::unique_ptr<services::GameServer> server;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Server game;
  services::Store& store = game.world.store();
  const std::uint32_t user = game.world.alice();
  Bytes rest;
  std::vector<Bytes> messages{Request(0, 22, user, game.key), Request(1, 0, user, game.key)};
  for (Bytes& message : fuzzing::CutMessages(data, size, rest)) {
    messages.push_back(std::move(message));
  }
  Bytes whole;
  for (const Bytes& message : messages) {
    store.RelayTickets().Issue(services::RelayTarget::kGameServer, message, user);
    whole.insert(whole.end(), message.begin(), message.end());
  }
  whole.insert(whole.end(), rest.begin(), rest.end());
  fuzzing::Exchange(game.server->Port(), whole);
  return 0;
}
