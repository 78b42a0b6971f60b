// Deciphers the input as a received MERSENNE frame, after moving the code ring
// by the number of steps its first byte names.
#include <cstddef>
#include <cstdint>

#include "net/cipher_keys.h"
#include "net/crypto_context.h"

using namespace bloomlet;
using namespace bloomlet::net;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1)
    return 0;
  CryptoContext context(CipherKeys::Default());
  for (int i = 0; i < data[0]; ++i)
    context.rotateCode();
  const Bytes frame(data + 1, data + size);
  try {
    context.getPacketLength(frame);
    const Bytes payload = context.decrypt(frame);
    if (payload.size() + CryptoContext::kReceivedHeaderSize != frame.size())
      __builtin_trap();
  } catch (const CryptoError&) {
  }
  return 0;
}
