#pragma once

// The client's output: one JSON object per line, each with its kind
// ("event"), a sequence number ("seq", from 1) and the seconds since the
// stream began ("t"). Events are kept so that a script can wait for one that
// came before it asked (see Find). Secrets are scrubbed before anything is
// written or kept.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/bloomlet-cli/redactor.h"

namespace bloomlet::cli {

using Json = nlohmann::ordered_json;

class EventStream {
 public:
  // Oldest events are forgotten beyond this many.
  static constexpr std::size_t kKept = 10000;

  // Writes to `out` (not owned; null writes nothing).
  EventStream(std::FILE* out, const Redactor& redactor);

  // Any thread. `fields` must be an object (or null).
  void Emit(const std::string& kind, Json fields = Json::object());

  // The first kept event after sequence number `after` that `match` accepts.
  std::optional<Json> Find(std::uint64_t after,
                           const std::function<bool(const Json&)>& match) const;
  std::uint64_t lastSeq() const;

 private:
  std::FILE* const out_;
  const Redactor& redactor_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  mutable std::mutex mutex_;
  std::uint64_t seq_ = 0;
  std::deque<Json> kept_;
};

}  // namespace bloomlet::cli
