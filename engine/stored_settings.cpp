/*
 * Mirrors a map of typed settings in one JSON file: the constructor loads it, and a setter that
 * accepts its value rewrites the whole file. Setters funnel into Set and getters into Get, and
 * both work under the mutex. SaveLocked expects the caller to hold that mutex already, because
 * std::mutex cannot be locked twice by one thread.
 */
#include "engine/stored_settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "base/atomic_file.h"
#include "base/hex.h"
#include "base/log.h"
#include "base/utf8.h"

namespace bloomlet::engine {

namespace {

using Json = nlohmann::json;

// Text that is not UTF-8 is kept byte for byte as {"hex": "..."}.
Json ToJson(const std::string& s) {
  // The JSON library's dump throws on a string that is not UTF-8, so such text must be wrapped
  // before it enters the document; the single byte 0xFF becomes an object whose "hex" is "ff".
  if (IsValidUtf8(s)) {
    return s;
  }
  return Json{{"hex", HexEncode(s, HexLetters::Lower)}};
}

std::optional<std::string> FromHex(const std::string& hex) {
  const std::optional<Bytes> bytes = HexDecode(hex);
  if (!bytes) {
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

// A number a float holds (perhaps rounded): one beyond its range would be
// written back as null.
bool IsFloat(double value) {
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

std::filesystem::path StoredSettings::DefaultPath() {
  std::filesystem::path base;
  // Only an absolute path counts; an empty or relative value falls through to HOME, and without
  // that to the temporary directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / "bloomlet" / "settings.json";
}

// Takes no lock, since it is called only from the constructor, before another thread can reach the
// object.
void StoredSettings::Load() {
  std::error_code ec;
  // The error_code overload does not throw; a missing file is a normal first start and is not
  // logged.
  if (!std::filesystem::exists(file_, ec)) {
    return;
  }
  std::string error;
  {
    // The stream lives in an inner block so that the file is closed before it is renamed below.
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened; an empty one gets past this and fails as JSON
    // instead.
    if (!in) {
      error = "unreadable";
    } else {
      // With exceptions turned off, malformed text comes back as a discarded value.
      const Json doc = Json::parse(text.str(), nullptr, false);
      if (doc.is_discarded() || !doc.is_object()) {
        error = "not a settings object";
      } else {
        for (const auto& [key, value] : doc.items()) {
          // Whole numbers and floats stay separate types: 3 loads as an int and 3.0 as a float. An
          // integer such as 3000000000 does not fit, matches no later branch and is skipped with a
          // warning, while the other keys still load.
          if (value.is_number_integer() &&
              value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
              value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
            values_[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
          } else if (value.is_number_float() && IsFloat(value.get<double>())) {
            values_[key] = static_cast<float>(value.get<double>());
          } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
          } else if (value.is_object() && value.size() == 1 && value.contains("hex") &&
                     value["hex"].is_string() && FromHex(value["hex"].get<std::string>())) {
            // The condition has already decoded this same text, so the optional holds a value.
            values_[key] = *FromHex(value["hex"].get<std::string>());
          } else {
            Log::Warning("Stored setting \"" + key + "\" has a bad value and is ignored");
          }
        }
      }
    }
  }
  if (!error.empty()) {
    values_.clear();
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    // Moved aside before any setter can run, because the next save would replace the file and lose
    // its contents.
    std::filesystem::rename(file_, aside, ec);
    Log::Error("Stored settings " + file_.string() + " are " + error + "; kept as " +
               aside.string() + " and started empty");
  }
}

bool StoredSettings::Save() const {
  const std::lock_guard lock(mutex_);
  return SaveLocked();
}

bool StoredSettings::HasKey(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  return values_.contains(key);
}

bool StoredSettings::SaveLocked() const {
  // Starting from an object makes an empty map save as {} rather than null, which Load would
  // reject.
  Json doc = Json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      doc[key] = ToJson(*text);
    } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
      doc[key] = *i;
    } else {
      doc[key] = std::get<float>(value);
    }
  }
  const std::string data = doc.dump(2) + "\n";
  std::string error;
  if (!ReplaceFileAtomically(file_, data, &error)) {
    Log::Error("Stored settings: cannot write " + file_.string() + ": " + error);
    return false;
  }
  return true;
}

void StoredSettings::Set(const std::string& key, Value value) {
  // A bad key in the map would make dump throw on this save and on later ones too, so it is
  // stopped here.
  if (!IsValidUtf8(key)) {
    Log::Warning("Stored setting key \"" + HexEncode(key, HexLetters::Lower) +
                 "\" (hex) is not UTF-8 and is refused");
    return;
  }
  const std::lock_guard lock(mutex_);
  values_[key] = std::move(value);
  // The result is dropped: after a failed write the next save writes the whole map again, this
  // value included.
  SaveLocked();
}

void StoredSettings::SetInt(const std::string& key, std::int32_t value) {
  Set(key, value);
}

void StoredSettings::SetFloat(const std::string& key, float value) {
  // NaN and infinity would be written as null, which Load ignores, so the setting would be gone
  // after a restart.
  if (!std::isfinite(value)) {
    Log::Warning("Stored setting \"" + key + "\" refused a value that is not a number");
    return;
  }
  Set(key, value);
}

void StoredSettings::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

void StoredSettings::DeleteKey(const std::string& key) {
  const std::lock_guard lock(mutex_);
  // Deleting a missing key leaves the file untouched.
  if (values_.erase(key) > 0) {
    SaveLocked();
  }
}

// Returns a copy made under the lock, so no caller holds a reference into a map that another
// thread may change. There is no conversion: asking for a float where an int is stored gives the
// fallback.
template <typename T>
T StoredSettings::Get(const std::string& key, T fallback) const {
  const std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<T>(it->second)) {
    return fallback;
  }
  return std::get<T>(it->second);
}

std::int32_t StoredSettings::GetInt(const std::string& key, std::int32_t fallback) const {
  return Get<std::int32_t>(key, fallback);
}

float StoredSettings::GetFloat(const std::string& key, float fallback) const {
  return Get<float>(key, fallback);
}

std::string StoredSettings::GetString(const std::string& key, const std::string& fallback) const {
  return Get<std::string>(key, fallback);
}

}  // namespace bloomlet::engine
