#pragma once

#include <span>

#include "base/bytes.h"
#include "net/cipher_keys.h"

namespace bloomlet::net {

// Bytes a GARDENCRYPT frame adds to its plain message (size word 2 -> 3, key byte).
inline constexpr int kGardenFrameOverhead = 2;

// The GARDENCRYPT frame of a plain message whose first word is its size word s:
// OpenKeyLengthCrypt.Encrypt(s) then OpenKeyDataCrypt.Encrypt of the body,
// s + 2 bytes. Both directions of the garden session use it. Throws
// std::invalid_argument when the message is shorter than 2 bytes or its size
// word does not match its length.
Bytes EncryptGardenMessage(std::span<const Byte> message,
                           const CipherKeys& keys = CipherKeys::Default());

}  // namespace bloomlet::net
