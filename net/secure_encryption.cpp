/*
 * Seals text into an envelope and opens it again. Sealing XORs the text with the key, writes the
 * result in hexadecimal, appends the key, and then adds a checksum and the digit that tells how
 * the checksum was mixed. Opening cuts the envelope at its colon and at fixed offsets, recomputes
 * the checksum from the pieces, and deciphers only when both agree. An envelope that fails a check
 * yields the ErrorHandler text, not an exception.
 */
#include "net/secure_encryption.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

#include "base/hex.h"
#include "net/random_source.h"

namespace bloomlet::net {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// GetKey cuts the tail at this length, so an envelope meant for DecryptPacket needs a key of
// exactly six characters.
constexpr std::size_t kKeyLength = 6;
constexpr std::size_t kChecksumLength = 40;

// The value of a digit in either case, or -1, which XOREncryptionEx takes as a malformed text.
int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string SecureEncryption::EncryptPacket(std::string_view rawText) {
  return EncryptPacket(rawText, RandomBelow(3), RandomString(kKeyLength));
}

std::string SecureEncryption::EncryptPacket(std::string_view rawText, int switching,
                                            std::string_view encKey) {
  // XOREncryption takes the index modulo the key length, so an empty key would divide by zero.
  if (encKey.empty()) {
    throw std::invalid_argument("SecureEncryption: empty key");
  }
  const std::string hex = ToHexString(XOREncryption(rawText, encKey));
  std::string sealed = hex + ":" + std::string(encKey);
  // The checksum covers the hexadecimal text, the colon and the key; DecryptPacket must rebuild
  // exactly this string to compare.
  sealed += GenerateFullPacketCheckSum(sealed, switching, encKey);
  sealed += std::to_string(switching);
  return sealed;
}

std::string SecureEncryption::DecryptPacket(std::string_view encryptedText) {
  if (encryptedText.find(':') == std::string_view::npos) {
    return ErrorHandler;
  }
  const std::string_view hex = GetPacket(encryptedText);
  const std::string_view tail = GetTail(encryptedText);
  // With 6 + 40 characters present, GetKey and GetChecksum both return pieces of full length.
  if (tail.size() < kKeyLength + kChecksumLength) {
    return ErrorHandler;
  }
  const int switching = GetSwitching(tail);
  if (switching < 0) {
    return ErrorHandler;
  }
  const std::string_view key = GetKey(tail);
  const std::string expected =
      GenerateFullPacketCheckSum(std::string(hex) + ":" + std::string(key), switching, key);
  // Digits 3 to 9 get past GetSwitching, but for them the expected value is the five-letter
  // ErrorHandler, which never equals a 40-character checksum.
  if (expected != GetChecksum(tail)) {
    return ErrorHandler;
  }
  return XOREncryptionEx(hex, key);
}

std::string SecureEncryption::XOREncryption(std::string_view inputText,
                                            std::string_view keyPhrase) {
  std::string out(inputText);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<char>(out[i] ^ keyPhrase[i % keyPhrase.size()]);
  }
  return out;
}

std::string SecureEncryption::XOREncryptionEx(std::string_view inputText,
                                              std::string_view keyPhrase) {
  if (inputText.size() % 2 != 0) {
    return ErrorHandler;
  }
  std::string out(inputText.size() / 2, '\0');
  for (std::size_t j = 0; j < out.size(); ++j) {
    const int high = HexValue(inputText[2 * j]);
    const int low = HexValue(inputText[2 * j + 1]);
    if (high < 0 || low < 0) {
      return ErrorHandler;
    }
    // For "4a" and the key character 'a': 4 * 16 + 10 = 74, and 74 ^ 97 = 43, which is '+'.
    out[j] = static_cast<char>((high * 16 + low) ^ keyPhrase[j % keyPhrase.size()]);
  }
  return out;
}

// A SHA-1 digest is 40 hexadecimal digits; each mix joins 20 from the packet's digest with 20 from
// the key's, so the length stays at kChecksumLength.
std::string SecureEncryption::GenerateFullPacketCheckSum(std::string_view packet, int switching,
                                                         std::string_view encKey) {
  const std::string a = SHA1_GetHashString(packet);
  const std::string b = SHA1_GetHashString(encKey);
  switch (switching) {
    case 0:
      return a.substr(0, 20) + b.substr(20, 20);
    case 1:
      return a.substr(20, 20) + b.substr(0, 20);
    case 2:
      return b.substr(20, 20) + a.substr(0, 20);
    default:
      return ErrorHandler;
  }
}

std::string SecureEncryption::ToHexString(std::string_view str) {
  return HexEncode(str, HexLetters::Lower);
}

std::string SecureEncryption::RandomString(int length) {
  std::string text(static_cast<std::size_t>(length), '0');
  for (char& c : text)
    c = kHexDigits[RandomBelow(16)];
  return text;
}

std::string SecureEncryption::SHA1_GetHashString(std::string_view inputString) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(inputString.data(), inputString.size(), digest.data(), &length, EVP_sha1(),
                 nullptr) != 1) {
    return ErrorHandler;
  }
  return ToHexString(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

std::string_view SecureEncryption::GetPacket(std::string_view text) {
  return text.substr(0, text.find(':'));
}

// Stops at a second colon if there is one, and whatever follows it is ignored.
std::string_view SecureEncryption::GetTail(std::string_view text) {
  const auto first = text.find(':');
  if (first == std::string_view::npos) {
    return {};
  }
  const std::string_view rest = text.substr(first + 1);
  return rest.substr(0, rest.find(':'));
}

std::string_view SecureEncryption::GetKey(std::string_view tail) {
  return tail.substr(0, kKeyLength);
}

std::string_view SecureEncryption::GetChecksum(std::string_view tail) {
  return tail.substr(kKeyLength, kChecksumLength);
}

int SecureEncryption::GetSwitching(std::string_view tail) {
  if (tail.empty())
    return -1;
  const char last = tail.back();
  return last >= '0' && last <= '9' ? last - '0' : -1;
}

}  // namespace bloomlet::net
