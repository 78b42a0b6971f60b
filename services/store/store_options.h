#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "services/store/store_records.h"

namespace bloomlet::services {

struct StoreOptions {
  // The SQLite file, or a PostgreSQL connection string (postgresql://…);
  // the schema is created when missing.
  std::string path;
  int hashIterations = 100000;  // PBKDF2 rounds for new password and PIN hashes
  int pinAttemptLimit = 5;      // wrong PINs in a row that block the PIN
  // Real time; tests replace it to move past expiries.
  std::function<UnixSeconds()> now;

  std::chrono::seconds webSessionLifetime = std::chrono::hours(24 * 30);
  std::chrono::seconds relaySessionLifetime = std::chrono::hours(2);  // sliding
  std::chrono::seconds ccuKeyLifetime = std::chrono::hours(12);
  std::chrono::seconds facebookTokenLifetime = std::chrono::minutes(10);
  std::chrono::seconds pageTicketLifetime = std::chrono::minutes(5);
  std::chrono::seconds relayTicketLifetime = std::chrono::seconds(60);
  // Analytics records anyone may add: the newest this many are kept, none
  // older than the lifetime.
  std::int64_t analyticsLimit = 100000;
  std::chrono::seconds analyticsLifetime = std::chrono::hours(24 * 30);
};

}  // namespace bloomlet::services
