#pragma once

#include <string>
#include <string_view>

namespace bloomlet::net {

// `text` as UTF-8: each byte that starts no valid sequence becomes U+FFFD.
std::string DecodeUtf8(std::string_view text);

}  // namespace bloomlet::net
