#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bloomlet::services {

// Salted slow hashes of passwords and PINs, and random tokens.
//
// A hash is stored as "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>"
// (PBKDF2-HMAC-SHA256, 16-byte salt from RAND_bytes, 32-byte digest), so each
// record keeps the cost it was made with.
class Credentials {
 public:
  static constexpr int kDefaultIterations = 100000;

  static std::string HashSecret(std::string_view secret, int iterations);
  // Compares in constant time; false for a malformed hash.
  static bool VerifySecret(std::string_view secret, std::string_view encoded);

  // `byteCount` bytes from RAND_bytes as lower-case hexadecimal.
  static std::string RandomHex(std::size_t byteCount);
  // A non-zero random 32-bit value from RAND_bytes.
  static std::uint32_t RandomDWord();
  // `length` characters drawn uniformly from `alphabet` with RAND_bytes.
  static std::string RandomText(std::size_t length, std::string_view alphabet);
  // SHA-256 of `token` as lower-case hexadecimal: tokens are stored only as
  // their digest.
  static std::string Digest(std::string_view token);
};

}  // namespace bloomlet::services
