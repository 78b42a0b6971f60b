// The records the web services answer with, parsed from JSON text. The first
// byte picks the record; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "access/web_records.h"

namespace {

using namespace bloomlet::access;

// A record that parsed has no error text; one that did not has one.
template <typename Record>
void Parse(const std::string& text) {
  std::string error;
  const auto record = Record::CreateFromJSON(text, &error);
  if (record.has_value() == !error.empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0:
      Parse<BLServerResponse>(text);
      break;
    case 1:
      Parse<BLRelayResponse>(text);
      break;
    case 2:
      Parse<LoginInfo>(text);
      break;
    case 3:
      Parse<PinInfo>(text);
      break;
    default:
      Parse<AccountInfo>(text);
      break;
  }
  return 0;
}
