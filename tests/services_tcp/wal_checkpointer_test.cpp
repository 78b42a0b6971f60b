// WAL checkpoints on a thread of their own, over a real SQLite file.

#include "services/store/wal_checkpointer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "services/store/sqlite_database.h"
#include "support/temp_folder.h"

namespace bloomlet::services {
namespace {

using namespace std::chrono_literals;

class WalCheckpointerTest : public ::testing::Test {
 protected:
  WalCheckpointerTest() {
    SqliteDatabase db(Path());
    db.Execute("PRAGMA journal_mode = WAL");
    db.Execute("CREATE TABLE rows(data BLOB)");
  }
  std::string Path() const { return (directory_.path() / "wal.db").string(); }
  // What checkpoints copied into the file; the WAL holds the rest.
  std::uintmax_t FileSize() const { return std::filesystem::file_size(Path()); }

  // About 8 MB in 80 commits: 2,000 pages, twice SQLite's own checkpoint
  // threshold.
  static void Write(SqliteDatabase& db) {
    for (int i = 0; i < 80; ++i) {
      db.Execute("INSERT INTO rows VALUES (randomblob(100000))");
    }
  }

  const bloomlet::testing::TempFolder directory_{"bloomlet-wal"};
};

TEST_F(WalCheckpointerTest, AConnectionThatHandsItsCheckpointsOverNeverCheckpointsAtCommit) {
  WalCheckpointer checkpointer(Path(), 1 << 30);  // never due
  SqliteDatabase writer(Path());
  checkpointer.Take(writer);
  Write(writer);
  std::this_thread::sleep_for(200ms);
  EXPECT_LT(FileSize(), 1'000'000u);
}

TEST_F(WalCheckpointerTest, TheThreadCopiesTheWalOnceACommitLeavesEnoughFrames) {
  WalCheckpointer checkpointer(Path(), 100);
  SqliteDatabase writer(Path());
  checkpointer.Take(writer);
  Write(writer);
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (FileSize() < 8'000'000u && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_GE(FileSize(), 8'000'000u);
  Statement count = writer.Prepare("SELECT COUNT(*) FROM rows");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.Int(0), 80);
}

TEST_F(WalCheckpointerTest, AFileThatCannotBeOpenedIsAStoreError) {
  EXPECT_THROW(WalCheckpointer((directory_.path() / "missing" / "wal.db").string()), StoreError);
}

}  // namespace
}  // namespace bloomlet::services
