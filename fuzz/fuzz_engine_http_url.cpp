// Address resolution and encoding of the HTTP client and web view. The input
// is a base address, a line break and a reference.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/http_url.h"

namespace {

using namespace bloomlet::engine;

// Holds when every character is a letter, a digit, one of "-._~" or '%'. What follows a '%' is not
// looked at, and an empty text passes.
bool IsEncoded(std::string_view text) {
  for (const char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
    if (!plain) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  const std::string_view base = input.substr(0, split);
  // Without a line break, split + 1 would wrap to 0 and give the whole input as the reference too,
  // so the reference is empty then.
  const std::string_view reference =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  // A pair that gives no address passes; only an address that comes back must be HTTP.
  if (const auto resolved = ResolveUrl(base, reference); resolved && !IsHttpUrl(*resolved)) {
    std::abort();
  }
  if (const auto replaced = ReplaceUrlQuery(base, reference); replaced && !IsHttpUrl(*replaced)) {
    std::abort();
  }
  if (!IsEncoded(UrlEncode(input))) {
    std::abort();
  }
  (void)UrlEncodeFields({{std::string(base), std::string(reference)}});
  return 0;
}
