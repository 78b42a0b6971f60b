#pragma once

#include <string>
#include <string_view>

namespace bloomlet {

// `text` with each byte that does not begin a valid UTF-8 sequence replaced
// by U+FFFD, so that received text is valid UTF-8 wherever it comes from.
std::string ValidUtf8(std::string_view text);

// Whether `text` is valid UTF-8 throughout (no overlong forms, surrogates or
// code points past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace bloomlet
