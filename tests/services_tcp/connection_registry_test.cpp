/*
 * Checks how the registry keeps connections, users and groups in step. The tests bind a connection
 * to a user, join it to a group, then look it up from either side. They hold the registry to two
 * rules: a user has one connection at a time, and a connection is in one group at a time.
 */
#include <gtest/gtest.h>

#include "services/tcp/connection_registry.h"

namespace bloomlet::services {
namespace {

using Ids = std::vector<ConnectionId>;

TEST(ConnectionRegistry, RoutesAGroupToEveryMemberAndForgetsRemovedOnes) {
  ConnectionRegistry registry;
  registry.Bind(1, 100);
  registry.Bind(2, 200);
  registry.Bind(3, 300);
  registry.Join(1, 7);
  registry.Join(2, 7);
  registry.Join(3, 8);
  EXPECT_EQ(registry.ConnectionsOfGroup(7), (Ids{1, 2}));
  EXPECT_EQ(registry.ConnectionsOfGroup(8), (Ids{3}));

  registry.Remove(1);
  EXPECT_EQ(registry.ConnectionsOfGroup(7), (Ids{2}));
  EXPECT_FALSE(registry.ConnectionOfUser(100));
  // Three users were bound and one was removed, which leaves two.
  EXPECT_EQ(registry.UserCount(), 2u);
}

TEST(ConnectionRegistry, ANewConnectionOfAUserReplacesTheOldOne) {
  ConnectionRegistry registry;
  registry.Bind(1, 100);
  registry.Join(1, 7);
  // Bind returns the connection it displaced: user 100 moves from connection 1 to connection 5, so
  // the result is 1.
  const std::optional<ConnectionId> previous = registry.Bind(5, 100);
  ASSERT_TRUE(previous);
  EXPECT_EQ(*previous, 1u);
  EXPECT_EQ(registry.ConnectionOfUser(100), 5u);
  // The replaced connection is out of the group; removing it later (as its
  // close does) must not unbind the new one.
  EXPECT_TRUE(registry.ConnectionsOfGroup(7).empty());
  registry.Remove(1);
  EXPECT_EQ(registry.ConnectionOfUser(100), 5u);
  EXPECT_EQ(registry.UserOf(5), 100u);
}

TEST(ConnectionRegistry, JoiningAnotherGroupLeavesTheFirst) {
  ConnectionRegistry registry;
  registry.Bind(1, 100);
  registry.Join(1, 7);
  registry.Join(1, 9);
  EXPECT_TRUE(registry.ConnectionsOfGroup(7).empty());
  EXPECT_EQ(registry.GroupOf(1), 9u);
  // Only bound connections join.
  registry.Join(42, 9);
  EXPECT_EQ(registry.ConnectionsOfGroup(9), (Ids{1}));
}

}  // namespace
}  // namespace bloomlet::services
