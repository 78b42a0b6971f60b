/*
 * Turns secrets into salted PBKDF2 text, checks secrets against that text, and makes random tokens
 * and SHA-256 digests. HashSecret and VerifySecret both go through Derive, so equal secret, salt
 * and iteration count give equal bytes on both sides. Salts and random values come from
 * FillRandom, which throws StoreError when the random source fails, so no caller goes on with an
 * unfilled buffer. No state is kept between calls.
 */
#include "services/store/credentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <charconv>
#include <vector>

#include "base/hex.h"
#include "services/store/database.h"

namespace bloomlet::services {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kDigestSize = 32;
void FillRandom(unsigned char* data, std::size_t size) {
  if (RAND_bytes(data, static_cast<int>(size)) != 1) {
    throw StoreError("the random source failed");
  }
}

std::vector<unsigned char> Derive(std::string_view secret, const unsigned char* salt,
                                  std::size_t saltSize, int iterations) {
  std::vector<unsigned char> digest(kDigestSize);
  if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt,
                        static_cast<int>(saltSize), iterations, EVP_sha256(),
                        static_cast<int>(digest.size()), digest.data()) != 1) {
    throw StoreError("PBKDF2 failed");
  }
  return digest;
}

// Splits "a$b$c$d" into its four fields.
bool SplitHash(std::string_view encoded, std::array<std::string_view, 4>& fields) {
  // Exactly three '$' are accepted: "a$b$c" fails at the third search, "a$b$c$d$e" at the check
  // after the loop. The fields are views into `encoded` and must not outlive its text.
  for (std::size_t i = 0; i < 3; ++i) {
    const auto cut = encoded.find('$');
    if (cut == std::string_view::npos) {
      return false;
    }
    fields[i] = encoded.substr(0, cut);
    encoded.remove_prefix(cut + 1);
  }
  fields[3] = encoded;
  return fields[3].find('$') == std::string_view::npos;
}

}  // namespace

// The count is written into the result unchecked, and VerifySecret accepts only 1 to 10000000, so
// `iterations` has to stay in that range.
std::string Credentials::HashSecret(std::string_view secret, int iterations) {
  std::array<unsigned char, kSaltSize> salt{};
  FillRandom(salt.data(), salt.size());
  const auto digest = Derive(secret, salt.data(), salt.size(), iterations);
  return std::string(kScheme) + "$" + std::to_string(iterations) + "$" +
         HexEncode(salt, HexLetters::Lower) + "$" + HexEncode(digest, HexLetters::Lower);
}

bool Credentials::VerifySecret(std::string_view secret, std::string_view encoded) {
  std::array<std::string_view, 4> fields;
  if (!SplitHash(encoded, fields) || fields[0] != kScheme) {
    return false;
  }
  int iterations = 0;
  const auto parsed =
      std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), iterations);
  // The whole field must be a number: "1000x" stops before the end and is refused. The upper limit
  // bounds the work that one stored hash can demand.
  if (parsed.ec != std::errc() || parsed.ptr != fields[1].data() + fields[1].size() ||
      iterations < 1 || iterations > 10000000) {
    return false;
  }
  const std::optional<Bytes> salt = HexDecode(fields[2]);
  const std::optional<Bytes> expected = HexDecode(fields[3]);
  // The size check must come before the comparison, which reads kDigestSize bytes from both
  // buffers.
  if (!salt || !expected || expected->size() != kDigestSize) {
    return false;
  }
  const auto actual = Derive(secret, salt->data(), salt->size(), iterations);
  return CRYPTO_memcmp(actual.data(), expected->data(), kDigestSize) == 0;
}

std::string Credentials::RandomHex(std::size_t byteCount) {
  std::vector<unsigned char> bytes(byteCount);
  FillRandom(bytes.data(), bytes.size());
  return HexEncode(bytes, HexLetters::Lower);
}

std::uint32_t Credentials::RandomDWord() {
  std::uint32_t value = 0;
  // Zero is drawn again, so callers can keep 0 for "no value".
  while (value == 0) {
    std::array<unsigned char, 4> bytes{};
    FillRandom(bytes.data(), bytes.size());
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  }
  return value;
}

std::string Credentials::RandomText(std::size_t length, std::string_view alphabet) {
  // Rejection sampling keeps every symbol equally likely.
  const unsigned limit = 256 - 256 % alphabet.size();
  std::string text;
  text.reserve(length);
  while (text.size() < length) {
    unsigned char byte = 0;
    FillRandom(&byte, 1);
    // With 36 symbols, 256 % 36 is 4, so the limit is 252 and bytes 252 to 255 are drawn again;
    // each symbol then has exactly 7 byte values. The alphabet must hold 1 to 256 symbols.
    if (byte < limit) {
      text.push_back(alphabet[byte % alphabet.size()]);
    }
  }
  return text;
}

// Unsalted, so a token always gives the same text and its stored digest can be looked up by
// equality.
std::string Credentials::Digest(std::string_view token) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest.data());
  return HexEncode(digest, HexLetters::Lower);
}

}  // namespace bloomlet::services
