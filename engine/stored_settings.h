#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace bloomlet::engine {

// Settings by key (int, float or string), read from one file when made and
// written back after every change by atomic replace (a temporary file in the
// same folder, flushed to disk, renamed over the old one), mode 0600. A
// file that cannot be read is logged and moved aside as "<file>.corrupt";
// the settings then start empty. A failed write is logged; the values stay
// in memory. A key that is not UTF-8 is refused (logged). Safe to use from
// any thread.
class StoredSettings {
 public:
  explicit StoredSettings(std::filesystem::path file);

  // $XDG_DATA_HOME/bloomlet/settings.json, else ~/.local/share/bloomlet/...
  static std::filesystem::path DefaultPath();
  const std::filesystem::path& file() const { return file_; }

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);

  void SetInt(const std::string& key, std::int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // The stored value, or `fallback` when the key is missing or holds
  // another type.
  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;

  // Writes the file now; false (logged) when that failed.
  bool Save() const;

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  void Load();
  void Set(const std::string& key, Value value);
  bool SaveLocked() const;
  template <typename T>
  T Get(const std::string& key, T fallback) const;

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, Value> values_;
};

}  // namespace bloomlet::engine
