#pragma once

#include <memory>
#include <string>

#include "support/temp_folder.h"

namespace bloomlet::testing {

// A PostgreSQL server of the test program's own: a cluster made with initdb
// in a temporary folder (for tests fsync off), started with pg_ctl, listening only on
// a unix socket in that folder, and stopped when the program ends. Run as
// root, the server runs as the `postgres` system user. The programs are
// taken from $BLOOMLET_POSTGRES_BIN, else /usr/lib/postgresql/15/bin.
class PostgresServer {
 public:
  // The server, started on first use. Throws std::runtime_error, saying
  // what is missing, when it cannot start.
  static PostgresServer& Shared();

  // A server of its own; `durable`: commits reach the disk (fsync on), as
  // on a real server, for benchmarks.
  explicit PostgresServer(bool durable);
  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  // A connection string to a new, empty schema of its own.
  std::string NewDatabase();

 private:
  std::string bin_;
  TempFolder folder_{"bloomlet-pg"};
  std::string data_;
  bool started_ = false;
  int schemas_ = 0;
};

}  // namespace bloomlet::testing
