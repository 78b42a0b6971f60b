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

class SqliteStatement : public StatementBackend {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
      Fail(db_, "prepare failed");
    }
  }
  ~SqliteStatement() override { sqlite3_finalize(statement_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void Bind(int index, std::int64_t value) override {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
      Fail(db_, "bind failed");
    }
  }
  void Bind(int index, std::string_view text) override {
    if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
      Fail(db_, "bind failed");
    }
  }
  void BindNull(int index) override {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
      Fail(db_, "bind failed");
    }
  }
  void Reset() override {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  bool Step() override {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
      return true;
    }
    if (result == SQLITE_DONE) {
      return false;
    }
    Fail(db_, "step failed");
  }
  std::int64_t Int(int column) const override { return sqlite3_column_int64(statement_, column); }
  std::string Text(int column) const override {
    const auto* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
  }
  bool IsNull(int column) const override {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) : path_(path) {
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
  // SQLite refuses to close while a statement is unfinalized. A destructor must not throw, so the
  // failure is only logged.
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

Statement SqliteDatabase::Prepare(std::string_view sql) {
  return Statement(std::make_unique<SqliteStatement>(db_, sql));
}

int SqliteDatabase::Changes() const {
  return sqlite3_changes(db_);
}

void SqliteDatabase::Begin(bool) {
  Execute("BEGIN IMMEDIATE");
}

void SqliteDatabase::Commit() {
  Execute("COMMIT");
}

void SqliteDatabase::Rollback() {
  Execute("ROLLBACK");
}

void SqliteDatabase::SetCommitWaits(bool waits) {
  Execute(waits ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
}

std::int64_t SqliteDatabase::SchemaVersion() {
  Statement version = Prepare("PRAGMA user_version");
  return version.Step() ? version.Int(0) : 0;
}

void SqliteDatabase::SetSchemaVersion(std::int64_t version) {
  Execute("PRAGMA user_version = " + std::to_string(version));
}

bool SqliteDatabase::HasColumn(std::string_view table, std::string_view column) {
  Statement query = Prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
  query.Bind(1, table).Bind(2, column);
  return query.Step();
}

std::string SqliteDatabase::SchemaText(std::string_view schema) const {
  std::string text(schema);
  for (std::size_t at = text.find("{serial}"); at != std::string::npos;
       at = text.find("{serial}", at)) {
    text.replace(at, 8, "INTEGER PRIMARY KEY");
  }
  return text;
}

std::string SqliteDatabase::JsonWithIntegers(std::string_view column,
                                             std::initializer_list<std::string_view> keys) const {
  std::string expression = "json_set(" + std::string(column);
  for (const std::string_view key : keys) {
    expression += ", '$." + std::string(key) + "', ?";
  }
  return expression + ")";
}

std::string SqliteDatabase::IsJsonObject(std::string_view column) const {
  const std::string c(column);
  return "(CASE WHEN json_valid(" + c + ") THEN json_type(" + c + ") = 'object' ELSE 0 END)";
}

}  // namespace bloomlet::services
