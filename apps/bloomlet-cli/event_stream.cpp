/*
 * Builds, numbers, writes and keeps events. Emit works on a private copy until it has been
 * scrubbed, then takes the mutex that Find and lastSeq share, so numbers, lines and kept events
 * all follow one order.
 */
#include "apps/bloomlet-cli/event_stream.h"

#include <cmath>
#include <utility>

namespace bloomlet::cli {

EventStream::EventStream(std::FILE* out, const Redactor& redactor)
    : out_(out), redactor_(redactor) {}

void EventStream::Emit(const std::string& kind, Json fields) {
  Json event = Json::object();
  event["event"] = kind;
  // Holds the place: ordered_json keeps insertion order, so "seq" prints second although its
  // number is set under the lock.
  event["seq"] = 0;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  event["t"] = std::round(seconds * 1000.0) / 1000.0;
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) {
      event[key] = std::move(value);
    }
  }
  redactor_.Scrub(event);

  const std::lock_guard lock(mutex_);
  event["seq"] = ++seq_;
  if (out_ != nullptr) {
    // Invalid UTF-8 (a server's raw text) is replaced, never fatal.
    const std::string line =
        event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
  }
  kept_.push_back(std::move(event));
  // The 10001st event pushes out number 1.
  if (kept_.size() > kKept) {
    kept_.pop_front();
  }
}

std::optional<Json> EventStream::Find(std::uint64_t after,
                                      const std::function<bool(const Json&)>& match) const {
  const std::lock_guard lock(mutex_);
  for (const Json& event : kept_) {
    // `match` runs with the mutex held, so it must not call this stream.
    if (event.at("seq").get<std::uint64_t>() > after && match(event)) {
      return event;
    }
  }
  return std::nullopt;
}

std::uint64_t EventStream::lastSeq() const {
  const std::lock_guard lock(mutex_);
  return seq_;
}

}  // namespace bloomlet::cli
