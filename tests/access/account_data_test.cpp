#include "access/account_data.h"

#include <gtest/gtest.h>

#include "access/dz_server_info.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace bloomlet::access {
namespace {

// Every field is valid, so a test that spoils one knows which field caused the failure. The ccukey
// is above 2147483647 and needs an unsigned 32-bit value.
AccountInfo GoodAccount() {
  AccountInfo a;
  a.error_code = "0";
  a.usersn = "4242";
  a.ccukey = "3735928559";
  a.username = "Rose";
  a.usergender = "M";
  a.userexp = "100";
  a.userlevel = "12";
  a.weddingsn = "77";
  a.couplelevel = "3";
  a.coupleexp = "500";
  a.server_ip = "127.0.0.1";
  a.server_port = "7002";
  a.userden = "1000";
  a.usercash = "20";
  a.usernick_hex = "526f7365";
  a.usernick_size = "4";
  a.expiryunix = 1700000000;
  return a;
}

class AccountDataTest : public ::testing::Test {
 protected:
  engine::Scene scene;
  DZServerInfo& store = scene.CreateNode("Store").AddComponent<DZServerInfo>();
};

TEST_F(AccountDataTest, StoresEveryValue) {
  std::string error;
  ASSERT_TRUE(StoreAccountInfo(GoodAccount(), store, &error)) << error;
  const auto lock = store.Lock();
  const GameUserInfo& u = store.userInfo;
  EXPECT_EQ(u.dwUserSN, 4242u);
  EXPECT_EQ(u.dwUserCCU, 3735928559u);
  EXPECT_EQ(u.szUserName, "Rose");
  EXPECT_EQ(u.szLoginID, "INPP.Rose");
  EXPECT_EQ(u.byUserGender, 1);
  EXPECT_EQ(u.dwUserExp, 100u);
  EXPECT_EQ(u.byUserLevel, 12);
  EXPECT_EQ(u.dwWeddingSN, 77u);
  EXPECT_EQ(u.byUserCoupleLevel, 3);
  EXPECT_EQ(u.dwCoupleExp, 500u);
  EXPECT_EQ(store.szGardenIP, "127.0.0.1");
  EXPECT_EQ(store.wGardenPort, 7002);
  EXPECT_EQ(u.dwUserDen, 1000u);
  EXPECT_EQ(u.dwUserCash, 20u);
  EXPECT_EQ(u.byUserNameHex, (Bytes{'R', 'o', 's', 'e'}));
  EXPECT_EQ(u.iUserNameHexSize, 4);
  EXPECT_DOUBLE_EQ(u.vipExp, 1700000000);
}

TEST(AccountGender, OnlyUpperCaseMIsMale) {
  EXPECT_EQ(GenderFromText("M"), 1);
  for (const char* other : {"F", "", "m", "Male", " M"}) {
    EXPECT_EQ(GenderFromText(other), 2) << other;
  }
}

TEST_F(AccountDataTest, BadValueChangesNothingAndKeepsSecretsOutOfTheError) {
  // 256 is one too many for a byte, 70000 is above the 65535 of a port, "abc" has an odd number of
  // digits and "zz" is not hex.
  const std::pair<std::string AccountInfo::*, const char*> cases[] = {
      {&AccountInfo::ccukey, "12x"},      {&AccountInfo::usersn, ""},
      {&AccountInfo::userlevel, "256"},   {&AccountInfo::server_port, "70000"},
      {&AccountInfo::usersn, "-1"},       {&AccountInfo::usernick_hex, "abc"},
      {&AccountInfo::usernick_hex, "zz"}, {&AccountInfo::usernick_size, "four"},
  };
  for (const auto& [field, value] : cases) {
    AccountInfo account = GoodAccount();
    account.*field = value;
    std::string error;
    EXPECT_FALSE(StoreAccountInfo(account, store, &error)) << value;
    EXPECT_FALSE(error.empty());
    // An empty string is found in any text, so searching the error for it would prove nothing.
    if (!std::string(value).empty()) {
      EXPECT_EQ(error.find(value), std::string::npos) << error;
    }
    // All cases share one store, so a partial write from an earlier case would show here too.
    const auto lock = store.Lock();
    EXPECT_EQ(store.userInfo.dwUserSN, 0u);
    EXPECT_EQ(store.userInfo.szUserName, "");
    EXPECT_EQ(store.szGardenIP, "");
  }
}

}  // namespace
}  // namespace bloomlet::access
