#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bloomlet::engine {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// `reference` resolved against the absolute http(s) address `base`, as a
// browser resolves a link ("../a", "/b", "?q=1", "//host/c", a full address).
// An empty reference gives `base` without its fragment. None when either is
// not a usable http or https address.
std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference);

// `url` with its query replaced by `query` and its fragment dropped; none
// when `url` is not a usable http or https address.
std::optional<std::string> ReplaceUrlQuery(std::string_view url, std::string_view query);

// True for an absolute http or https address.
bool IsHttpUrl(std::string_view url);

// "a=1&b=x%20y": names and values percent-encoded.
std::string UrlEncodeFields(const HttpFields& fields);
std::string UrlEncode(std::string_view text);

}  // namespace bloomlet::engine
