/*
 * Starts the services program as a child process, follows its output until it prints "ready", then
 * loads the two JSON files from its data folder. A finished constructor therefore means the
 * accounts and client settings can be queried at once. Ports are not kept in memory: they are
 * looked up in the log file that the process is given at launch.
 */
#include "e2e/running_services.h"

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bloomlet::testing {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    throw std::runtime_error("cannot read " + file.string());
  }
  return nlohmann::json::parse(in);
}

}  // namespace

double UnixNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

RunningServices::RunningServices(double clockSpeed, const std::vector<std::string>& flags)
    : clockSpeed_(clockSpeed) {
  dataDir_ = root_ / "services";
  // Taken before the launch, so together with readyAt_ it brackets the whole start-up.
  startedBefore_ = UnixNow();
  std::vector<std::string> arguments = {BLOOMLET_SERVICES_BINARY,
                                        "--data-dir",
                                        dataDir_.string(),
                                        "--base-port",
                                        "0",
                                        "--clock-speed",
                                        std::to_string(clockSpeed)};
  arguments.insert(arguments.end(), flags.begin(), flags.end());
  process_ = std::make_unique<ChildProcess>(arguments, (root_ / "services.log").string());
  // One deadline covers all lines, so a program that keeps printing cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const std::optional<std::string> line = process_->ReadLine(deadline);
    if (!line) {
      // Throwing here skips the destructor: process_ is then released without SIGTERM.
      throw std::runtime_error("bloomlet-services did not get ready:\n" + process_->output());
    }
    if (*line == "ready") {
      break;
    }
  }
  readyAt_ = UnixNow();
  clientConfig_ = ReadJson(clientConfigPath());
  demo_ = ReadJson(dataDir_ / "demo_accounts.json");
}

RunningServices::~RunningServices() {
  process_->Signal(SIGTERM);
  process_->Wait(std::chrono::seconds(10));
  process_.reset();  // kills it if it still runs
}

// The reference points into demo_, so it must not outlive this object.
const nlohmann::json& RunningServices::Account(const std::string& userName) const {
  for (const nlohmann::json& account : demo_.at("accounts")) {
    if (account.at("user_name") == userName) {
      return account;
    }
  }
  throw std::runtime_error("no demo account " + userName);
}

std::uint16_t RunningServices::ListeningPort(const std::string& serverName) const {
  std::ifstream log(root_ / "services.log");
  const std::string mark = "[" + serverName + "] Listening on ";
  std::string line;
  while (std::getline(log, line)) {
    const std::size_t at = line.find(mark);
    // Without the mark, colon becomes npos too and the line is skipped. "[Garden Server] Listening
    // on host:4000" gives 4000, as the last colon precedes the port.
    const std::size_t colon = at == std::string::npos ? at : line.rfind(':');
    if (colon != std::string::npos && colon > at) {
      return static_cast<std::uint16_t>(std::stoul(line.substr(colon + 1)));
    }
  }
  return 0;
}

}  // namespace bloomlet::testing
