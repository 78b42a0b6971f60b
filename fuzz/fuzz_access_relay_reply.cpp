// Hands the input to the relay server client as one deciphered reply.
#include "access/relay_server_manager.h"
#include "access_reply_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bloomlet::fuzzing::AccessReplyScene<bloomlet::access::RelayServerManager> client;
  client.Receive(data, size);
  return 0;
}
