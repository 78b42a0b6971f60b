/*
 * Masks a body with one table byte picked by a random index, and undoes it by reading that index
 * back. The index travels unmasked in byte 0, so the XOR in Encrypt starts at byte 1.
 */
#include "net/open_key_data_crypt.h"

#include "net/random_source.h"

namespace bloomlet::net {

Bytes OpenKeyDataCrypt::Encrypt(std::span<const Byte> src, const CipherKeys& keys) {
  const int r = RandomBelow(255);
  Bytes out;
  out.reserve(src.size() + 1);
  out.push_back(static_cast<Byte>(r));
  out.insert(out.end(), src.begin(), src.end());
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
