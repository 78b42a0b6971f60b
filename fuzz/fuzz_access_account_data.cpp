// The account record of the web login, parsed from JSON and stored into the
// profile. A record that is refused must leave the profile as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "access/account_data.h"
#include "access/dz_server_info.h"
#include "access/web_records.h"
#include "base/log.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace {

using namespace bloomlet;

struct Profile {
  Profile() {
    Log::SetSink([](LogLevel, std::string_view) {});
    store = &scene.CreateNode("Profile").AddComponent<access::DZServerInfo>();
    scene.Frame(0.0);
  }
  engine::Scene scene;
  access::DZServerInfo* store = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Profile profile;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto account = access::AccountInfo::CreateFromJSON(text);
  if (!account) {
    return 0;
  }
  access::DZServerInfo& store = *profile.store;
  store.szGardenIP = "unchanged";
  store.userInfo.dwUserSN = 4242;
  store.userInfo.byUserNameHex = {1, 2, 3};
  std::string error;
  if (access::StoreAccountInfo(*account, store, &error)) {
    if (store.szGardenIP != account->server_ip || !error.empty()) {
      std::abort();
    }
  } else if (store.szGardenIP != "unchanged" || store.userInfo.dwUserSN != 4242 ||
             store.userInfo.byUserNameHex != Bytes{1, 2, 3} || error.empty()) {
    std::abort();
  }
  (void)access::GenderFromText(account->usergender);
  return 0;
}
