#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/store/database.h"

struct sqlite3;

namespace bloomlet::services {

// One SQLite connection to a database file. Transactions start with BEGIN
// IMMEDIATE: one writer at a time, the others wait for it.
class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  Kind GetKind() const override { return Kind::kSqlite; }
  const std::string& Name() const override { return path_; }
  void Execute(std::string_view sql) override;
  Statement Prepare(std::string_view sql) override;
  int Changes() const override;
  void Begin(bool ordered) override;
  void Commit() override;
  void Rollback() override;
  void SetCommitWaits(bool waits) override;
  std::int64_t SchemaVersion() override;
  void SetSchemaVersion(std::int64_t version) override;
  bool HasColumn(std::string_view table, std::string_view column) override;
  std::string SchemaText(std::string_view schema) const override;
  std::string JsonWithIntegers(std::string_view column,
                               std::initializer_list<std::string_view> keys) const override;
  std::string IsJsonObject(std::string_view column) const override;

  sqlite3* Handle() const { return db_; }

 private:
  const std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace bloomlet::services
