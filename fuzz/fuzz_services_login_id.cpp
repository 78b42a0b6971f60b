// A login id as the login server, the relay and the web service read it.
#include <cstdlib>
#include <string_view>

#include "services/relay/membership.h"
#include "services/store/account_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bloomlet::services;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto id = LoginId::Parse(text);
  if (id && !AccountStore::IsValidUserName(id->userName)) {
    std::abort();  // a parsed id names only a valid user name
  }
  return 0;
}
