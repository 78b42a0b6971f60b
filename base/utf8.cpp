/*
 * Checks and repairs UTF-8 by walking the text one sequence at a time. Both public functions rest
 * on the same length helper and differ in what they do when it returns 0: one puts in a
 * replacement character, the other stops.
 */
#include "base/utf8.h"

#include <cstdint>

namespace bloomlet {

namespace {

// Length of the valid UTF-8 sequence at the front of `text`, or 0 if it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  // The text must not be empty; both callers test that first.
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  // Bounds for the second byte alone. They narrow after 0xE0 and 0xF0 to shut out overlong forms,
  // after 0xED surrogates, and after 0xF4 values past U+10FFFF.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  // The size test comes first, so `byte(1)` is never read past the end.
  if (text.size() < length || byte(1) < low || byte(1) > high) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) {
      return 0;
    }
  }
  return length;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) {
      decoded += "\xEF\xBF\xBD";
      // Skips one byte, not the whole broken sequence: E2 82 41 becomes two U+FFFD and then "A".
      text.remove_prefix(1);
    } else {
      decoded.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return decoded;
}

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) {
      return false;
    }
    text.remove_prefix(length);
  }
  return true;
}

}  // namespace bloomlet
