#pragma once

#include <filesystem>
#include <string>

#include "support/postgres_server.h"
#include "support/temp_folder.h"

namespace bloomlet::testing {

// The two databases the stores run on.
enum class Backend { kSqlite, kPostgres };

inline const char* BackendName(Backend backend) {
  return backend == Backend::kSqlite ? "SQLite" : "PostgreSQL";
}

// For INSTANTIATE_TEST_SUITE_P over both backends.
struct BackendNamer {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return BackendName(info.param);
  }
};

// Where a test's database is: a file in the test's temporary directory, or
// a schema of its own on the test program's PostgreSQL server.
class TestDatabase {
 public:
  explicit TestDatabase(Backend backend)
      : backend_(backend),
        locator_(backend == Backend::kSqlite
                     ? (directory.path() / "test.db").string()
                     : bloomlet::testing::PostgresServer::Shared().NewDatabase()) {}

  Backend GetBackend() const { return backend_; }
  // What StoreOptions::path and GardenStore take.
  const std::string& Locator() const { return locator_; }
  // The SQLite file (whether or not the backend is SQLite).
  std::filesystem::path Path() const { return directory.path() / "test.db"; }

  const bloomlet::testing::TempFolder directory{"bloomlet-store"};

 private:
  const Backend backend_;
  const std::string locator_;
};

}  // namespace bloomlet::testing
