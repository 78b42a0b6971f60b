#pragma once

#include <string>
#include <string_view>

namespace bloomlet {

// `text` with each byte that does not begin a valid UTF-8 sequence replaced
// by U+FFFD, so that received text is valid UTF-8 wherever it comes from.
std::string ValidUtf8(std::string_view text);

}  // namespace bloomlet
