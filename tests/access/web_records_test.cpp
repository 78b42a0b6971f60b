/*
 * Checks how JSON text becomes the records used by the web clients. CreateFromJSON returns a
 * filled record, or no record and a reason if one is asked for. Missing keys are tolerated, while
 * a present key with a wrong type or an out-of-range number rejects the whole text.
 */
#include "access/web_records.h"

#include <gtest/gtest.h>

namespace bloomlet::access {
namespace {

TEST(WebRecords, ServerResponseReadsEveryKey) {
  const auto record = BLServerResponse::CreateFromJSON(
      R"({"error":false,"message":"ok","GM_RELAY_SERVER_IP":"127.0.0.1",
          "GM_RELAY_SERVER_PORT":9001,"GM_LS_SERVER_IP":"127.0.0.2","GM_LS_SERVER_PORT":9002,
          "GM_LS_SERVER_VERSION":"1.2.3","GM_GS_SERVER_PORT":9003})");
  ASSERT_TRUE(record.has_value());
  EXPECT_FALSE(record->error);
  EXPECT_EQ(record->message, "ok");
  EXPECT_EQ(record->GM_RELAY_SERVER_IP, "127.0.0.1");
  EXPECT_EQ(record->GM_RELAY_SERVER_PORT, 9001);
  EXPECT_EQ(record->GM_LS_SERVER_IP, "127.0.0.2");
  EXPECT_EQ(record->GM_LS_SERVER_PORT, 9002);
  EXPECT_EQ(record->GM_LS_SERVER_VERSION, "1.2.3");
  EXPECT_EQ(record->GM_GS_SERVER_PORT, 9003);
}

// Null counts as absent: both leave the field's default, so a short error reply is still a valid
// record.
TEST(WebRecords, AbsentAndNullKeysKeepDefaults) {
  const auto record = BLRelayResponse::CreateFromJSON(R"({"error":true,"session":null})");
  ASSERT_TRUE(record.has_value());
  EXPECT_TRUE(record->error);
  EXPECT_EQ(record->message, "");
  EXPECT_EQ(record->session, "");
  EXPECT_EQ(record->servertype, 0);
  EXPECT_EQ(record->vip_expiry, 0u);
}

// Numbers sent as strings stay strings, the expiry may be a fraction or a whole number, and an
// unknown key is skipped whatever it holds.
TEST(WebRecords, AccountInfoTakesStringsAndNumericExpiry) {
  const auto record = AccountInfo::CreateFromJSON(
      R"({"error_code":"0","usersn":"77","usergender":"M","usernick_hex":"4142",
          "expiryunix":1700000000.5,"unknown":[1,2]})");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->error_code, "0");
  EXPECT_EQ(record->usersn, "77");
  EXPECT_EQ(record->usergender, "M");
  EXPECT_EQ(record->usernick_hex, "4142");
  EXPECT_DOUBLE_EQ(record->expiryunix, 1700000000.5);
  EXPECT_EQ(AccountInfo::CreateFromJSON(R"({"expiryunix":5})")->expiryunix, 5.0);
}

struct BadText {
  const char* name;
  const char* text;
};

class WebRecordsRejects : public testing::TestWithParam<BadText> {};

TEST_P(WebRecordsRejects, WithAReason) {
  std::string error;
  EXPECT_FALSE(BLRelayResponse::CreateFromJSON(GetParam().text, &error).has_value());
  EXPECT_FALSE(error.empty());
}

// The numeric cases sit at the edges: 4294967296 is one above the largest unsigned 32-bit value
// and 2147483648 one above the largest signed one. Text isn't converted either, so `"false"` is no
// bool and 12 is no string.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebRecordsRejects,
    testing::Values(BadText{"Empty", ""}, BadText{"NotJson", "Error"},
                    BadText{"Truncated", R"({"error":false)"}, BadText{"Array", "[1]"},
                    BadText{"StringForBool", R"({"error":"false"})"},
                    BadText{"NumberForString", R"({"data":12})"},
                    BadText{"NegativeUnsigned", R"({"vip_expiry":-1})"},
                    BadText{"TooLargeUnsigned", R"({"vip_expiry":4294967296})"},
                    BadText{"FractionForInteger", R"({"servertype":1.5})"},
                    BadText{"TooLargeSigned", R"({"servertype":2147483648})"}),
    [](const auto& info) { return info.param.name; });

// Ports must fit 16 bits. A value of 65536 is refused instead of wrapping round to 0.
TEST(WebRecords, PortOutOfRangeIsRejected) {
  EXPECT_FALSE(BLServerResponse::CreateFromJSON(R"({"GM_LS_SERVER_PORT":65536})").has_value());
  EXPECT_TRUE(BLServerResponse::CreateFromJSON(R"({"GM_LS_SERVER_PORT":65535})").has_value());
}

TEST(WebRecords, SignedServerTypeAcceptsNegative) {
  EXPECT_EQ(BLRelayResponse::CreateFromJSON(R"({"servertype":-3})")->servertype, -3);
}

TEST(WebRecords, LoginAndPinRecords) {
  const auto login = LoginInfo::CreateFromJSON(R"({"error_code":"8","message":"m"})");
  ASSERT_TRUE(login.has_value());
  EXPECT_EQ(login->error_code, "8");
  EXPECT_EQ(login->session_key, "");
  // In these records error_code is a string, so a numeric 0 rejects the record although it looks
  // like a success code.
  EXPECT_FALSE(PinInfo::CreateFromJSON(R"({"error_code":0})").has_value());
}

}  // namespace
}  // namespace bloomlet::access
