#include "services/store/wal_checkpointer.h"

#include <sqlite3.h>

#include "base/log.h"
#include "services/store/sqlite_database.h"

namespace bloomlet::services {

WalCheckpointer::WalCheckpointer(const std::string& path, int frames)
    : frames_(frames), db_(std::make_unique<SqliteDatabase>(path)), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WalCheckpointer::Take(SqliteDatabase& db) {
  sqlite3_wal_hook(db.Handle(), &WalCheckpointer::OnCommit, this);
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int frames) {
  auto& checkpointer = *static_cast<WalCheckpointer*>(self);
  if (frames >= checkpointer.frames_) {
    {
      const std::lock_guard lock(checkpointer.mutex_);
      checkpointer.due_ = true;
    }
    checkpointer.wake_.notify_one();
  }
  return SQLITE_OK;
}

void WalCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return due_ || stop_; });
    const bool last = stop_;
    due_ = false;
    lock.unlock();
    try {
      // Passive: the writers go on meanwhile. (The pragma, unlike
      // sqlite3_wal_checkpoint, opens the file when the connection has not
      // read it yet.)
      db_->Execute("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const StoreError& error) {
      Log::Error(std::string("[Store] WAL checkpoint failed: ") + error.what());
    }
    lock.lock();
    if (last) {
      return;
    }
  }
}

}  // namespace bloomlet::services
