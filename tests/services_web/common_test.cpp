#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "services/clock/garden_clock.h"
#include "services/program/client_config_file.h"
#include "services/program/demo_seed.h"
#include "services/relay/membership.h"
#include "services/store/garden_store.h"
#include "services/web/tls_certificate.h"
#include "store_test_support.h"
#include "support/read_file.h"

namespace bloomlet::services {
namespace {

using bloomlet::testing::TempFolder;

using bloomlet::testing::ReadFile;

// The mask drops the file type bits: 0100600 becomes 0600. `info` starts zeroed, so a failed stat
// gives mode 0, which does not match 0600.
mode_t Mode(const std::filesystem::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

bool CertificateCovers(const std::filesystem::path& path, const std::string& host, bool ip) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr);
  std::fclose(file);
  // Certificates list IP addresses and DNS names as different kinds of entry, so each needs its
  // own OpenSSL call. Both return 1 for a match and 0 or a negative number otherwise; comparing
  // with 1 keeps an error from counting as covered.
  const bool covers = ip ? X509_check_ip_asc(certificate, host.c_str(), 0) == 1
                         : X509_check_host(certificate, host.data(), host.size(), 0, nullptr) == 1;
  X509_free(certificate);
  return covers;
}

TEST(TlsCertificateTest, MakesAPrivateKeyAndACertificateForTheLoopbackNames) {
  const TempFolder directory{"bloomlet-services"};
  const TlsCertificate files = TlsCertificate::Ensure(directory.path(), {});
  EXPECT_EQ(Mode(files.privateKeyFile), 0600u);
  EXPECT_NE(ReadFile(files.privateKeyFile).find("PRIVATE KEY"), std::string::npos);
  EXPECT_TRUE(CertificateCovers(files.certificateFile, "127.0.0.1", true));
  EXPECT_TRUE(CertificateCovers(files.certificateFile, "localhost", false));
  EXPECT_FALSE(CertificateCovers(files.certificateFile, "example.com", false));
}

TEST(TlsCertificateTest, KeepsAGoodPairAndReplacesABadOne) {
  const TempFolder directory{"bloomlet-services"};
  const TlsCertificate files = TlsCertificate::Ensure(directory.path(), {});
  const std::string certificate = ReadFile(files.certificateFile);
  TlsCertificate::Ensure(directory.path(), {"127.0.0.1"});
  EXPECT_EQ(ReadFile(files.certificateFile), certificate);

  TlsCertificate::Ensure(directory.path(), {"10.1.2.3"});
  EXPECT_NE(ReadFile(files.certificateFile), certificate);
  EXPECT_TRUE(CertificateCovers(files.certificateFile, "10.1.2.3", true));

  std::ofstream(files.privateKeyFile) << "not a key";
  TlsCertificate::Ensure(directory.path(), {});
  EXPECT_NE(ReadFile(files.privateKeyFile).find("PRIVATE KEY"), std::string::npos);
  EXPECT_EQ(Mode(files.privateKeyFile), 0600u);
}

TEST(GardenClockTest, RunsAtItsSpeed) {
  const GardenClock clock(3600.0, 1000);
  EXPECT_GE(clock.Now(), 1000);
  // One garden hour ahead is about one real second away.
  const auto delay = clock.RealDelayUntil(clock.Now() + 3600);
  // At 3600 garden seconds per real second, 3600 garden seconds take 1000 ms. The lower bound
  // allows for time passing between the two clock reads, the upper one for rounding up by a
  // millisecond.
  EXPECT_GT(delay.count(), 900);
  EXPECT_LE(delay.count(), 1001);
  // Garden time 0 lies before the start at 1000, and a moment in the past gives a delay of zero,
  // not a negative one.
  EXPECT_EQ(clock.RealDelayUntil(0).count(), 0);
  EXPECT_THROW(GardenClock(0.0, 0), std::invalid_argument);
  EXPECT_THROW(GardenClock(-2.0, 0), std::invalid_argument);
}

TEST(LoginIdTest, ParsesTheTwoKinds) {
  const auto password = LoginId::Parse("INPP.romeo");
  ASSERT_TRUE(password);
  EXPECT_EQ(password->kind, LoginId::Kind::kPassword);
  EXPECT_EQ(password->userName, "romeo");
  // The name itself holds a dot here, so a further dot after the prefix must not make the id
  // invalid.
  EXPECT_EQ(LoginId::Parse("INFB.j.doe")->kind, LoginId::Kind::kFacebook);
  // In order: nothing at all, a prefix without a name, no dot, a prefix in lower case, a space in
  // the name and an unknown prefix.
  for (const char* bad : {"", "INPP.", "INPProMeo", "inpp.romeo", "INPP.ro meo", "XXXX.romeo"}) {
    EXPECT_FALSE(LoginId::Parse(bad)) << bad;
  }
}

TEST(MembershipTest, BanWinsOverMembership) {
  Account account;
  account.vipExpiry = 200;
  // The expiry is exclusive: with 200, second 199 is still active and second 200 is not. At 100
  // the membership would be active, so kBanned there shows that the ban is decided first.
  EXPECT_EQ(CheckMembership(account, 199), MembershipStatus::kActive);
  EXPECT_EQ(CheckMembership(account, 200), MembershipStatus::kNoVip);
  account.banned = true;
  EXPECT_EQ(CheckMembership(account, 100), MembershipStatus::kBanned);
}

TEST(ClientConfigFileTest, WritesEveryServiceAddress) {
  const TempFolder directory{"bloomlet-services"};
  ClientConfigFile config;
  config.caFile = "/data/tls_certificate.pem";
  config.gardenWeb = {"127.0.0.1", 47801};
  config.publisherApi = {"127.0.0.1", 47802};
  config.publisherPortal = {"::1", 47803};
  config.vipPurchasePage = "https://127.0.0.1:47803/vip";
  config.loginServer = {"127.0.0.1", 47804};
  config.gameServer = {"127.0.0.1", 47805};
  config.relayServer = {"127.0.0.1", 47806};
  config.gardenServer = {"127.0.0.1", 47807};
  const auto path = config.Write(directory.path());
  const auto document = nlohmann::json::parse(ReadFile(path));
  EXPECT_EQ(document["ca_file"], "/data/tls_certificate.pem");
  EXPECT_EQ(document["garden_web"], "https://127.0.0.1:47801");
  EXPECT_EQ(document["publisher_api"], "https://127.0.0.1:47802");
  EXPECT_EQ(document["publisher_portal"], "https://[::1]:47803");
  EXPECT_EQ(document["vip_purchase_page"], "https://127.0.0.1:47803/vip");
  EXPECT_EQ(document["login_server"]["port"], 47804);
  EXPECT_EQ(document["game_server"]["port"], 47805);
  EXPECT_EQ(document["relay_server"]["port"], 47806);
  EXPECT_EQ(document["garden_server"]["host"], "127.0.0.1");
  EXPECT_EQ(document["garden_server"]["port"], 47807);
}

class DemoSeedTest : public ::testing::Test, public testing::StoreFixture {};

TEST_F(DemoSeedTest, SeedsAMarriedDemoCoupleWithAGardenAndTheFailureAccounts) {
  const DemoCredentials demo = DemoCredentials::Seed(*store, 5000);
  const DemoAccount* romeo = demo.Find("romeo");
  const DemoAccount* juliet = demo.Find("juliet");
  ASSERT_TRUE(romeo && juliet);
  const auto husband = store->Accounts().CheckPassword("romeo", romeo->password);
  ASSERT_TRUE(husband);
  EXPECT_EQ(store->Accounts().CheckPin(husband->userSN, *romeo->pin).outcome,
            PinOutcome::kAccepted);
  const auto couple = store->Accounts().FindCoupleOf(husband->userSN);
  ASSERT_TRUE(couple);
  EXPECT_EQ(couple->femaleSN, store->Accounts().FindByName("juliet")->userSN);
  const auto garden = GardenStore(store->Path()).Load(couple->weddingSN);
  ASSERT_TRUE(garden);
  EXPECT_FALSE(garden->myFlowerData.empty());
  EXPECT_FALSE(garden->mySeed.empty());
  EXPECT_FALSE(garden->myCouponData.empty());

  EXPECT_FALSE(store->Accounts().FindByName("nopin")->hasPin);
  EXPECT_FALSE(store->Accounts().FindCoupleOf(store->Accounts().FindByName("single")->userSN));
  EXPECT_EQ(CheckMembership(*store->Accounts().FindByName("novip"), store->Now()),
            MembershipStatus::kNoVip);
  EXPECT_TRUE(store->Accounts().FindByName("banned")->banned);
  EXPECT_LT(store->Accounts().FindByName("offline")->gameSessionExpiry, store->Now());
  ASSERT_FALSE(demo.vipCodes.empty());
  EXPECT_EQ(store->Accounts().RedeemVipCode(husband->userSN, demo.vipCodes[0].code).outcome,
            RedeemOutcome::kRedeemed);
}

TEST_F(DemoSeedTest, CredentialsFileIsPrivateAndReadsBack) {
  const DemoCredentials demo = DemoCredentials::Seed(*store, 5000);
  demo.Save(directory.path());
  EXPECT_EQ(Mode(directory.path() / DemoCredentials::kFileName), 0600u);
  const auto loaded = DemoCredentials::Load(directory.path());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->ToJson(), demo.ToJson());
  EXPECT_EQ(loaded->Describe().size(), demo.accounts.size() + demo.vipCodes.size());
}

}  // namespace
}  // namespace bloomlet::services
