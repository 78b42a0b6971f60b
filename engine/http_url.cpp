#include "engine/http_url.h"

#include <curl/curl.h>

#include <climits>
#include <memory>

#include "engine/http_global.h"

namespace bloomlet::engine {

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

struct CurlStringDeleter {
  void operator()(char* text) const { curl_free(text); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

bool HasHttpScheme(CURLU* url) {
  char* raw = nullptr;
  if (curl_url_get(url, CURLUPART_SCHEME, &raw, 0) != CURLUE_OK) {
    return false;
  }
  const CurlString scheme(raw);
  const std::string_view text(scheme.get());
  return text == "http" || text == "https";
}

// Parses an absolute http(s) address; null when it is not one.
UrlHandle ParseHttpUrl(std::string_view text) {
  EnsureHttpLibraries();
  UrlHandle url(curl_url());
  if (url == nullptr || text.empty()) {
    return nullptr;
  }
  // A string_view need not end in a null character, which curl_url_set relies on.
  const std::string copy(text);
  if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK ||
      !HasHttpScheme(url.get())) {
    return nullptr;
  }
  return url;
}

// The address without its fragment; none when libcurl would not take it back
// (a query set with a space, for one).
std::optional<std::string> Format(CURLU* url) {
  curl_url_set(url, CURLUPART_FRAGMENT, nullptr, 0);
  char* raw = nullptr;
  if (curl_url_get(url, CURLUPART_URL, &raw, 0) != CURLUE_OK) {
    return std::nullopt;
  }
  const CurlString text(raw);
  std::string formatted(text.get());
  if (ParseHttpUrl(formatted) == nullptr) {
    return std::nullopt;
  }
  return formatted;
}

}  // namespace

std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference) {
  UrlHandle url = ParseHttpUrl(base);
  if (url == nullptr) {
    return std::nullopt;
  }
  // A bare fragment names the same document; libcurl would drop the last
  // path segment for it.
  if (!reference.empty() && !reference.starts_with('#')) {
    // Setting a full or relative address on a parsed one resolves it.
    const std::string copy(reference);
    if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK ||
        !HasHttpScheme(url.get())) {
      return std::nullopt;
    }
  }
  return Format(url.get());
}

std::optional<std::string> ReplaceUrlQuery(std::string_view url, std::string_view query) {
  UrlHandle parsed = ParseHttpUrl(url);
  if (parsed == nullptr) {
    return std::nullopt;
  }
  const std::string copy(query);
  // Null removes the query part. Without CURLU_URLENCODE the caller has to pass a query that is
  // already encoded.
  if (curl_url_set(parsed.get(), CURLUPART_QUERY, copy.empty() ? nullptr : copy.c_str(), 0) !=
      CURLUE_OK) {
    return std::nullopt;
  }
  return Format(parsed.get());
}

bool IsHttpUrl(std::string_view url) {
  return ParseHttpUrl(url) != nullptr;
}

std::string UrlEncode(std::string_view text) {
  EnsureHttpLibraries();
  // curl_easy_escape takes an int length and reads 0 as "use strlen", which could run past the end
  // of the view. Both cases therefore give an empty string.
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
    return {};
  }
  const CurlString escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
  return escaped == nullptr ? std::string() : std::string(escaped.get());
}

std::string UrlEncodeFields(const HttpFields& fields) {
  std::string encoded;
  for (const auto& [name, value] : fields) {
    // Even an empty name and value add "=", so the text is empty only before the first field.
    if (!encoded.empty()) {
      encoded += '&';
    }
    encoded += UrlEncode(name);
    encoded += '=';
    encoded += UrlEncode(value);
  }
  return encoded;
}

}  // namespace bloomlet::engine
