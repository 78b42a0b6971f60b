// Cookies as responses set them, one header value (or cookie file line) per
// input line, then read back from the jar.
#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/http_cookie_jar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bloomlet::engine::HttpCookieJar jar;
  jar.Clear();
  CURL* const easy = curl_easy_init();
  if (easy == nullptr) {
    return 0;
  }
  curl_easy_setopt(easy, CURLOPT_SHARE, jar.NativeHandle());
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    std::string line(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    if (line.find('\0') != std::string::npos) {
      continue;
    }
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, line.c_str());
  }
  curl_easy_cleanup(easy);
  for (const auto& cookie : jar.List()) {
    (void)jar.Contains(cookie.name);
  }
  return 0;
}
