#include "engine/stored_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "base/log.h"

namespace bloomlet::engine {

namespace {

using Json = nlohmann::json;

std::string ErrnoText() {
  return std::strerror(errno);
}

bool IsUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80           ? 1
                            : (c >> 5) == 0x6  ? 2
                            : (c >> 4) == 0xE  ? 3
                            : (c >> 3) == 0x1E ? 4
                                               : 0;
    if (len == 0 || i + len > s.size()) {
      return false;
    }
    for (std::size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) {
        return false;
      }
    }
    i += len;
  }
  return true;
}

// Text that is not UTF-8 is kept byte for byte as {"hex": "..."}.
Json ToJson(const std::string& s) {
  if (IsUtf8(s)) {
    return s;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xF];
  }
  return Json{{"hex", hex}};
}

std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) {
    return std::nullopt;
  }
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (std::size_t k = 0; k < 2; ++k) {
      const char c = hex[i + k];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) {
        return std::nullopt;
      }
      value = value * 16 + d;
    }
    out += static_cast<char>(value);
  }
  return out;
}

// A number a float holds (perhaps rounded): one beyond its range would be
// written back as null.
bool IsFloat(double value) {
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

std::filesystem::path StoredSettings::DefaultPath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / "bloomlet" / "settings.json";
}

void StoredSettings::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    return;
  }
  std::string error;
  {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      error = "unreadable";
    } else {
      const Json doc = Json::parse(text.str(), nullptr, false);
      if (doc.is_discarded() || !doc.is_object()) {
        error = "not a settings object";
      } else {
        for (const auto& [key, value] : doc.items()) {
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

  const std::filesystem::path dir = file_.parent_path();
  std::error_code ec;
  if (!dir.empty() && !std::filesystem::exists(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      Log::Error("Stored settings: cannot make " + dir.string() + ": " + ec.message());
      return false;
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
  }
  std::string temp = file_.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());  // made with mode 0600
  if (fd < 0) {
    Log::Error("Stored settings: cannot write " + file_.string() + ": " + ErrnoText());
    return false;
  }
  bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
  const std::string failure = ok ? std::string() : ErrnoText();
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), file_.c_str()) != 0) {
    ok = false;
  }
  if (!ok) {
    Log::Error("Stored settings: cannot write " + file_.string() + ": " +
               (failure.empty() ? ErrnoText() : failure));
    ::unlink(temp.c_str());
    return false;
  }
  const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

void StoredSettings::Set(const std::string& key, Value value) {
  const std::lock_guard lock(mutex_);
  values_[key] = std::move(value);
  SaveLocked();
}

void StoredSettings::SetInt(const std::string& key, std::int32_t value) {
  Set(key, value);
}

void StoredSettings::SetFloat(const std::string& key, float value) {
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
  if (values_.erase(key) > 0) {
    SaveLocked();
  }
}

void StoredSettings::DeleteAll() {
  const std::lock_guard lock(mutex_);
  values_.clear();
  SaveLocked();
}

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
