#pragma once

#include <cstdint>
#include <optional>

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

 private:
  StoreDatabase& database_;
};

}  // namespace bloomlet::services
