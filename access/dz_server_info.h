#pragma once

// The store of where the servers are and of who is logged in.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "access/web_records.h"
#include "base/bytes.h"
#include "engine/singleton.h"

namespace bloomlet::access {

// One entry of the login reply's game server list.
struct GameServerList {
  std::uint8_t byServerID = 0;
  std::uint8_t byServerGrade = 0;
  std::string szServerName;
};

// The server directory from the garden web service.
struct BLServerList {
  std::string relayServerIp;
  std::uint16_t relayServerPort = 0;
  std::string loginServerIp;
  std::uint16_t loginServerPort = 0;
  std::string loginServerVersion;
  std::uint16_t gameServerPort = 0;
};

// The logged-in user. A value-initialised record holds zeros, empty strings
// and no name bytes.
struct GameUserInfo {
  std::uint8_t byEnterServerID = 0;
  std::uint8_t byEnterChannelID = 0;
  std::uint32_t dwUserSN = 0;
  std::uint32_t dwUserCCU = 0;
  std::uint8_t byMainGSID = 0;
  std::uint8_t byUserGender = 0;  // 1 male, 2 female
  std::uint8_t byUserLevel = 0;
  std::uint8_t byUserCoupleLevel = 0;
  std::uint8_t byHaveIPBonus = 0;
  std::string szLoginServerPPID;
  std::string szLoginID;  // "INPP." or "INFB." followed by the user name
  std::string szUserID;
  std::string szUserName;
  std::string szCoupleName;
  std::uint32_t dwCoupleLevel = 0;
  std::uint32_t dwCoupleExp = 0;
  std::uint32_t dwUserExp = 0;
  std::uint32_t dwUserDen = 0;
  std::uint32_t dwUserCoupleExp = 0;
  std::uint32_t dwUserCoupleDen = 0;
  std::uint32_t dwUserCash = 0;
  std::uint32_t dwUserEventCash = 0;
  std::uint32_t dwUserPower = 0;
  std::uint32_t dwWeddingSN = 0;
  std::uint8_t byHomePremium = 0;
  Bytes byUserNameHex;
  std::int32_t iUserNameHexSize = 0;
  double vipExp = 0.0;  // Unix seconds
};

// Per-scene singleton. Its fields are written on session receive threads and
// on the main thread and read on both: every reader and writer holds Lock()
// while it touches them (re-entrant, so a holder may call code that locks
// again). Copy what you need out under the lock rather than keeping
// references past it.
class DZServerInfo : public engine::Singleton<DZServerInfo> {
 public:
  std::string szMainGSIP;
  std::string szCommunityIP;
  std::string szDiaryServerIP;
  std::uint16_t wDiaryServerPort = 0;
  std::string szGardenIP;
  std::uint16_t wGardenPort = 0;
  GameUserInfo userInfo;
  std::vector<GameServerList> gameServerList;
  BLServerList serverInfo;

  [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const {
    return std::unique_lock<std::recursive_mutex>(mutex_);
  }

  // Fresh user record, empty server list and empty directory.
  void Initialize();

  void Start() override;

 private:
  mutable std::recursive_mutex mutex_;
};

}  // namespace bloomlet::access
