#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/atomic_file.h"
#include "base/dispatcher.h"
#include "base/hex.h"
#include "base/owner_token.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

namespace bloomlet {
namespace {

using testing::ReadFile;

TEST(Hex, EncodesInEitherCaseAndDecodesBoth) {
  const Bytes bytes = {0x00, 0x9f, 0xA0, 0xff};
  EXPECT_EQ(HexEncode(bytes), "009FA0FF");
  EXPECT_EQ(HexEncode(bytes, HexLetters::Lower), "009fa0ff");
  EXPECT_EQ(HexEncode(std::string_view("\x01z", 2), HexLetters::Lower), "017a");
  EXPECT_EQ(HexDecode("009fA0FF"), bytes);
  EXPECT_EQ(HexDecode(""), Bytes{});
}

TEST(Hex, RefusesOddLengthsAndNonDigits) {
  for (const char* bad : {"0", "abc", "0g", "zz", "0 "}) {
    EXPECT_FALSE(HexDecode(bad).has_value()) << bad;
  }
  EXPECT_EQ(HexDigitValue('f'), 15);
  EXPECT_EQ(HexDigitValue('G'), -1);
}

TEST(ReplaceFileAtomically, WritesAPrivateFileAndMakesItsFolder) {
  const testing::TempFolder dir("bloomlet-base");
  const std::filesystem::path file = dir.path() / "new" / "settings.json";
  ASSERT_TRUE(ReplaceFileAtomically(file, "first"));
  ASSERT_TRUE(ReplaceFileAtomically(file, "second"));
  EXPECT_EQ(ReadFile(file), "second");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // No temporary is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(ReplaceFileAtomically, AFailureSaysWhyAndLeavesTheFile) {
  const testing::TempFolder dir("bloomlet-base");
  const std::filesystem::path file = dir.path() / "kept";
  ASSERT_TRUE(ReplaceFileAtomically(file, "old"));
  std::string error;
  // A folder in the way of the rename.
  std::filesystem::create_directory(dir.path() / "folder");
  EXPECT_FALSE(ReplaceFileAtomically(dir.path() / "folder", "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_FALSE(ReplaceFileAtomically(dir.path() / "kept" / "below", "x", &error));
}

TEST(OwnerToken, QueuedWorkIsDroppedOnceTheOwnerIsGone) {
  Dispatcher dispatcher;
  OwnerToken owner;
  int ran = 0;
  owner.InvokeUnlessGone(dispatcher, [&] { ++ran; });
  dispatcher.InvokePending();
  EXPECT_EQ(ran, 1);
  owner.InvokeUnlessGone(dispatcher, [&] { ++ran; });
  owner.Release();
  dispatcher.InvokePending();
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace bloomlet
