#include "services/store/store_database.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "services/store/store_schema.h"

namespace bloomlet::services {
namespace {

constexpr const char* kLeftAsItWas = "; the file was left as it was (move it away to start anew)";

// True when a database file is there. SQLite would take an empty file for a
// new database, so one that is there must hold something.
bool CheckExistingFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    throw StoreError("database " + path + " is not a regular file");
  }
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    throw StoreError("database " + path + " cannot be read: " + error.message());
  }
  if (size == 0) {
    throw StoreError("database " + path + " is empty (0 bytes), not a database" + kLeftAsItWas);
  }
  return true;
}

// Reads every page before anything is written, so a damaged file is refused
// as it is.
void CheckIntegrity(Database& db, const std::string& path) {
  std::string verdict;
  try {
    auto check = db.Prepare("PRAGMA quick_check(1)");
    verdict = check.Step() ? check.Text(0) : std::string("no answer");
  } catch (const StoreError& error) {
    verdict = error.what();
  }
  if (verdict != "ok") {
    throw StoreError("database " + path + " is damaged (" + verdict + ")" + kLeftAsItWas);
  }
}

void RestrictFileModes(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ignored;
    std::filesystem::permissions(
        path + suffix, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        ignored);
  }
}

UnixSeconds SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

StoreDatabase::StoreDatabase(StoreOptions options) : options_(std::move(options)) {
  if (IsPostgresLocator(options_.path)) {
    db_ = OpenDatabase(options_.path);
  } else {
    const bool existed = CheckExistingFile(options_.path);
    db_ = OpenDatabase(options_.path);
    // The journal files SQLite makes take the database file's mode.
    RestrictFileModes(options_.path);
    db_->Execute("PRAGMA busy_timeout = 5000");
    if (existed) {
      CheckIntegrity(*db_, options_.path);
    }
    db_->Execute("PRAGMA journal_mode = WAL");
    db_->Execute("PRAGMA synchronous = FULL");
    db_->Execute("PRAGMA foreign_keys = ON");
  }
  ApplySchema(*db_);
}

StoreDatabase::~StoreDatabase() = default;

UnixSeconds StoreDatabase::Now() const {
  return options_.now ? options_.now() : SystemNow();
}

void RequireChange(Database& db, const char* what) {
  if (db.Changes() == 0) {
    throw StoreError(std::string(what) + ": no such record");
  }
}

}  // namespace bloomlet::services
