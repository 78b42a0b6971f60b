#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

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

// What a backend does behind a Statement.
class StatementBackend {
 public:
  virtual ~StatementBackend() = default;
  virtual void Bind(int index, std::int64_t value) = 0;
  virtual void Bind(int index, std::string_view text) = 0;
  virtual void BindNull(int index) = 0;
  virtual void Reset() = 0;
  virtual bool Step() = 0;
  virtual std::int64_t Int(int column) const = 0;
  virtual std::string Text(int column) const = 0;
  virtual bool IsNull(int column) const = 0;
};

// A prepared statement with bound parameters. SQL marks parameters with `?`
// (numbered in order) or `?N`; parameters and columns count as SQLite does:
// parameters from 1, columns from 0.
class Statement {
 public:
  explicit Statement(std::unique_ptr<StatementBackend> backend) : backend_(std::move(backend)) {}

  Statement& Bind(int index, std::int64_t value) {
    backend_->Bind(index, value);
    return *this;
  }
  Statement& Bind(int index, std::string_view text) {
    backend_->Bind(index, text);
    return *this;
  }
  Statement& BindNull(int index) {
    backend_->BindNull(index);
    return *this;
  }
  // Makes a kept statement ready for its next use: back to its start, no
  // values bound.
  Statement& Reset() {
    backend_->Reset();
    return *this;
  }
  // True while a row is available; false once the statement is done.
  bool Step() { return backend_->Step(); }
  // Steps a statement that returns no rows.
  void Run() {
    while (Step()) {
    }
  }

  std::int64_t Int(int column) const { return backend_->Int(column); }
  std::string Text(int column) const { return backend_->Text(column); }
  bool IsNull(int column) const { return backend_->IsNull(column); }

 private:
  std::unique_ptr<StatementBackend> backend_;
};

// One connection to the services' database: a SQLite file or a PostgreSQL
// server. The stores write their SQL once for both: `INSERT … ON CONFLICT`
// upserts, `RETURNING` for new keys, COALESCE, CASE, no booleans in results.
// Not thread-safe by itself: the owner serialises use.
class Database {
 public:
  enum class Kind { kSqlite, kPostgres };

  virtual ~Database() = default;

  virtual Kind GetKind() const = 0;
  // Where the database is, for messages: a path, or a connection string
  // with its password left out.
  virtual const std::string& Name() const = 0;

  // Runs statements without parameters (schema, pragmas).
  virtual void Execute(std::string_view sql) = 0;
  // As Execute, but a backend may send it with the next statement, which
  // then reports its failure (saves a round trip to a server).
  virtual void ExecuteLater(std::string_view sql) { Execute(sql); }
  virtual Statement Prepare(std::string_view sql) = 0;
  // Rows the last statement changed.
  virtual int Changes() const = 0;

  // A write transaction. `ordered`: ordered with every other ordered writer
  // of the database (SQLite orders every writer); else the transaction
  // orders itself with the locks it takes (GardenStore::TryLockCouple).
  virtual void Begin(bool ordered) = 0;
  // Returns only once the commit is durable; throws when it did not happen.
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // Whether this connection's commits wait for the disk; set outside a
  // transaction. A commit that does not wait survives a crash of the
  // process, not always a power cut.
  virtual void SetCommitWaits(bool waits) = 0;

  // The schema version stored in the database (0: none yet).
  virtual std::int64_t SchemaVersion() = 0;
  virtual void SetSchemaVersion(std::int64_t version) = 0;
  virtual bool HasColumn(std::string_view table, std::string_view column) = 0;
  // Schema text with this backend's types: INTEGER is a 64-bit integer and
  // `{serial}` a key the database numbers.
  virtual std::string SchemaText(std::string_view schema) const = 0;
  // An expression for the JSON text in `column` with each of `keys` set to
  // an integer parameter (`?`, in the order of the keys).
  virtual std::string JsonWithIntegers(std::string_view column,
                                       std::initializer_list<std::string_view> keys) const = 0;
  // A condition, true when the text in `column` is a JSON object; it never
  // fails, whatever the text.
  virtual std::string IsJsonObject(std::string_view column) const = 0;
};

// True for a PostgreSQL connection string (postgresql://… or postgres://…).
bool IsPostgresLocator(std::string_view locator);
// The locator with any password in it replaced by "***".
std::string RedactLocator(std::string_view locator);
// A connection to `locator`: a PostgreSQL connection string, else a SQLite
// file path (created when missing).
std::unique_ptr<Database> OpenDatabase(const std::string& locator);

// Opens a write transaction (ordered with the other writers unless
// `ordered` is false) and rolls it back unless Commit() ran.
class Transaction {
 public:
  explicit Transaction(Database& db, bool ordered = true);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

// A savepoint inside an open transaction: Commit keeps its writes in the
// transaction; dropped without it, they are undone and the rest stays.
class Savepoint {
 public:
  explicit Savepoint(Database& db);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;

  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace bloomlet::services
