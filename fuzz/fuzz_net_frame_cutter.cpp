// Feeds the input to a frame cutter of the receive kind named by its first
// byte, in pieces whose size the second byte sets.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/log.h"
#include "net/cipher_keys.h"
#include "net/frame_cutter.h"

using namespace bloomlet;
using namespace bloomlet::net;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Log::SetSink([](LogLevel, std::string_view) {}), true);
  (void)quiet;
  if (size < 2)
    return 0;
  const auto kind = static_cast<EncryptionType>(data[0] & 3);
  const std::size_t capacity = (data[0] & 4) != 0 ? 256 : FrameCutter::kReceiveBufferSize;
  const std::size_t piece = 1 + data[1];
  FrameCutter cutter(kind, CipherKeys::Default(), capacity);
  volatile std::size_t total = 0;
  const FrameCutter::MessageSink sink = [&total](std::span<const Byte> message) {
    for (const Byte b : message)
      total = total + b;
  };
  std::span<const Byte> rest(data + 2, size - 2);
  while (!rest.empty() && cutter.failure() == FrameCutter::Result::kOk) {
    const std::size_t count = rest.size() < piece ? rest.size() : piece;
    cutter.Feed(rest.first(count), sink);
    rest = rest.subspan(count);
    if (cutter.receiveSize() > cutter.capacity())
      __builtin_trap();
  }
  return 0;
}
