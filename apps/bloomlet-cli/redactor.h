#pragma once

// Keeps secrets out of what the client prints: every known secret (password,
// PIN, session key, CCU key) found in a text is replaced by a marker.

#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bloomlet::cli {

class Redactor {
 public:
  static constexpr const char* kMarker = "[redacted]";
  // Shorter secrets would mask ordinary words and numbers.
  static constexpr std::size_t kShortestSecret = 4;

  // Any thread. A secret shorter than kShortestSecret is ignored.
  void Add(const std::string& secret);
  // Also its decimal text and the hexadecimal text of its four little-endian
  // bytes (both cases).
  void AddNumber(std::uint32_t secret);

  std::string Apply(std::string text) const;
  // Every string in `value`, keys included, recursively.
  void Scrub(nlohmann::ordered_json& value) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::string> secrets_;
};

}  // namespace bloomlet::cli
