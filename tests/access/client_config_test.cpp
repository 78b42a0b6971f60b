#include "access/client_config.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace bloomlet::access {
namespace {

TEST(ClientConfig, FileOverridesTheDefaults) {
  std::string error;
  // The garden address is given whole, while the publisher's is given as host and port and gains
  // https and a path. The portal is left out and must keep its default. The login_server entry
  // must not make parsing fail.
  const auto config = ClientConfig::FromJSON(
      R"({"ca_file":"/tmp/ca.pem","garden_web":"https://127.0.0.1:9001/garden",
          "publisher_api":{"host":"127.0.0.1","port":9002},"vip_purchase_page":"https://x/vip",
          "login_server":{"host":"127.0.0.1","port":1}})",
      &error);
  ASSERT_TRUE(config.has_value()) << error;
  EXPECT_EQ(config->caFile, "/tmp/ca.pem");
  EXPECT_EQ(config->GardenWebPage("authenticate.php?version=1026"),
            "https://127.0.0.1:9001/garden/authenticate.php?version=1026");
  EXPECT_EQ(config->PublisherApiPage("request.php?action=0"),
            "https://127.0.0.1:9002/appapi/gardenapi/request.php?action=0");
  EXPECT_EQ(config->FacebookLoginPage(),
            ClientConfig{}.publisherPortal + "/play/games/login.aspx?id=facebook&gsid=231");
  EXPECT_EQ(config->vipPurchasePage, "https://x/vip");
}

TEST(ClientConfig, RejectsWhatItCannotUse) {
  for (const char* text :
       {"", "[]", R"({"garden_web":"http://127.0.0.1:1"})", R"({"garden_web":7})",
        R"({"publisher_api":{"host":"127.0.0.1","port":0}})",
        R"({"publisher_api":{"host":"","port":80}})", R"({"ca_file":1})",
        R"({"vip_purchase_page":"http://127.0.0.1:47803/vip"})",
        R"({"vip_purchase_page":"https2//127.0.0.1/vip"})"}) {
    std::string error;
    EXPECT_FALSE(ClientConfig::FromJSON(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(ClientConfig, FlagBeatsEnvironmentAndAMissingFileIsAnError) {
  const auto dir = std::filesystem::temp_directory_path() / "bloomlet-config-test";
  std::filesystem::create_directories(dir);
  const std::string flagged = (dir / "flag.json").string();
  const std::string env = (dir / "env.json").string();
  // The two files name different addresses, so the result tells which one was read.
  std::ofstream(flagged) << R"({"garden_web":"https://flag:1"})";
  std::ofstream(env) << R"({"garden_web":"https://env:1"})";
  ::setenv(ClientConfig::kEnvironmentVariable, env.c_str(), 1);

  std::string error;
  const char* withFlag[] = {"app", "--client-config", flagged.c_str()};
  // The flag and its file may be two arguments or one joined by '='; the variable is set
  // throughout and must lose to both.
  EXPECT_EQ(ClientConfig::Resolve(3, withFlag, &error)->gardenWeb, "https://flag:1");
  const std::string joined = "--client-config=" + flagged;
  const char* withJoined[] = {"app", joined.c_str()};
  EXPECT_EQ(ClientConfig::Resolve(2, withJoined, &error)->gardenWeb, "https://flag:1");
  const char* plain[] = {"app"};
  EXPECT_EQ(ClientConfig::Resolve(1, plain, &error)->gardenWeb, "https://env:1");

  ::setenv(ClientConfig::kEnvironmentVariable, (dir / "missing.json").c_str(), 1);
  // A variable that names a missing file is an error that mentions the file, not a silent return
  // to the defaults.
  EXPECT_FALSE(ClientConfig::Resolve(1, plain, &error).has_value());
  EXPECT_NE(error.find("missing.json"), std::string::npos);
  const char* dangling[] = {"app", "--client-config"};
  EXPECT_FALSE(ClientConfig::Resolve(2, dangling, &error).has_value());

  ::unsetenv(ClientConfig::kEnvironmentVariable);
  // With the variable gone and no flag the defaults apply. Unsetting it also matters for later
  // tests, since the environment belongs to the whole process.
  EXPECT_EQ(ClientConfig::Resolve(1, plain, &error)->gardenWeb, ClientConfig{}.gardenWeb);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bloomlet::access
