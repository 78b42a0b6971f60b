/*
 * Exercises SecureEncryption, which seals a text into one string and opens it again. The sealed
 * string carries the hex digits, a ':' and then the key, checksum and switching digit, so
 * DecryptPacket needs no other input. Malformed or altered input yields the ErrorHandler text
 * instead of an exception, and the failure tests compare with that.
 */
#include "net/secure_encryption.h"

#include <gtest/gtest.h>

namespace bloomlet::net {
namespace {

constexpr const char* kError = SecureEncryption::ErrorHandler;

TEST(SecureEncryption, AnEmptyTextSealsToTheSeparatorAnd47Characters) {
  const std::string sealed = SecureEncryption::EncryptPacket("");
  // An empty text has no hex digits, which leaves ':' + 6 key characters + 40 checksum digits + 1
  // switching digit = 48.
  ASSERT_EQ(sealed.size(), 48u);
  EXPECT_EQ(sealed[0], ':');
  EXPECT_EQ(SecureEncryption::DecryptPacket(sealed), "");
}

TEST(SecureEncryption, RoundTripsForEachSwitchingDigit) {
  const std::string texts[] = {"a", "0AFF3C", "user_name-42", "{\"code\":1,\"text\":\"ok\"}",
                               std::string(500, 'z')};
  for (int switching = 0; switching <= 2; ++switching) {
    for (const std::string& text : texts) {
      const std::string sealed = SecureEncryption::EncryptPacket(text, switching, "a1b2c3");
      // Every byte of text becomes two hex digits, so "a" seals to 2 + 48 = 50 characters.
      EXPECT_EQ(sealed.size(), text.size() * 2 + 48);
      EXPECT_EQ(sealed.back(), '0' + switching);
      EXPECT_EQ(SecureEncryption::DecryptPacket(sealed), text);
    }
  }
  EXPECT_EQ(SecureEncryption::DecryptPacket(SecureEncryption::EncryptPacket("random key")),
            "random key");
}

TEST(SecureEncryption, TheLayoutIsHexXorKeyChecksumSwitch) {
  // "A" ^ 'a' = 0x20; then ":" key, 40 checksum digits and the digit.
  const std::string sealed = SecureEncryption::EncryptPacket("A", 1, "abcdef");
  EXPECT_EQ(sealed.substr(0, 9), "20:abcdef");
}

TEST(SecureEncryption, AnyChangedCharacterBreaksTheSeal) {
  const std::string sealed = SecureEncryption::EncryptPacket("hello world", 0, "0f1e2d");
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    if (sealed[i] == ':')
      continue;
    std::string changed = sealed;
    // The replacement differs from the original and is a valid digit in each position, even as the
    // switching digit, so the layout stays well formed and the checksum has to notice the change.
    changed[i] = sealed[i] == '1' ? '2' : '1';
    EXPECT_EQ(SecureEncryption::DecryptPacket(changed), kError) << i;
  }
}

struct Broken {
  const char* name;
  std::string text;
};

class SecureEncryptionErrors : public ::testing::TestWithParam<Broken> {};

TEST_P(SecureEncryptionErrors, ReturnError) {
  EXPECT_EQ(SecureEncryption::DecryptPacket(GetParam().text), kError);
}

// The text gives 6 hex digits and the result 54 characters. Its last one is the switching digit,
// which two cases below replace.
std::string Sealed() {
  return SecureEncryption::EncryptPacket("abc", 2, "123456");
}

// The cases break the layout in different places. "ShortTail" has 12 characters after the ':'
// where 47 are needed, and "OddHex" makes 7 hex digits, which do not pair up into bytes.
INSTANTIATE_TEST_SUITE_P(
    SecureEncryption, SecureEncryptionErrors,
    ::testing::Values(Broken{"Empty", ""}, Broken{"NoSeparator", "616263123456"},
                      Broken{"ShortTail", "00:123456abcdef"},
                      Broken{"NonDigitSwitch", Sealed().substr(0, Sealed().size() - 1) + "x"},
                      Broken{"SwitchOutOfRange", Sealed().substr(0, Sealed().size() - 1) + "7"},
                      Broken{"OddHex", "1" + Sealed()}, Broken{"TextIsError", "Error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SecureEncryption, ASecondSeparatorEndsTheTail) {
  const std::string sealed = Sealed();
  // The tail ends at the second ':', so what follows it affects neither the checksum nor the text.
  EXPECT_EQ(SecureEncryption::DecryptPacket(sealed + ":extra"), "abc");
}

}  // namespace
}  // namespace bloomlet::net
