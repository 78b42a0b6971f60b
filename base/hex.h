#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace bloomlet {

enum class HexLetters { Upper, Lower };

// 0..15 for a hexadecimal digit of either case, -1 for any other character.
int HexDigitValue(char c);
// Two hexadecimal digits per byte.
std::string HexEncode(std::span<const Byte> bytes, HexLetters letters = HexLetters::Upper);
std::string HexEncode(std::string_view bytes, HexLetters letters = HexLetters::Upper);
// Either case; none for an odd number of digits or a character that is not one.
std::optional<Bytes> HexDecode(std::string_view digits);

}  // namespace bloomlet
