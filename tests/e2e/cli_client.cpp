/*
 * Implements the test side of a bloomlet-cli process: commands are written to its input, and each
 * output line is parsed as a JSON event and kept in events_. Collect is what moves output into
 * that list; the waiting functions call it repeatedly, and the lookups only search what has been
 * collected so far. Events are told apart in time by their seq number.
 */
#include "e2e/cli_client.h"

#include <thread>

namespace bloomlet::testing {

namespace {

std::vector<std::string> CliArguments(const RunningServices& services,
                                      const std::vector<std::string>& flags) {
  std::vector<std::string> arguments = {BLOOMLET_CLI_BINARY, "--config",
                                        services.clientConfigPath().string()};
  arguments.insert(arguments.end(), flags.begin(), flags.end());
  return arguments;
}

}  // namespace

// The log lies beside the services' data folder and is named after the client, so clients of the
// same services need different names.
Cli::Cli(const RunningServices& services, const std::string& name,
         const std::vector<std::string>& flags)
    : name_(name),
      process_(CliArguments(services, flags),
               (services.dataDir().parent_path() / (name + ".log")).string()) {}

void Cli::Send(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    process_.WriteLine(line);
  }
}

bool Cli::Collect() {
  const bool open = process_.Pump();
  // Lines are drained even when the output has just ended, so the final events are stored before
  // the caller hears of the end. A line that is not JSON makes parse throw.
  while (std::optional<std::string> line = process_.TakeLine()) {
    events_.push_back(Json::parse(*line));
  }
  return !open;
}

std::vector<Cli::Json> Cli::Events(const std::string& kind) const {
  std::vector<Json> found;
  for (const Json& e : events_) {
    if (e["event"] == kind) {
      found.push_back(e);
    }
  }
  return found;
}

std::optional<Cli::Json> Cli::Last(const std::string& kind, const std::string& name) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    // An empty `name` accepts any event of the kind; the default in value() lets events without a
    // name be compared instead of throwing.
    if ((*it)["event"] == kind && (name.empty() || it->value("name", "") == name)) {
      return *it;
    }
  }
  return std::nullopt;
}

std::uint64_t Cli::lastSeq() const {
  // 0 stands for no events yet.
  return events_.empty() ? 0 : events_.back()["seq"].get<std::uint64_t>();
}

std::optional<Cli::Json> Cli::WaitFor(const std::function<bool(const Json&)>& match,
                                      std::uint64_t afterSeq, std::chrono::seconds limit,
                                      const std::vector<Cli*>& others) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // Kept across rounds so that `match` sees an event at most once. Starting at 0 also lets events
  // collected before this call qualify if their seq is above afterSeq.
  std::size_t checked = 0;
  for (;;) {
    const bool ended = Collect();
    for (Cli* other : others) {
      other->Collect();
    }
    for (; checked < events_.size(); ++checked) {
      const Json& e = events_[checked];
      if (e["seq"].get<std::uint64_t>() > afterSeq && match(e)) {
        return e;
      }
    }
    // Checked after the scan, so an event in the client's last output can still match.
    if (ended || std::chrono::steady_clock::now() > end) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::optional<Cli::Json> Cli::Command(const std::string& line, const std::vector<Cli*>& others,
                                      std::chrono::seconds limit) {
  // Collecting first puts events that have already arrived behind the mark; otherwise the "done"
  // of an earlier command could be taken for this one's.
  Collect();
  const std::uint64_t after = lastSeq();
  Send({line});
  return WaitFor([](const Json& e) { return e["event"] == "done"; }, after, limit, others);
}

std::optional<Cli::Json> Cli::Answer(const std::string& command, const std::string& kind,
                                     const std::vector<Cli*>& others) {
  Collect();
  const std::uint64_t after = lastSeq();
  Send({command});
  return WaitFor([&kind](const Json& e) { return e["event"] == kind; }, after,
                 std::chrono::seconds(30), others);
}

std::optional<Cli::Json> Cli::Field(const std::vector<Cli*>& others) {
  return Answer("field", "field", others);
}

std::optional<Cli::Json> Cli::Snapshot(const std::vector<Cli*>& others) {
  return Answer("snapshot", "snapshot", others);
}

void RunToEnd(const std::vector<Cli*>& clients, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    bool allEnded = true;
    for (Cli* cli : clients) {
      // Collect stands before && so that it runs for every client in every round; the other order
      // would stop reading the rest once one was still open.
      allEnded = cli->Collect() && allEnded;
    }
    if (allEnded || std::chrono::steady_clock::now() > end) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::vector<std::string> FailedCommands(const Cli& cli) {
  std::vector<std::string> failed;
  for (const Cli::Json& done : cli.Events("done")) {
    if (done["ok"] != true) {
      failed.push_back(done.dump());
    }
  }
  return failed;
}

}  // namespace bloomlet::testing
