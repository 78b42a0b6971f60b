/*
 * Turns bytes into hexadecimal text and back, high digit first, with one digit lookup serving the
 * decoder for both letter cases.
 */
#include "base/hex.h"

namespace bloomlet {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

std::string HexEncode(std::span<const Byte> bytes, HexLetters letters) {
  const char* digits = letters == HexLetters::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const Byte b : bytes) {
    // 0xAF gives index 10 from the shift and 15 from the mask, so "AF".
    hex += digits[b >> 4];
    hex += digits[b & 0x0F];
  }
  return hex;
}

std::string HexEncode(std::string_view bytes, HexLetters letters) {
  return HexEncode(std::span(reinterpret_cast<const Byte*>(bytes.data()), bytes.size()), letters);
}

std::optional<Bytes> HexDecode(std::string_view digits) {
  // Empty input passes and yields an empty array, which differs from none.
  if (digits.size() % 2 != 0) {
    return std::nullopt;
  }
  Bytes bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexDigitValue(digits[i]);
    const int low = HexDigitValue(digits[i + 1]);
    // Tested before the cast to a byte, which would hide the -1.
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    // "4F" gives 4 * 16 + 15 = 79.
    bytes.push_back(static_cast<Byte>(high * 16 + low));
  }
  return bytes;
}

}  // namespace bloomlet
