#include "services/store/sqlite_database.h"

#include <sqlite3.h>

#include <cerrno>
#include <utility>

#include "base/log.h"

namespace bloomlet::services {
namespace {

// No room: the disk, the user's quota or the file size limit. A failed write
// whose cause SQLite no longer has (a statement run through sqlite3_exec) is
// taken for one too.
bool IsDiskFull(sqlite3* db) {
  const int error = sqlite3_system_errno(db);
  const bool noRoom = error == ENOSPC || error == EDQUOT || error == EFBIG;
  const int code = sqlite3_extended_errcode(db);
  return (code & 0xff) == SQLITE_FULL || noRoom || (code == SQLITE_IOERR_WRITE && error == 0);
}

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  if (db == nullptr) {
    throw StoreError(std::string(what) + ": no database");
  }
  throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db), IsDiskFull(db));
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open database " + path + ": " + reason);
  }
  sqlite3_extended_result_codes(db_, 1);
}

SqliteDatabase::~SqliteDatabase() {
  if (sqlite3_close(db_) != SQLITE_OK) {
    Log::Error(std::string("[Store] closing the database failed: ") + sqlite3_errmsg(db_));
  }
}

void SqliteDatabase::Execute(std::string_view sql) {
  const std::string text(sql);
  char* message = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string reason = message != nullptr ? message : "unknown";
    sqlite3_free(message);
    throw StoreError("statement failed: " + reason, IsDiskFull(db_));
  }
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
  return SqliteStatement(db_, sql);
}

std::int64_t SqliteDatabase::LastInsertRowId() const {
  return sqlite3_last_insert_rowid(db_);
}

int SqliteDatabase::Changes() const {
  return sqlite3_changes(db_);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
      SQLITE_OK) {
    Fail(db_, "prepare failed");
  }
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
    Fail(db_, "bind failed");
  }
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8) != SQLITE_OK) {
    Fail(db_, "bind failed");
  }
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
    Fail(db_, "bind failed");
  }
  return *this;
}

SqliteStatement& SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  return *this;
}

bool SqliteStatement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) {
    return true;
  }
  if (result == SQLITE_DONE) {
    return false;
  }
  Fail(db_, "step failed");
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

std::int64_t SqliteStatement::Int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
}

bool SqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) {
  db_.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
  if (!done_) {
    try {
      db_.Execute("ROLLBACK");
    } catch (const StoreError& error) {
      Log::Error(std::string("[Store] rollback failed: ") + error.what());
    }
  }
}

void SqliteTransaction::Commit() {
  db_.Execute("COMMIT");
  done_ = true;
}

SqliteSavepoint::SqliteSavepoint(SqliteDatabase& db) : db_(db) {
  db_.Execute("SAVEPOINT change");
}

SqliteSavepoint::~SqliteSavepoint() {
  if (!done_) {
    try {
      db_.Execute("ROLLBACK TO change");
      db_.Execute("RELEASE change");
    } catch (const StoreError& error) {
      Log::Error(std::string("[Store] rollback to a savepoint failed: ") + error.what());
    }
  }
}

void SqliteSavepoint::Commit() {
  db_.Execute("RELEASE change");
  done_ = true;
}

}  // namespace bloomlet::services
