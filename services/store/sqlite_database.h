#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/bytes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bloomlet::services {

// A failure of the database itself (open, prepare, step, commit). The message
// never carries bound values.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& what, bool diskFull = false)
      : std::runtime_error(what), diskFull_(diskFull) {}
  // The disk (or the file size limit) left no room for the change.
  bool DiskFull() const { return diskFull_; }

 private:
  bool diskFull_;
};

class SqliteStatement;

// One SQLite connection. Not thread-safe by itself: the owner serialises use.
class SqliteDatabase {
 public:
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs statements without parameters (schema, pragmas).
  void Execute(std::string_view sql);
  SqliteStatement Prepare(std::string_view sql);
  std::int64_t LastInsertRowId() const;
  int Changes() const;
  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// A prepared statement with bound parameters (1-based, as SQLite counts).
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindNull(int index);

  // Makes a kept statement ready for its next use: back to its start, no
  // values bound.
  SqliteStatement& Reset();
  // True while a row is available; false once the statement is done.
  bool Step();
  // Steps a statement that returns no rows.
  void Run();

  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// Opens a write transaction (BEGIN IMMEDIATE) and rolls it back unless
// Commit() ran. Commit() returns only once SQLite reports the commit done.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  void Commit();

 private:
  SqliteDatabase& db_;
  bool done_ = false;
};

// A savepoint inside an open transaction: Commit keeps its writes in the
// transaction; dropped without it, they are undone and the rest stays.
class SqliteSavepoint {
 public:
  explicit SqliteSavepoint(SqliteDatabase& db);
  ~SqliteSavepoint();
  SqliteSavepoint(const SqliteSavepoint&) = delete;
  SqliteSavepoint& operator=(const SqliteSavepoint&) = delete;

  void Commit();

 private:
  SqliteDatabase& db_;
  bool done_ = false;
};

}  // namespace bloomlet::services
