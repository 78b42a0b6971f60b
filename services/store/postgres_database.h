#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/store/database.h"

struct pg_conn;
struct pg_result;

namespace bloomlet::services {

// One libpq connection to a PostgreSQL database, from a connection string
// (postgresql://…; a password comes best from PGPASSFILE or PGPASSWORD).
// Every write transaction first takes one advisory lock of the database, so
// writers are ordered as SQLite orders them and a read inside a transaction
// sees every commit before it. A statement runs as a one-off the first time
// and is prepared on the server from its second run. BEGIN and a savepoint's
// RELEASE travel with the statement after them. A lost connection is
// opened again before the next statement outside a transaction.
class PostgresDatabase : public Database {
 public:
  explicit PostgresDatabase(const std::string& locator);
  ~PostgresDatabase() override;
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  Kind GetKind() const override { return Kind::kPostgres; }
  const std::string& Name() const override { return name_; }
  void Execute(std::string_view sql) override;
  void ExecuteLater(std::string_view sql) override;
  Statement Prepare(std::string_view sql) override;
  int Changes() const override { return changes_; }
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

  // Notices (NOTIFY) of `channel` reach this connection from now on.
  void Listen(std::string_view channel);
  // The connection's socket, readable when a notice (or anything) arrived.
  int Socket();
  // The payloads of the notices that arrived, oldest first; never waits.
  std::vector<std::string> TakeNotices();

  // SQL with `?` and `?N` written as PostgreSQL's `$N`; `count` receives the
  // number of parameters.
  static std::string TranslatePlaceholders(std::string_view sql, int* count);

  // For statements: the connection, opened again when it was lost.
  pg_conn* Connection();
  // Sends what ExecuteLater (or Begin) left for the next statement.
  void Flush();
  // Counts the connections opened; a statement prepared on an older one
  // prepares again.
  std::uint64_t Generation() const { return generation_; }
  std::string NextStatementName() { return "s" + std::to_string(++statements_); }
  void SetChanges(int changes) { changes_ = changes; }

 private:
  pg_result* Run(const std::string& sql, const char* what);

  const std::string name_;
  const std::string locator_;
  // Statements without parameters sent before the next one.
  std::string pending_;
  pg_conn* conn_ = nullptr;
  std::uint64_t generation_ = 0;
  std::uint64_t statements_ = 0;
  int changes_ = 0;
};

// Throws StoreError for a failed result (and frees it); returns it otherwise.
pg_result* CheckResult(pg_conn* conn, pg_result* result, std::string_view what);

}  // namespace bloomlet::services
