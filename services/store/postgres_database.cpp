/*
 * Runs the store's SQL, written with SQLite-style placeholders, on a PostgreSQL server through
 * libpq. Plain text goes through Run and bound statements through PostgresStatement; both hand
 * their results to CheckResult, which turns a failure into a StoreError. ExecuteLater only
 * collects text in pending_, which travels with the next text statement or is flushed ahead of a
 * bound one, so its errors surface at that later call. Connection() reopens a lost session and
 * raises generation_, which tells statements that the names they prepared are gone.
 */
#include "services/store/postgres_database.h"

#include <libpq-fe.h>

#include <cctype>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "base/log.h"

namespace bloomlet::services {
namespace {

// The advisory lock every write transaction takes first.
constexpr std::int64_t kWriterLock = 0x626c6f6f6d6c6574;  // "bloomlet"

// Messages of data exceptions (SQLSTATE class 22) quote the value that did
// not fit; the class is told instead.
std::string Reason(PGconn* conn, const PGresult* result) {
  // Without a result, only the connection holds a message.
  if (result == nullptr) {
    return PQerrorMessage(conn);
  }
  const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
  const std::string code = state != nullptr ? state : "";
  std::string reason;
  // Code 22003, a number out of range, ends up as "a value does not fit its column (SQLSTATE
  // 22003)".
  if (code.starts_with("22")) {
    reason = "a value does not fit its column";
  } else if (primary != nullptr) {
    reason = primary;
  } else {
    reason = PQerrorMessage(conn);
  }
  // PQerrorMessage ends in a newline, which would otherwise stand between the reason and its
  // SQLSTATE.
  while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) {
    reason.pop_back();
  }
  return code.empty() ? reason : reason + " (SQLSTATE " + code + ")";
}

bool IsDiskFull(const PGresult* result) {
  const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  return state != nullptr && std::string_view(state) == "53100";
}

// Replaces libpq's default of printing notices to stderr, such as the one for a CREATE TABLE IF
// NOT EXISTS that finds its table.
void IgnoreNotice(void*, const char*) {}

// A statement whose first Step() runs it and buffers the whole result; later steps only move row_
// through that buffer. It must not outlive its database, which it holds by reference.
class PostgresStatement : public StatementBackend {
 public:
  PostgresStatement(PostgresDatabase& db, std::string_view sql)
      : db_(db), sql_(PostgresDatabase::TranslatePlaceholders(sql, &parameters_)) {
    values_.resize(static_cast<std::size_t>(parameters_));
  }
  ~PostgresStatement() override {
    Clear();
    // A name exists only in the session that prepared it, so after a reconnect there is nothing to
    // deallocate.
    if (!name_.empty() && generation_ == db_.Generation()) {
      try {
        PQclear(PQexec(db_.Connection(), ("DEALLOCATE " + name_).c_str()));
      } catch (const StoreError&) {
        // The connection is gone, and the statement with it.
      }
    }
  }
  PostgresStatement(const PostgresStatement&) = delete;
  PostgresStatement& operator=(const PostgresStatement&) = delete;

  void Bind(int index, std::int64_t value) override { Value(index) = std::to_string(value); }
  void Bind(int index, std::string_view text) override { Value(index) = std::string(text); }
  void BindNull(int index) override { Value(index).reset(); }
  // Unlike sqlite3_reset, this drops the bindings too: a parameter not bound again is sent as
  // NULL.
  void Reset() override {
    Clear();
    for (auto& value : values_) {
      value.reset();
    }
  }
  // Past the last row this keeps returning false; the statement runs again only after Reset(). A
  // command without rows returns false at once.
  bool Step() override {
    if (result_ == nullptr) {
      Execute();
    }
    ++row_;
    return row_ < PQntuples(result_);
  }
  std::int64_t Int(int column) const override {
    const char* text = PQgetvalue(result_, row_, column);
    // Results come as text, where a boolean is "t" or "f"; these become 1 and 0, as SQLite gives
    // them. A NULL is empty text and reads as 0, so IsNull must tell the two apart.
    if (text[0] == 't' || text[0] == 'f') {
      return text[0] == 't' ? 1 : 0;
    }
    std::int64_t value = 0;
    std::from_chars(text, text + PQgetlength(result_, row_, column), value);
    return value;
  }
  std::string Text(int column) const override {
    return std::string(PQgetvalue(result_, row_, column),
                       static_cast<std::size_t>(PQgetlength(result_, row_, column)));
  }
  bool IsNull(int column) const override { return PQgetisnull(result_, row_, column) == 1; }

 private:
  // Indexes count from 1, as in SQLite.
  std::optional<std::string>& Value(int index) {
    if (index < 1 || index > parameters_) {
      throw StoreError("bind failed: the statement has no parameter " + std::to_string(index));
    }
    return values_[static_cast<std::size_t>(index - 1)];
  }

  void Clear() {
    PQclear(result_);
    result_ = nullptr;
    // One before the first row, since Step() increments before it looks.
    row_ = -1;
  }

  void Execute() {
    // The extended protocol takes one command per call, so waiting text such as BEGIN cannot be
    // prepended here and has to be sent first.
    db_.Flush();
    PGconn* conn = db_.Connection();
    std::vector<const char*> values;
    values.reserve(values_.size());
    for (const auto& value : values_) {
      values.push_back(value ? value->c_str() : nullptr);
    }
    // Compared after Connection(), which may just have reconnected and raised the generation.
    if (generation_ != db_.Generation()) {
      name_.clear();
    }
    // The first run goes unprepared, which spares a one-off statement the extra round trip; the
    // second run prepares it. After a reconnect runs_ is already above 0, so it is prepared again
    // at once.
    if (name_.empty() && runs_ > 0) {
      std::string name = db_.NextStatementName();
      PQclear(CheckResult(conn, PQprepare(conn, name.c_str(), sql_.c_str(), 0, nullptr),
                          "prepare failed"));
      // Kept only once the prepare succeeded, so a failed one leaves no name that the server does
      // not know.
      name_ = std::move(name);
      generation_ = db_.Generation();
    }
    ++runs_;
    PGresult* result = name_.empty() ? PQexecParams(conn, sql_.c_str(), parameters_, nullptr,
                                                    values.data(), nullptr, nullptr, 0)
                                     : PQexecPrepared(conn, name_.c_str(), parameters_,
                                                      values.data(), nullptr, nullptr, 0);
    result_ = CheckResult(conn, result, "step failed");
    // PQcmdTuples gives an empty string for commands without a count, which leaves changes at 0.
    const char* changed = PQcmdTuples(result_);
    int changes = 0;
    std::from_chars(changed, changed + std::char_traits<char>::length(changed), changes);
    db_.SetChanges(changes);
  }

  PostgresDatabase& db_;
  // Must stay declared before sql_: its initializer runs first, and then TranslatePlaceholders
  // stores the count here while sql_ is built.
  int parameters_ = 0;
  const std::string sql_;
  std::vector<std::optional<std::string>> values_;
  std::string name_;
  std::uint64_t generation_ = 0;
  int runs_ = 0;
  PGresult* result_ = nullptr;
  int row_ = -1;
};

}  // namespace

// Passes a good result on to the caller, who must PQclear it; a failed one is freed here.
PGresult* CheckResult(PGconn* conn, PGresult* result, std::string_view what) {
  const ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
    return result;
  }
  // Both read fields inside the result, so they come before PQclear.
  const std::string reason = Reason(conn, result);
  const bool diskFull = IsDiskFull(result);
  PQclear(result);
  throw StoreError(std::string(what) + ": " + reason, diskFull);
}

PostgresDatabase::PostgresDatabase(const std::string& locator)
    : name_(RedactLocator(locator)), locator_(locator) {
  conn_ = PQconnectdb(locator_.c_str());
  // A null connection means libpq could not allocate it; otherwise a failed one still has to be
  // finished.
  if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
    std::string reason = conn_ != nullptr ? PQerrorMessage(conn_) : "out of memory";
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) {
      reason.pop_back();
    }
    PQfinish(conn_);
    conn_ = nullptr;
    throw StoreError("cannot open database " + name_ + ": " + reason);
  }
  PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
  ++generation_;
  try {
    // A writer waits at most this long for another, as SQLite's busy timeout.
    Execute("SET lock_timeout = '5s'");
  } catch (...) {
    // The destructor does not run when a constructor throws, so the connection is closed here.
    PQfinish(conn_);
    throw;
  }
}

PostgresDatabase::~PostgresDatabase() {
  PQfinish(conn_);
}

PGconn* PostgresDatabase::Connection() {
  // PQstatus does not probe the server: it shows a loss that an earlier call ran into. That call
  // fails, and the next one reconnects here.
  if (PQstatus(conn_) != CONNECTION_OK) {
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) {
      throw StoreError("the connection to database " + name_ +
                       " is lost: " + PQerrorMessage(conn_));
    }
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
    ++generation_;
    Log::Warning("[Store] connected to database " + name_ + " again");
  }
  return conn_;
}

// Sends the waiting text and `sql` as one PQexec, which stops at the first error and returns only
// the last command's result. An error in the waiting text is therefore reported under `what`.
PGresult* PostgresDatabase::Run(const std::string& sql, const char* what) {
  PGconn* conn = Connection();
  const std::string text = std::exchange(pending_, std::string()) + sql;
  return CheckResult(conn, PQexec(conn, text.c_str()), what);
}

void PostgresDatabase::Flush() {
  if (!pending_.empty()) {
    // Emptied before Run, which would otherwise prepend the same text again.
    std::string sql = std::exchange(pending_, std::string());
    sql.resize(sql.size() - 2);  // the last "; "
    PQclear(Run(sql, "statement failed"));
  }
}

void PostgresDatabase::ExecuteLater(std::string_view sql) {
  pending_ += sql;
  pending_ += "; ";
}

void PostgresDatabase::Execute(std::string_view sql) {
  PGresult* result = Run(std::string(sql), "statement failed");
  const char* changed = PQcmdTuples(result);
  changes_ = 0;
  std::from_chars(changed, changed + std::char_traits<char>::length(changed), changes_);
  PQclear(result);
}

Statement PostgresDatabase::Prepare(std::string_view sql) {
  return Statement(std::make_unique<PostgresStatement>(*this, sql));
}

// An ordered transaction queues behind other ordered ones on the advisory lock, which the server
// releases at commit or rollback, so no unlock is needed.
void PostgresDatabase::Begin(bool ordered) {
  ExecuteLater(ordered ? "BEGIN; SELECT pg_advisory_xact_lock(" + std::to_string(kWriterLock) + ")"
                       : std::string("BEGIN"));
}

void PostgresDatabase::Listen(std::string_view channel) {
  Execute("LISTEN " + std::string(channel));
}

int PostgresDatabase::Socket() {
  return PQsocket(Connection());
}

std::vector<std::string> PostgresDatabase::TakeNotices() {
  // Takes in what has already arrived without waiting; with nothing there it still returns 1, and
  // the list comes back empty.
  if (PQconsumeInput(Connection()) != 1) {
    throw StoreError("reading notices from database " + name_ +
                     " failed: " + PQerrorMessage(conn_));
  }
  std::vector<std::string> notices;
  while (PGnotify* notice = PQnotifies(conn_)) {
    notices.emplace_back(notice->extra);
    PQfreemem(notice);
  }
  return notices;
}

void PostgresDatabase::Commit() {
  PGresult* result = Run("COMMIT", "commit failed");
  // COMMIT of a transaction a failed statement aborted rolls it back and
  // still succeeds.
  const bool committed = std::string_view(PQcmdStatus(result)) == "COMMIT";
  PQclear(result);
  if (!committed) {
    throw StoreError("commit failed: the transaction was rolled back");
  }
}

void PostgresDatabase::Rollback() {
  // What waits (BEGIN, a RELEASE) is of the transaction rolled back.
  pending_.clear();
  // If BEGIN was never sent, the server answers this with a mere warning, so it still succeeds.
  Execute("ROLLBACK");
}

void PostgresDatabase::SetCommitWaits(bool waits) {
  Execute(waits ? "SET synchronous_commit = on" : "SET synchronous_commit = off");
}

std::int64_t PostgresDatabase::SchemaVersion() {
  // to_regclass gives NULL for a missing table instead of an error, which would abort an open
  // transaction.
  Statement table = Prepare("SELECT to_regclass('schema_version') IS NULL");
  if (!table.Step() || table.Int(0) != 0) {
    return 0;
  }
  Statement query = Prepare("SELECT MAX(version) FROM schema_version");
  // MAX over an empty table still yields one row, holding NULL, which counts as version 0.
  return query.Step() && !query.IsNull(0) ? query.Int(0) : 0;
}

void PostgresDatabase::SetSchemaVersion(std::int64_t version) {
  Execute("CREATE TABLE IF NOT EXISTS schema_version(version BIGINT NOT NULL)");
  // Leaves the new version as the only row.
  Execute("DELETE FROM schema_version");
  Prepare("INSERT INTO schema_version(version) VALUES (?)").Bind(1, version).Run();
}

bool PostgresDatabase::HasColumn(std::string_view table, std::string_view column) {
  Statement query = Prepare(
      "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() AND "
      "table_name = ? AND column_name = ?");
  query.Bind(1, table).Bind(2, column);
  return query.Step();
}

// The collation and function come first so that the schema can use them, and both definitions can
// be run again on a database that has them.
std::string PostgresDatabase::SchemaText(std::string_view schema) const {
  // SQLite's NOCASE, for the names' columns, and the test of IsJsonObject.
  std::string text =
      "CREATE COLLATION IF NOT EXISTS nocase "
      "(provider = icu, locale = 'und-u-ks-level2', deterministic = false);\n"
      "CREATE OR REPLACE FUNCTION is_json_object(document TEXT) RETURNS BOOLEAN "
      "LANGUAGE plpgsql IMMUTABLE AS $body$ BEGIN "
      "RETURN jsonb_typeof(document::jsonb) = 'object'; "
      "EXCEPTION WHEN others THEN RETURN FALSE; END $body$;\n" +
      std::string(schema);
  const auto replaceAll = [&text](std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  };
  // SQLite's INTEGER holds 64 bits, PostgreSQL's only 32. The replacement is plain and
  // case-sensitive, so it reaches any capitalised INTEGER in the text, names and comments
  // included.
  replaceAll("INTEGER", "BIGINT");
  // The replacement brings its own PRIMARY KEY, so a schema column says only {serial}.
  replaceAll("{serial}", "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
  return text;
}

std::string PostgresDatabase::JsonWithIntegers(std::string_view column,
                                               std::initializer_list<std::string_view> keys) const {
  std::string expression = std::string(column) + "::jsonb";
  for (const std::string_view key : keys) {
    // Each key wraps the expression so far, so the placeholders stand in the order of `keys`: for
    // a and b, jsonb_set(jsonb_set(column::jsonb, '{a}', ...), '{b}', ...). The cast is needed
    // because to_jsonb accepts any type and the parameter has none. Keys are spliced in unescaped
    // and must be plain names.
    expression = "jsonb_set(" + expression + ", '{" + std::string(key) + "}', to_jsonb(?::bigint))";
  }
  return expression + "::text";
}

// Numbers placeholders as SQLite does: a bare ? takes one more than the highest so far. "a = ? AND
// b = ?3 AND c = ?" becomes $1, $3 and $4, with a count of 4. A repeated ?1 shares one parameter,
// as the count is the highest number, not the number of marks.
std::string PostgresDatabase::TranslatePlaceholders(std::string_view sql, int* count) {
  std::string out;
  out.reserve(sql.size() + 16);
  int highest = 0;
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote != 0) {
      out.push_back(c);
      // A doubled quote, as in 'it''s', closes and reopens the literal, so its text is still
      // copied unchanged.
      if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      out.push_back(c);
      continue;
    }
    // Outside quotes a ? is taken as a placeholder wherever it stands, so PostgreSQL's jsonb
    // operator ? cannot be used in this SQL.
    if (c != '?') {
      out.push_back(c);
      continue;
    }
    std::size_t end = i + 1;
    while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end]))) {
      ++end;
    }
    int number = highest + 1;
    if (end > i + 1) {
      std::from_chars(sql.data() + i + 1, sql.data() + end, number);
    }
    highest = std::max(highest, number);
    out += "$" + std::to_string(number);
    // The loop's own increment then lands on the first character after the digits.
    i = end - 1;
  }
  if (count != nullptr) {
    *count = highest;
  }
  return out;
}

// Calls the function that SchemaText defines, so the schema must have been applied first.
std::string PostgresDatabase::IsJsonObject(std::string_view column) const {
  return "is_json_object(" + std::string(column) + ")";
}

}  // namespace bloomlet::services
