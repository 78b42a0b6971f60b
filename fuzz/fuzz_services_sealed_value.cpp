// A query value as the garden web service receives it: opened from its
// sealed envelope, then read the way the verify and redeem requests read it.
// An odd first byte seals the rest first, so that the reading behind the
// envelope's checksum is reached too.
#include <httplib.h>

#include <string>

#include "net/secure_encryption.h"
#include "services/relay/membership.h"
#include "services/web/web_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bloomlet::services;
  if (size == 0) {
    return 0;
  }
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  httplib::Request request;
  request.params.emplace(
      "data",
      data[0] % 2 == 0 ? rest : bloomlet::net::SecureEncryption::EncryptPacket(rest, 1, "3fa9c0"));
  std::string why;
  const auto text = WebSupport::OpenParameter(request, "data", &why);
  if (!text) {
    return 0;
  }
  LoginId::Parse(*text);
  const auto cut = text->find('~');
  if (cut != std::string::npos) {
    LoginId::Parse(text->substr(0, cut));
  }
  return 0;
}
