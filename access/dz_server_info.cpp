#include "access/dz_server_info.h"

namespace bloomlet::access {

void DZServerInfo::Initialize() {
  const auto lock = Lock();
  userInfo = GameUserInfo{};
  gameServerList = {};
  serverInfo = BLServerList{};
}

void DZServerInfo::Start() {
  Initialize();
}

}  // namespace bloomlet::access
