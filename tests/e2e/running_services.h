#pragma once

// The bloomlet-services program on a fresh data folder and free ports, for
// as long as the object lives (then SIGTERM, and SIGKILL if it lingers).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace bloomlet::testing {

class RunningServices {
 public:
  // Starts it with `flags` besides its data folder, ports and clock, and
  // waits (at most 60 s) for "ready"; throws when it fails.
  explicit RunningServices(double clockSpeed, const std::vector<std::string>& flags = {});
  ~RunningServices();

  double clockSpeed() const { return clockSpeed_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path clientConfigPath() const { return dataDir_ / "client.json"; }
  const nlohmann::json& clientConfig() const { return clientConfig_; }
  // demo_accounts.json: {"accounts": [{"user_name", "password", "pin", ...}]}.
  const nlohmann::json& demo() const { return demo_; }
  const nlohmann::json& Account(const std::string& userName) const;
  // The port the TCP server `serverName` ("Garden Server") listens on, as
  // its start was logged; 0 when it was not.
  std::uint16_t ListeningPort(const std::string& serverName) const;
  // Real Unix time (seconds) before the start and when it was ready.
  double startedBefore() const { return startedBefore_; }
  double readyAt() const { return readyAt_; }

 private:
  const double clockSpeed_;
  const bloomlet::testing::TempFolder folder_{"bloomlet-e2e"};
  const std::filesystem::path root_ = folder_.path();
  std::filesystem::path dataDir_;
  double startedBefore_ = 0;
  double readyAt_ = 0;
  std::unique_ptr<ChildProcess> process_;
  nlohmann::json clientConfig_;
  nlohmann::json demo_;
};

// Real Unix time in seconds.
double UnixNow();

}  // namespace bloomlet::testing
