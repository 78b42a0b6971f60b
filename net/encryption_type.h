#pragma once

#include <cstdint>

namespace bloomlet::net {

// Cipher kind of one direction of a Session. NULL_ is the plain kind (the
// trailing underscore keeps it clear of the C macro).
enum class EncryptionType : std::uint8_t {
  NULL_ = 0,
  MERSENNE = 1,
  Q7KCRYPT = 2,
  GARDENCRYPT = 3,
};

const char* EncryptionTypeName(EncryptionType kind);

}  // namespace bloomlet::net
