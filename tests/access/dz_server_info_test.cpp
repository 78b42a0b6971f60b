/*
 * Checks the life of the shared store: it becomes its scene's instance when added, clears its
 * contents in the first frame, gives way to an earlier store and stays separate between scenes.
 */
#include "access/dz_server_info.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::access {
namespace {

TEST(DZServerInfo, StartInitialisesTheProfile) {
  engine::Scene scene;
  auto& store = scene.CreateNode("Store").AddComponent<DZServerInfo>();
  // The store is registered as soon as it is added, before any frame has run.
  ASSERT_EQ(DZServerInfo::Instance(scene), &store);
  {
    // The lock ends with this block, so it is not held while the frame resets the same fields.
    const auto lock = store.Lock();
    store.userInfo.szUserName = "old";
    store.userInfo.byUserNameHex = {1, 2};
    store.userInfo.dwUserSN = 9;
    store.gameServerList.push_back({1, 2, "Main"});
    store.serverInfo.loginServerIp = "127.0.0.1";
    store.serverInfo.gameServerPort = 7;
  }
  scene.Frame(0.016);

  const auto lock = store.Lock();
  EXPECT_TRUE(store.gameServerList.empty());
  EXPECT_EQ(store.userInfo.szUserName, "");
  EXPECT_TRUE(store.userInfo.byUserNameHex.empty());
  EXPECT_EQ(store.userInfo.dwUserSN, 0u);
  EXPECT_EQ(store.serverInfo.loginServerIp, "");
  EXPECT_EQ(store.serverInfo.gameServerPort, 0);
}

TEST(DZServerInfo, SecondStoreDestroysItsOwnNode) {
  engine::Scene scene;
  auto& first = scene.CreateNode("Store").AddComponent<DZServerInfo>();
  engine::Node& second = scene.CreateNode("Store2");
  second.AddComponent<DZServerInfo>();
  // The duplicate takes its whole node with it, and the first store stays the instance.
  scene.Frame(0.016);
  EXPECT_EQ(DZServerInfo::Instance(scene), &first);
  EXPECT_EQ(scene.Find("Store2"), nullptr);
}

TEST(DZServerInfo, EachSceneHasItsOwnStore) {
  engine::Scene a;
  engine::Scene b;
  auto& storeA = a.CreateNode("Store").AddComponent<DZServerInfo>();
  auto& storeB = b.CreateNode("Store").AddComponent<DZServerInfo>();
  EXPECT_NE(&storeA, &storeB);
  // The lookup depends on the scene, so a second scene does not disturb the first.
  EXPECT_EQ(DZServerInfo::Instance(b), &storeB);
}

}  // namespace
}  // namespace bloomlet::access
