// One connection to the garden server: the login of a known user, then the
// input as the stream of further plain garden messages, each enciphered as
// the client sends it. Bytes that frame no message follow unenciphered.
#include "net/cipher_keys.h"
#include "server_stream.h"
#include "services/garden_server/garden_server.h"
#include "services/tcp/wire_codec.h"

namespace {

using namespace bloomlet;

Bytes Login(std::uint32_t userSN, std::uint32_t ccuKey) {
  Bytes message{13, 0, 200, 0};
  for (const std::uint32_t value : {userSN, ccuKey}) {
    for (int shift = 0; shift < 32; shift += 8) {
      message.push_back(static_cast<Byte>(value >> shift));
    }
  }
  message.push_back(0);
  return message;
}

struct Server {
  Server()
      : codec(net::EncryptionType::GARDENCRYPT, net::EncryptionType::GARDENCRYPT, 0xFFFF,
              net::CipherKeys::Default()) {
    server =
        std::make_unique<services::GardenServer>(services::GardenServerOptions{}, world.store());
    key = world.store().Tokens().IssueCcuKey(world.alice());
    server->Start();
  }
  fuzzing::FuzzWorld world;
  std::uint32_t key = 0;  // checked, never used up
  services::WireCodec codec;
  std::unique_ptr<services::GardenServer> server;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Server garden;
  const std::uint32_t user = garden.world.alice();
  Bytes rest;
  std::vector<Bytes> messages{Login(user, garden.key)};
  for (Bytes& message : fuzzing::CutMessages(data, size, rest)) {
    messages.push_back(std::move(message));
  }
  Bytes whole;
  for (const Bytes& message : messages) {
    const Bytes framed = garden.codec.Encode(message);
    whole.insert(whole.end(), framed.begin(), framed.end());
  }
  whole.insert(whole.end(), rest.begin(), rest.end());
  fuzzing::Exchange(garden.server->Port(), whole);
  return 0;
}
