/*
 * Listens for garden notices on a PostgreSQL connection of its own; for any other locator no
 * connection is opened, and the methods answer -1 and an empty list.
 */
#include "services/store/garden_change_feed.h"

#include "services/store/database.h"
#include "services/store/garden_store.h"
#include "services/store/postgres_database.h"

namespace bloomlet::services {

GardenChangeFeed::GardenChangeFeed(const std::string& path) {
  if (IsPostgresLocator(path)) {
    db_ = std::make_unique<PostgresDatabase>(path);
    db_->Listen(GardenStore::kGardenChannel);
  }
}

// Defined here because unique_ptr needs the complete PostgresDatabase type to delete it.
GardenChangeFeed::~GardenChangeFeed() = default;

int GardenChangeFeed::Socket() {
  return db_ ? db_->Socket() : -1;
}

std::vector<std::string> GardenChangeFeed::Take() {
  return db_ ? db_->TakeNotices() : std::vector<std::string>{};
}

}  // namespace bloomlet::services
