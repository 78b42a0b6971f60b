#pragma once

#include <cstdint>
#include <string>

namespace bloomlet::services {

// Where the TCP servers are, as the web services hand it to the client: the
// server directory record, the garden address of the account data, and the
// login server's version string.
struct ServerDirectory {
  std::string relayHost;
  std::uint16_t relayPort = 0;
  std::string loginHost;
  std::uint16_t loginPort = 0;
  std::string loginServerVersion;
  std::uint16_t gameServerPort = 0;
  std::string gardenHost;
  std::uint16_t gardenPort = 0;
};

// Names of the Store settings the services read.
struct ServiceSettings {
  // While set, the web login and the server directory answer with this
  // maintenance notice.
  static constexpr const char* kMaintenance = "maintenance";
  // The garden clock's last time, so a restart never moves it back.
  static constexpr const char* kGardenClock = "garden_clock";
};

}  // namespace bloomlet::services
