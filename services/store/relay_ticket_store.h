#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/bytes.h"
#include "services/store/store_database.h"
#include "services/store/store_records.h"

namespace bloomlet::services {

// One-time tickets for the exact bytes of a request that passed the relay.
// The login and game servers accept a request only against an unused one.
class RelayTicketStore {
 public:
  explicit RelayTicketStore(StoreDatabase& database);

  // Records that `message` (the exact bytes, size word first) passed the relay
  // for `target`.
  void Issue(RelayTarget target, const Bytes& message, std::uint32_t userSN);
  // The ticket's user SN (0: no account), used up; none without a ticket.
  std::optional<std::uint32_t> Consume(RelayTarget target, const Bytes& message);
  // Keeps a ticket in memory when the disk is too full to record it, so the
  // request reaches its server, which tells the user the disk is full. False
  // when too many are held already.
  bool Hold(RelayTarget target, const Bytes& message, std::uint32_t userSN);

 private:
  struct Held {
    std::uint32_t userSN = 0;
    UnixSeconds expiresAt = 0;
  };

  StoreDatabase& database_;
  std::mutex heldMutex_;
  std::unordered_map<std::string, Held> held_;  // by digest, guarded by heldMutex_
};

}  // namespace bloomlet::services
