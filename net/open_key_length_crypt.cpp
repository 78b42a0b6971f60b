/*
 * Enciphers a length low byte first, each half with its own byte of the random row, and appends
 * the row index that Decrypt needs to find that row again.
 */
#include "net/open_key_length_crypt.h"

#include "net/random_source.h"

namespace bloomlet::net {

Bytes OpenKeyLengthCrypt::Encrypt(std::uint16_t length, const CipherKeys& keys) {
  const int r = RandomBelow(255);
  const auto& row = keys.lengthKey[r];
  return {static_cast<Byte>(row[0] ^ (length & 0xFF)), static_cast<Byte>(row[1] ^ (length >> 8)),
          static_cast<Byte>(r)};
}

}  // namespace bloomlet::net
