#include "services/tcp/wire_codec.h"

#include <stdexcept>

#include "net/garden_cipher.h"
#include "net/packet_encryption.h"

namespace bloomlet::services {
namespace {

// Bytes a frame of the kind adds around its plain message.
std::size_t FrameOverhead(net::EncryptionType kind) {
  switch (kind) {
    case net::EncryptionType::GARDENCRYPT:
      return net::kGardenFrameOverhead;
    case net::EncryptionType::Q7KCRYPT:
      return 1 + net::PacketEncryption::kMaxKeyLength + 2;
    default:
      return 0;
  }
}

}  // namespace

WireCodec::WireCodec(net::EncryptionType receiveKind, net::EncryptionType sendKind,
                     std::size_t maxMessageSize, const net::CipherKeys& keys)
    : sendKind_(sendKind),
      keys_(keys),
      cutter_(receiveKind, keys, maxMessageSize + FrameOverhead(receiveKind)) {
  // The server reports a broken stream itself, as a rate-limited warning.
  cutter_.SetLogFailures(false);
}

const char* WireCodec::FailureReason() const {
  switch (cutter_.failure()) {
    case net::FrameCutter::Result::kBadLength:
      return "frame length below its header";
    case net::FrameCutter::Result::kOverflow:
      return "frame over the size limit";
    case net::FrameCutter::Result::kOk:
      break;
  }
  return "none";
}

bool WireCodec::Feed(std::span<const Byte> bytes, std::vector<Bytes>& messages) {
  const auto result = cutter_.Feed(bytes, [&messages](std::span<const Byte> message) {
    // Copied, so that the message outlives the callback's span.
    messages.emplace_back(message.begin(), message.end());
  });
  return result == net::FrameCutter::Result::kOk;
}

Bytes WireCodec::Encode(const Bytes& message) const {
  try {
    switch (sendKind_) {
      case net::EncryptionType::NULL_:
        return message;
      case net::EncryptionType::Q7KCRYPT:
        return net::PacketEncryption::Encrypt(message);
      case net::EncryptionType::GARDENCRYPT:
        return net::EncryptGardenMessage(message, keys_);
      case net::EncryptionType::MERSENNE:
        // Has no sending form here and ends in the same empty result as a message rejected with
        // invalid_argument.
        break;
    }
  } catch (const std::invalid_argument&) {
  }
  return {};
}

}  // namespace bloomlet::services
