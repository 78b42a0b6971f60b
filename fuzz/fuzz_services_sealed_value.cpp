// A query value as the garden web service receives it: opened from its
// sealed envelope, then read the way the relay, verify and redeem requests
// read it (login ids and the "~" splits).
#include <httplib.h>

#include <string>

#include "services/relay/membership.h"
#include "services/web/web_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bloomlet::services;
  httplib::Request request;
  request.params.emplace("data", std::string(reinterpret_cast<const char*>(data), size));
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
