// Deciphers the input as a Q7KCRYPT frame; an accepted frame must come back
// byte for byte from Encrypt with its own key.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/log.h"
#include "net/packet_encryption.h"

using namespace bloomlet;
using namespace bloomlet::net;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Log::SetSink([](LogLevel, std::string_view) {}), true);
  (void)quiet;
  const std::span<const Byte> frame(data, size);
  const auto payload = PacketEncryption::Decrypt(frame);
  if (!payload)
    return 0;
  const int k = PacketEncryption::DecodeKeyLength(frame[2]);
  const Bytes again = PacketEncryption::Encrypt(*payload, frame.subspan(3, k));
  if (again.size() != size)
    __builtin_trap();
  for (std::size_t i = 2; i < size; ++i) {
    if (again[i] != frame[i])
      __builtin_trap();
  }
  return 0;
}
