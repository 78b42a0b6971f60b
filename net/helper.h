#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include "base/bytes.h"

namespace bloomlet::net {

// Text and byte conversions shared by the network and data code.
struct Helper {
  // Two upper-case hexadecimal digits per byte.
  static std::string ByteToHexString(const Bytes& packet);
  // One byte per pair of hexadecimal digits (either case); throws
  // std::invalid_argument for an odd count or a non-digit.
  static Bytes StringToByteArray(std::string_view hex);

  // UTF-8 text to Windows code page 874 (Thai); a character the code page
  // lacks (or a broken UTF-8 sequence) becomes '?'.
  static Bytes ConvertToThaiString(std::string_view s);
  // Code page 874 to UTF-8; a byte the code page leaves undefined becomes U+FFFD.
  static std::string ConvertFromThaiString(const Bytes& s);

  // Lower-cases the text, then upper-cases its first character and each one
  // after a space (ASCII letters).
  static std::string UppercaseString(std::string_view s);
  static std::string FirstLetterToUpperCase(std::string_view s);
  // Removes every match of <(.|\n)*?> (any character up to the first '>').
  static std::string StripHTML(std::string_view htmlString);

  // Exchanges items in place (Fisher-Yates from the back); the random source
  // is shared by the process and safe from any thread.
  template <typename List>
  static void Shuffle(List& list) {
    std::size_t n = list.size();
    while (n > 1) {
      const std::size_t k = RandomIndex(n);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }
  // A uniform integer in [0, bound) from the Shuffle source.
  static std::size_t RandomIndex(std::size_t bound);

  // 1970-01-01 00:00:00 UTC plus the given seconds, as local time.
  static std::tm UnixTimeStampToDateTime(double unixTimeStamp);
};

}  // namespace bloomlet::net
