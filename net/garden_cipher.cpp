/*
 * Builds a GARDENCRYPT frame by checking the message's size word against its real length, then
 * joining the enciphered size and the enciphered body. The 16-bit size word limits a message to
 * 65535 bytes.
 */
#include "net/garden_cipher.h"

#include <stdexcept>
#include <string>

#include "net/open_key_data_crypt.h"
#include "net/open_key_length_crypt.h"

namespace bloomlet::net {

Bytes EncryptGardenMessage(std::span<const Byte> message, const CipherKeys& keys) {
  if (message.size() < 2) {
    throw std::invalid_argument("Garden message of " + std::to_string(message.size()) +
                                " bytes has no size word");
  }
  const auto size = static_cast<std::uint16_t>(message[0] | (message[1] << 8));
  if (size != message.size()) {
    throw std::invalid_argument("Garden message size word " + std::to_string(size) +
                                " does not match its " + std::to_string(message.size()) + " bytes");
  }
  Bytes frame = OpenKeyLengthCrypt::Encrypt(size, keys);
  // The plain size word is skipped here because the frame's length part already carries it.
  const Bytes body = OpenKeyDataCrypt::Encrypt(message.subspan(2), keys);
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

}  // namespace bloomlet::net
