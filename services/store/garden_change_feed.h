#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bloomlet::services {

class PostgresDatabase;

// The notices GardenStore::Announce sends, on a connection of its own to the
// database at `path`: a garden server watches Socket() in its loop and calls
// Take() when it is readable. A notice arrives only once the group that sent
// it committed. On SQLite, where one garden server serves every couple,
// there are none and Socket() is -1. Failures throw StoreError.
class GardenChangeFeed {
 public:
  explicit GardenChangeFeed(const std::string& path);
  ~GardenChangeFeed();
  GardenChangeFeed(const GardenChangeFeed&) = delete;
  GardenChangeFeed& operator=(const GardenChangeFeed&) = delete;

  int Socket();
  // The payloads arrived so far, oldest first; never waits.
  std::vector<std::string> Take();

 private:
  std::unique_ptr<PostgresDatabase> db_;
};

}  // namespace bloomlet::services
