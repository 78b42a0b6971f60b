/*
 * Picks the backend for a locator, masks passwords in locators, and implements the guards that
 * undo a transaction or savepoint left without Commit. Both guards work through a Database
 * reference, so the connection must outlive them.
 */
#include "services/store/database.h"

#include "base/log.h"
#include "services/store/postgres_database.h"
#include "services/store/sqlite_database.h"

namespace bloomlet::services {

bool IsPostgresLocator(std::string_view locator) {
  return locator.starts_with("postgresql://") || locator.starts_with("postgres://");
}

std::string RedactLocator(std::string_view locator) {
  if (!IsPostgresLocator(locator)) {
    return std::string(locator);
  }
  std::string text(locator);
  const std::size_t start = text.find("://") + 3;
  const std::size_t authorityEnd = std::min(text.find_first_of("/?", start), text.size());
  const std::size_t at = text.rfind('@', authorityEnd);
  if (at != std::string::npos && at >= start) {
    const std::size_t colon = text.find(':', start);
    if (colon < at) {
      text.replace(colon + 1, at - colon - 1, "***");
    }
  }
  for (std::size_t key = text.find("password=", start); key != std::string::npos;
       key = text.find("password=", key + 1)) {
    const char before = text[key - 1];
    // Only a whole parameter name counts: in "?sslpassword=x" the character before the match is
    // 'l', so it is skipped.
    if (before != '?' && before != '&') {
      continue;
    }
    const std::size_t value = key + 9;
    const std::size_t end = std::min(text.find('&', value), text.size());
    text.replace(value, end - value, "***");
  }
  return text;
}

std::unique_ptr<Database> OpenDatabase(const std::string& locator) {
  if (IsPostgresLocator(locator)) {
    return std::make_unique<PostgresDatabase>(locator);
  }
  return std::make_unique<SqliteDatabase>(locator);
}

Transaction::Transaction(Database& db, bool ordered) : db_(db) {
  db_.Begin(ordered);
}

Transaction::~Transaction() {
  if (!done_) {
    // An exception leaving a destructor would end the process, so a failed rollback is only
    // logged.
    try {
      db_.Rollback();
    } catch (const StoreError& error) {
      Log::Error(std::string("[Store] rollback failed: ") + error.what());
    }
  }
}

void Transaction::Commit() {
  db_.Commit();
  // Set only after the commit returned: if it throws, the destructor still rolls back.
  done_ = true;
}

Savepoint::Savepoint(Database& db) : db_(db) {
  db_.Execute("SAVEPOINT change");
}

Savepoint::~Savepoint() {
  if (!done_) {
    try {
      db_.Execute("ROLLBACK TO change");
      // ROLLBACK TO undoes the writes but leaves the savepoint open; RELEASE then removes it.
      db_.Execute("RELEASE change");
    } catch (const StoreError& error) {
      Log::Error(std::string("[Store] rollback to a savepoint failed: ") + error.what());
    }
  }
}

void Savepoint::Commit() {
  db_.ExecuteLater("RELEASE change");
  done_ = true;
}

}  // namespace bloomlet::services
