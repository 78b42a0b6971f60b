#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace bloomlet::services {

class SqliteDatabase;

// Checkpoints the WAL of a database file on a thread of its own, so that a
// connection that hands its checkpoints over never waits for one when it
// commits. Like SQLite's automatic checkpoint, it runs once a commit of such
// a connection leaves `frames` frames or more in the WAL, and once more when
// it stops.
class WalCheckpointer {
 public:
  // Throws StoreError when its connection to `path` cannot be opened.
  explicit WalCheckpointer(const std::string& path, int frames = 1000);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // `db`, a connection to the same file, stops checkpointing at its commits
  // and leaves it to this checkpointer, which must outlive the connection.
  void Take(SqliteDatabase& db);

 private:
  static int OnCommit(void* self, sqlite3* db, const char* name, int frames);
  void Run();

  const int frames_;
  std::unique_ptr<SqliteDatabase> db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace bloomlet::services
