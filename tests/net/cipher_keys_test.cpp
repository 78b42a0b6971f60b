#include "net/cipher_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bloomlet::net {
namespace {

std::string Digits(std::size_t count, char digit = 'a') {
  return std::string(count, digit);
}

std::string ValidText() {
  return "# comment\n"
         "FIXED_CODE = 12ab\n"
         "LENGTH_MASK = ffff   # trailing comment\n"
         "LENGTH_CHECK_MASK = 0001\n"
         "CODE_SEED = 89abcdef\n"
         "LENGTH_KEY =\n  " +
         Digits(512, '0') + "\n  0102" + Digits(508, 'f') +
         "\n"
         "DATA_KEY = " +
         Digits(256, '1') + "\n " + Digits(254, '2') + " 3 4\n";
}

TEST(CipherKeys, ParsesEveryField) {
  const CipherKeys keys = CipherKeys::Parse(ValidText(), "test");
  EXPECT_EQ(keys.FIXED_CODE, 0x12AB);
  EXPECT_EQ(keys.LENGTH_MASK, 0xFFFF);
  EXPECT_EQ(keys.LENGTH_CHECK_MASK, 0x0001);
  EXPECT_EQ(keys.CODE_SEED, 0x89ABCDEFu);
  EXPECT_EQ(keys.lengthKey[0][0], 0x00);
  EXPECT_EQ(keys.lengthKey[128][0], 0x01);
  EXPECT_EQ(keys.lengthKey[128][1], 0x02);
  EXPECT_EQ(keys.lengthKey[255][1], 0xFF);
  EXPECT_EQ(keys.dataKey[0], 0x11);
  EXPECT_EQ(keys.dataKey[255], 0x34);
}

struct BadFile {
  const char* name;
  std::string text;
  const char* message;
};

class CipherKeysErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(CipherKeysErrors, NameTheFileAndTheFault) {
  try {
    CipherKeys::Parse(GetParam().text, "/some/keys.txt");
    FAIL() << "no error";
  } catch (const CipherKeysError& error) {
    const std::string what = error.what();
    EXPECT_NE(what.find("/some/keys.txt"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
  }
}

std::string Without(const std::string& name) {
  std::string text = ValidText();
  const auto at = text.find(name + " =");
  text.replace(at, name.size(), "# ");
  return text;
}

std::string ShortTable() {
  std::string text = ValidText();
  text.replace(text.find("0102"), 4, "01");
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    CipherKeys, CipherKeysErrors,
    ::testing::Values(
        BadFile{"Empty", "", "FIXED_CODE is missing"},
        BadFile{"MissingSeed", Without("CODE_SEED"), "CODE_SEED is missing"},
        BadFile{"ShortTable", ShortTable(), "LENGTH_KEY needs 1024 hexadecimal digits, has 1022"},
        BadFile{"TooFewDigits", "FIXED_CODE = 123\n", "FIXED_CODE needs 4 hexadecimal digits"},
        BadFile{"NotHex", "FIXED_CODE = 12g4\n", "line 1: 'g' is not a hexadecimal digit"},
        BadFile{"UnknownName", "SECRET = 00\n", "unknown name 'SECRET'"},
        BadFile{"Twice", "FIXED_CODE = 0000\nFIXED_CODE = 0000\n", "FIXED_CODE given twice"},
        BadFile{"DigitsFirst", "00ff\n", "before any NAME"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CipherKeys, AMissingFileIsNamed) {
  try {
    CipherKeys::LoadFromFile("/nonexistent/keys.txt");
    FAIL() << "no error";
  } catch (const CipherKeysError& error) {
    EXPECT_STREQ(error.what(), "Cipher key file /nonexistent/keys.txt cannot be read");
  }
}

TEST(CipherKeys, DefaultPathFollowsTheEnvironment) {
  ::setenv(CipherKeys::kEnvironmentVariable, "/tmp/other-keys.txt", 1);
  EXPECT_EQ(CipherKeys::DefaultPath(), "/tmp/other-keys.txt");
  ::unsetenv(CipherKeys::kEnvironmentVariable);
  EXPECT_EQ(std::filesystem::path(CipherKeys::DefaultPath()),
            std::filesystem::path(BLOOMLET_SOURCE_DIR) / "config/keys.txt");
}

TEST(CipherKeys, TheShippedFileLoads) {
  const CipherKeys keys =
      CipherKeys::LoadFromFile(std::string(BLOOMLET_SOURCE_DIR) + "/config/keys.txt");
  const CipherKeys& loaded = CipherKeys::Default();
  EXPECT_EQ(keys.CODE_SEED, loaded.CODE_SEED);
  EXPECT_EQ(keys.lengthKey, loaded.lengthKey);
  EXPECT_EQ(keys.dataKey, loaded.dataKey);
}

}  // namespace
}  // namespace bloomlet::net
