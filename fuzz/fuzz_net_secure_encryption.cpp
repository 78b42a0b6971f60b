// Opens the input as a web envelope; an envelope that opens must seal again
// to itself when it has the canonical form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/secure_encryption.h"

using bloomlet::net::SecureEncryption;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string plain = SecureEncryption::DecryptPacket(text);
  if (plain == SecureEncryption::ErrorHandler)
    return 0;
  const auto colon = text.find(':');
  const bool canonical =
      text.size() == colon + 48 && text.find(':', colon + 1) == std::string::npos;
  if (canonical) {
    const std::string_view key = text.substr(colon + 1, 6);
    const int switching = text.back() - '0';
    const std::string again = SecureEncryption::EncryptPacket(plain, switching, key);
    // Upper-case digits open too but seal in lower case.
    const bool lower = text.find_first_of("ABCDEF") == std::string_view::npos;
    if (again.size() != text.size() || (lower && again != text))
      __builtin_trap();
  }
  return 0;
}
