#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "services/tcp/connection.h"

namespace bloomlet::services {

// Who is connected: each logged-in connection is bound to one user, and may
// join one group (the couple), so that a push can be routed to the users or
// the group it concerns. Thread-safe.
class ConnectionRegistry {
 public:
  // Binds `connection` to `user`. A user has at most one connection: the one
  // it had before, if any, is unbound and returned so the caller can close it.
  std::optional<ConnectionId> Bind(ConnectionId connection, std::uint32_t user);
  // Puts a bound connection in `group`, leaving the group it was in.
  void Join(ConnectionId connection, std::uint32_t group);
  void Remove(ConnectionId connection);

  std::optional<ConnectionId> ConnectionOfUser(std::uint32_t user) const;
  std::optional<std::uint32_t> UserOf(ConnectionId connection) const;
  std::optional<std::uint32_t> GroupOf(ConnectionId connection) const;
  // The group's connections, in ascending id order.
  std::vector<ConnectionId> ConnectionsOfGroup(std::uint32_t group) const;
  std::size_t UserCount() const;

 private:
  struct Entry {
    std::uint32_t user = 0;
    std::optional<std::uint32_t> group;
  };

  void LeaveGroup(ConnectionId connection, const Entry& entry);

  mutable std::mutex mutex_;
  std::unordered_map<ConnectionId, Entry> entries_;
  std::unordered_map<std::uint32_t, ConnectionId> byUser_;
  std::unordered_map<std::uint32_t, std::unordered_set<ConnectionId>> byGroup_;
};

}  // namespace bloomlet::services
