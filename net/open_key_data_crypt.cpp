/*
 * Builds and opens bodies whose first byte selects the entry of keys.dataKey that is XORed over
 * the rest. XOR undoes itself, so both directions run XorInPlace on a copy of the input.
 */
#include "net/open_key_data_crypt.h"

#include "net/random_source.h"

namespace bloomlet::net {

Bytes OpenKeyDataCrypt::Encrypt(std::span<const Byte> src, const CipherKeys& keys) {
  const int r = RandomBelow(255);
  // An empty src still yields the index byte, which Decrypt turns back into an empty body.
  Bytes out(src.size() + 1);
  out[0] = static_cast<Byte>(r);
  std::copy(src.begin(), src.end(), out.begin() + 1);
  XorInPlace(out.data() + 1, src.size(), keys.dataKey[r]);
  return out;
}

Bytes OpenKeyDataCrypt::Decrypt(std::span<const Byte> src, const CipherKeys& keys) {
  if (src.empty()) {
    return {};
  }
  Bytes out(src.begin() + 1, src.end());
  XorInPlace(out.data(), out.size(), keys.dataKey[src[0]]);
  return out;
}

}  // namespace bloomlet::net
