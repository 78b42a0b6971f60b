// Feeds the input to a frame cutter of the receive kind named by its first
// byte, in pieces whose size the second byte sets. Q7KCRYPT messages must be
// what PacketEncryption::Decrypt gives for each whole frame.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/log.h"
#include "net/cipher_keys.h"
#include "net/frame_cutter.h"
#include "net/packet_encryption.h"

using namespace bloomlet;
using namespace bloomlet::net;

namespace {

// The messages of whole Q7KCRYPT frames, one frame at a time, up to the first
// frame the cutter cannot take.
std::vector<Bytes> Q7kMessages(const Byte* data, std::size_t size, std::size_t capacity) {
  std::vector<Bytes> messages;
  std::size_t at = 0;
  while (size - at >= 2) {
    const std::size_t length = static_cast<std::size_t>(data[at] | (data[at + 1] << 8));
    if (length < 2 || length > capacity || size - at < length)
      break;
    if (auto message = PacketEncryption::Decrypt(std::span<const Byte>(data + at, length)))
      messages.push_back(std::move(*message));
    at += length;
  }
  return messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (Log::SetSink([](LogLevel, std::string_view) {}), true);
  (void)quiet;
  if (size < 2)
    return 0;
  const auto kind = static_cast<EncryptionType>(data[0] & 3);
  const std::size_t capacity = (data[0] & 4) != 0 ? 256 : FrameCutter::kReceiveBufferSize;
  const std::size_t piece = 1 + data[1];
  FrameCutter cutter(kind, CipherKeys::Default(), capacity);
  std::vector<Bytes> raised;
  const FrameCutter::MessageSink sink = [&raised](std::span<const Byte> message) {
    raised.emplace_back(message.begin(), message.end());
  };
  std::span<const Byte> rest(data + 2, size - 2);
  while (!rest.empty() && cutter.failure() == FrameCutter::Result::kOk) {
    const std::size_t count = rest.size() < piece ? rest.size() : piece;
    cutter.Feed(rest.first(count), sink);
    rest = rest.subspan(count);
    if (cutter.receiveSize() > cutter.capacity())
      __builtin_trap();
  }
  if (kind == EncryptionType::Q7KCRYPT && raised != Q7kMessages(data + 2, size - 2, capacity))
    __builtin_trap();
  return 0;
}
