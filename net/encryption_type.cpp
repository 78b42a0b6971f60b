/*
 * Turns a cipher kind into fixed text, as in the message RejectLength logs; values outside the
 * enumerators yield "?".
 */
#include "net/encryption_type.h"

namespace bloomlet::net {

const char* EncryptionTypeName(EncryptionType kind) {
  switch (kind) {
    case EncryptionType::NULL_:
      return "NULL";
    case EncryptionType::MERSENNE:
      return "MERSENNE";
    case EncryptionType::Q7KCRYPT:
      return "Q7KCRYPT";
    case EncryptionType::GARDENCRYPT:
      return "GARDENCRYPT";
  }
  return "?";
}

}  // namespace bloomlet::net
