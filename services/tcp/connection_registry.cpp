/*
 * Keeps three maps in step under one mutex: connection to user and group, user to connection, and
 * group to its set of connections. Bind creates an entry, Join can then place it in a group, and
 * Remove undoes both. Lookups return copies, so a result may be out of date once the lock is
 * released.
 */
#include "services/tcp/connection_registry.h"

#include <algorithm>

namespace bloomlet::services {

std::optional<ConnectionId> ConnectionRegistry::Bind(ConnectionId connection, std::uint32_t user) {
  const std::lock_guard lock(mutex_);
  std::optional<ConnectionId> previous;
  const auto owner = byUser_.find(user);
  // With user 5 on connection 3, Bind(7, 5) drops entry 3 with its group membership and returns 3.
  // A later Remove(3) then finds no entry and leaves the new binding alone.
  if (owner != byUser_.end() && owner->second != connection) {
    previous = owner->second;
    const auto entry = entries_.find(owner->second);
    if (entry != entries_.end()) {
      LeaveGroup(owner->second, entry->second);
      entries_.erase(entry);
    }
  }
  const auto existing = entries_.find(connection);
  // A connection that binds as another user gives up its old user and group first, or byUser_
  // would keep pointing the old user here. Binding the same user again keeps the group.
  if (existing != entries_.end() && existing->second.user != user) {
    LeaveGroup(connection, existing->second);
    byUser_.erase(existing->second.user);
    entries_.erase(existing);
  }
  entries_[connection].user = user;
  byUser_[user] = connection;
  return previous;
}

void ConnectionRegistry::Join(ConnectionId connection, std::uint32_t group) {
  const std::lock_guard lock(mutex_);
  const auto entry = entries_.find(connection);
  // Only a bound connection can join; otherwise the call does nothing.
  if (entry == entries_.end()) {
    return;
  }
  LeaveGroup(connection, entry->second);
  entry->second.group = group;
  byGroup_[group].insert(connection);
}

void ConnectionRegistry::Remove(ConnectionId connection) {
  const std::lock_guard lock(mutex_);
  const auto entry = entries_.find(connection);
  if (entry == entries_.end()) {
    return;
  }
  LeaveGroup(connection, entry->second);
  const auto owner = byUser_.find(entry->second.user);
  if (owner != byUser_.end() && owner->second == connection) {
    byUser_.erase(owner);
  }
  entries_.erase(entry);
}

std::optional<ConnectionId> ConnectionRegistry::ConnectionOfUser(std::uint32_t user) const {
  const std::lock_guard lock(mutex_);
  const auto owner = byUser_.find(user);
  if (owner == byUser_.end()) {
    return std::nullopt;
  }
  return owner->second;
}

std::optional<std::uint32_t> ConnectionRegistry::UserOf(ConnectionId connection) const {
  const std::lock_guard lock(mutex_);
  const auto entry = entries_.find(connection);
  if (entry == entries_.end()) {
    return std::nullopt;
  }
  return entry->second.user;
}

std::optional<std::uint32_t> ConnectionRegistry::GroupOf(ConnectionId connection) const {
  const std::lock_guard lock(mutex_);
  const auto entry = entries_.find(connection);
  if (entry == entries_.end()) {
    return std::nullopt;
  }
  return entry->second.group;
}

std::vector<ConnectionId> ConnectionRegistry::ConnectionsOfGroup(std::uint32_t group) const {
  const std::lock_guard lock(mutex_);
  std::vector<ConnectionId> members;
  const auto found = byGroup_.find(group);
  if (found != byGroup_.end()) {
    members.assign(found->second.begin(), found->second.end());
  }
  std::sort(members.begin(), members.end());
  return members;
}

std::size_t ConnectionRegistry::UserCount() const {
  const std::lock_guard lock(mutex_);
  return byUser_.size();
}

// Expects mutex_ to be held. It leaves entry.group as it is, so callers overwrite or erase the
// entry afterwards. A group's set goes with its last member, so byGroup_ keeps no empty sets.
void ConnectionRegistry::LeaveGroup(ConnectionId connection, const Entry& entry) {
  if (!entry.group) {
    return;
  }
  const auto found = byGroup_.find(*entry.group);
  if (found == byGroup_.end()) {
    return;
  }
  found->second.erase(connection);
  if (found->second.empty()) {
    byGroup_.erase(found);
  }
}

}  // namespace bloomlet::services
