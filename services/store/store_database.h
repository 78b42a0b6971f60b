#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "services/store/database.h"
#include "services/store/store_options.h"
#include "services/store/store_records.h"

namespace bloomlet::services {

// The one connection the stores of one database share (a SQLite file with
// WAL journal and synchronous=FULL, or PostgreSQL), with its schema, its
// clock and the mutex that orders its users. A caller holds Lock() for as
// long as it uses Sql().
class StoreDatabase {
 public:
  explicit StoreDatabase(StoreOptions options);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  const StoreOptions& Options() const { return options_; }
  UnixSeconds Now() const;

  [[nodiscard]] std::unique_lock<std::mutex> Lock() const { return std::unique_lock(mutex_); }
  Database& Sql() const { return *db_; }

 private:
  const StoreOptions options_;
  mutable std::mutex mutex_;
  std::unique_ptr<Database> db_;
};

// Throws StoreError when an update touched no row.
void RequireChange(Database& db, const char* what);

}  // namespace bloomlet::services
