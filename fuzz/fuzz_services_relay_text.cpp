// Splits the input as the opened value of a relay request. An accepted text
// must be made of exactly its parts: joined again, it splits the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/hex.h"
#include "services/web/relay_text.h"

using namespace bloomlet;
using namespace bloomlet::services;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto parts = RelayText::Parse(text, &why);
  if (!parts) {
    if (why.empty())
      std::abort();  // a refusal always says why
    return 0;
  }
  if (parts->session.find('~') != std::string::npos)
    std::abort();
  const std::string type = parts->target == RelayTarget::kLoginServer ? "0" : "1";
  const std::string joined = HexEncode(parts->request) + "~" + type + "~" + parts->session;
  const auto again = RelayText::Parse(joined, &why);
  if (!again || again->request != parts->request || again->target != parts->target ||
      again->session != parts->session)
    std::abort();
  return 0;
}
