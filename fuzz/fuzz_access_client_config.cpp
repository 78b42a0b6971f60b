// The client configuration file: every accepted file yields https addresses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "access/client_config.h"

namespace {

bool IsHttps(const std::string& address) {
  return address.starts_with("https://");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto config = bloomlet::access::ClientConfig::FromJSON(text, &error);
  if (!config) {
    // A refused file must come with a reason; an empty error text counts as a failure.
    if (error.empty()) {
      std::abort();
    }
    return 0;
  }
  // The pages are built with sample paths, so the joined address is tested too.
  if (!IsHttps(config->GardenWebPage("/page?a=1")) || !IsHttps(config->PublisherApiPage("/api")) ||
      !IsHttps(config->FacebookLoginPage()) || !IsHttps(config->vipPurchasePage)) {
    std::abort();
  }
  return 0;
}
