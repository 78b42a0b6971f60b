/*
 * Collects secrets in a set and replaces each occurrence in outgoing text with a marker. Numbers
 * are registered in their printed forms, so the same text search finds them. Scrub walks a JSON
 * value and sends its strings through Apply, which takes the lock per string.
 */
#include "apps/bloomlet-cli/redactor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

namespace bloomlet::cli {
namespace {

// Lowest byte first: 0x1234ABCD gives "CDAB3412".
std::string LittleEndianHex(std::uint32_t value, bool upper) {
  std::string hex;
  for (int i = 0; i < 4; ++i) {
    char digits[3];
    std::snprintf(digits, sizeof digits, upper ? "%02X" : "%02x", (value >> (8 * i)) & 0xFFu);
    hex += digits;
  }
  return hex;
}

}  // namespace

void Redactor::Add(const std::string& secret) {
  if (secret.size() < kShortestSecret) {
    return;
  }
  const std::lock_guard lock(mutex_);
  secrets_.insert(secret);
}

void Redactor::AddNumber(std::uint32_t secret) {
  if (secret == 0) {
    return;
  }
  Add(std::to_string(secret));
  Add(LittleEndianHex(secret, true));
  Add(LittleEndianHex(secret, false));
}

std::string Redactor::Apply(std::string text) const {
  const std::lock_guard lock(mutex_);
  // Longest first, so that a secret inside a longer one leaves no trace.
  std::vector<const std::string*> ordered;
  for (const std::string& s : secrets_) {
    ordered.push_back(&s);
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const std::string* a, const std::string* b) {
    return a->size() > b->size();
  });
  for (const std::string* secret : ordered) {
    // The search resumes after the inserted marker; otherwise a secret such as "redacted" would
    // match inside it forever.
    for (std::size_t at = text.find(*secret); at != std::string::npos;
         at = text.find(*secret, at + std::char_traits<char>::length(kMarker))) {
      text.replace(at, secret->size(), kMarker);
    }
  }
  return text;
}

void Redactor::Scrub(nlohmann::ordered_json& value) const {
  if (value.is_string()) {
    value = Apply(value.get<std::string>());
  } else if (value.is_array()) {
    for (auto& item : value) {
      Scrub(item);
    }
  } else if (value.is_object()) {
    // Keys cannot be renamed in place, so the object is rebuilt in its original order.
    nlohmann::ordered_json scrubbed = nlohmann::ordered_json::object();
    for (auto& [key, item] : value.items()) {
      Scrub(item);
      scrubbed[Apply(key)] = std::move(item);
    }
    value = std::move(scrubbed);
  }
}

}  // namespace bloomlet::cli
