#pragma once

// One bloomlet-cli process of an end-to-end test, fed commands on its
// standard input; its events are collected as they arrive.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/running_services.h"
#include "support/child_process.h"

namespace bloomlet::testing {

class Cli {
 public:
  using Json = nlohmann::json;

  // `flags` go to bloomlet-cli besides its configuration.
  Cli(const RunningServices& services, const std::string& name,
      const std::vector<std::string>& flags = {});

  const std::string& name() const { return name_; }
  void Send(const std::vector<std::string>& lines);
  // Takes what has arrived; true once the client has ended its output.
  bool Collect();
  std::vector<Json> Events(const std::string& kind) const;
  std::optional<Json> Last(const std::string& kind, const std::string& name = {}) const;
  // The first event after `afterSeq` that `match` accepts, collecting from
  // `others` meanwhile (so that no client stalls on a full pipe); none once
  // `limit` has passed.
  std::optional<Json> WaitFor(const std::function<bool(const Json&)>& match, std::uint64_t afterSeq,
                              std::chrono::seconds limit, const std::vector<Cli*>& others = {});
  // Sends `line` and waits for its "done" event.
  std::optional<Json> Command(const std::string& line, const std::vector<Cli*>& others = {},
                              std::chrono::seconds limit = std::chrono::seconds(30));
  // "field" and "snapshot": the event they answered with.
  std::optional<Json> Field(const std::vector<Cli*>& others = {});
  std::optional<Json> Snapshot(const std::vector<Cli*>& others = {});
  std::uint64_t lastSeq() const;
  const std::string& output() const { return process_.output(); }
  std::optional<int> Wait() { return process_.Wait(std::chrono::seconds(10)); }

 private:
  std::optional<Json> Answer(const std::string& command, const std::string& kind,
                             const std::vector<Cli*>& others);

  std::string name_;
  ChildProcess process_;
  std::vector<Json> events_;
};

// Runs the clients until all have ended (or `limit` passed).
void RunToEnd(const std::vector<Cli*>& clients, std::chrono::seconds limit);
// The "done" events that did not succeed, as text.
std::vector<std::string> FailedCommands(const Cli& cli);

}  // namespace bloomlet::testing
