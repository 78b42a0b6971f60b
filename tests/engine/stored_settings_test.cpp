/*
 * Checks that StoredSettings keeps typed values in a JSON file across instances, and what it does
 * with files it cannot fully read or write. Constructing an object loads the file, and a setter
 * writes it back at once, so a second object on the same path stands for the next run of the
 * program. Tests of bad input write the file by hand first and start a LogCapture before the
 * constructor, since loading is where the messages arise.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/log_capture.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"
#include "support/temp_folder.h"

namespace bloomlet::engine {
namespace {

class StoredSettingsTest : public ::testing::Test {
 protected:
  // The folders data/bloomlet are not created here, so the first write has to make them.
  StoredSettingsTest() { file_ = dir_ / "data" / "bloomlet" / "settings.json"; }
  const bloomlet::testing::TempFolder tempFolder_{"bloomlet-set"};
  const std::filesystem::path dir_ = tempFolder_.path();
  std::filesystem::path file_;
};

TEST_F(StoredSettingsTest, ValuesPersistAcrossRunsWithTheirTypes) {
  {
    StoredSettings s(file_);
    EXPECT_FALSE(s.HasKey("sound"));
    EXPECT_EQ(s.GetInt("sound", 1), 1);
    s.SetInt("sound", 0);
    // The smallest int is spelled this way because 2147483648 alone does not fit an int.
    s.SetInt("remember_id", -2147483647 - 1);
    s.SetFloat("volume", 0.1f);
    s.SetString("username", "somchai");
    // These bytes are not valid UTF-8: 0xCA opens a two-byte sequence, but 0xC7 cannot continue
    // one.
    s.SetString("thai", std::string("\xca\xc7\xd1\xca\xb4\xd5", 6));  // code page 874
    s.SetString("gone", "x");
    s.DeleteKey("gone");
  }
  // A new object on the same path sees only what reached the file.
  StoredSettings s(file_);
  EXPECT_EQ(s.GetInt("sound", 1), 0);
  EXPECT_EQ(s.GetInt("remember_id"), -2147483647 - 1);
  // Compared exactly, so the float must survive being written as text and read again.
  EXPECT_EQ(s.GetFloat("volume"), 0.1f);
  EXPECT_EQ(s.GetString("username"), "somchai");
  EXPECT_EQ(s.GetString("thai"), std::string("\xca\xc7\xd1\xca\xb4\xd5", 6));
  EXPECT_FALSE(s.HasKey("gone"));
  // Another type reads as the fallback.
  EXPECT_EQ(s.GetInt("username", 7), 7);
  EXPECT_EQ(s.GetString("sound", "none"), "none");
}

TEST_F(StoredSettingsTest, FileIsPrivateAndReplacedWholeWithNoTemporariesLeft) {
  StoredSettings s(file_);
  s.SetString("session_key", "abc");
  s.SetString("session_key", "def");
  struct stat st {};
  ASSERT_EQ(::stat(file_.c_str(), &st), 0);
  // Only the owner may read and write the file. For the folder below just the group and other bits
  // are checked, which must all be clear.
  EXPECT_EQ(st.st_mode & 0777, 0600);
  ASSERT_EQ(::stat(file_.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(file_.parent_path())) {
    ++entries;
  }
  // Two writes took place, yet settings.json is the only entry.
  EXPECT_EQ(entries, 1);
}

TEST_F(StoredSettingsTest, CorruptFileIsLoggedKeptAsideAndStartsEmpty) {
  std::filesystem::create_directories(file_.parent_path());
  std::ofstream(file_) << "{\"sound\": 0,";  // cut short
  LogCapture log;
  StoredSettings s(file_);
  EXPECT_FALSE(s.HasKey("sound"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as"));
  EXPECT_TRUE(std::filesystem::exists(file_.string() + ".corrupt"));
  s.SetInt("sound", 1);
  // s is still alive here, so the value must have been written by SetInt itself and not by a
  // destructor.
  EXPECT_EQ(StoredSettings(file_).GetInt("sound"), 1);
}

TEST_F(StoredSettingsTest, WrongValueTypesAreSkippedOthersKept) {
  std::filesystem::create_directories(file_.parent_path());
  // Only b is usable: a is an array, c is above the int limit of 2147483647, and the text in d has
  // no hex digits. One bad entry must not cost the others.
  std::ofstream(file_) << R"({"a": [1], "b": 5, "c": 99999999999, "d": {"hex": "zz"}})";
  LogCapture log;
  StoredSettings s(file_);
  EXPECT_EQ(s.GetInt("b"), 5);
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_FALSE(s.HasKey("c"));
  EXPECT_FALSE(s.HasKey("d"));
}

// A number beyond a float's range would come back as null from the next save.
TEST_F(StoredSettingsTest, WhatLoadsIsWrittenBackUnchanged) {
  std::filesystem::create_directories(file_.parent_path());
  std::ofstream(file_) << R"({"f": 1e39, "g": -1e39, "h": 0.5, "s": "\u00e9"})";
  LogCapture log;
  StoredSettings first(file_);
  EXPECT_FALSE(first.HasKey("f"));
  EXPECT_FALSE(first.HasKey("g"));
  EXPECT_EQ(first.GetFloat("h"), 0.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"f\" has a bad value"));
  // Two saves are compared with each other, not with the text written by hand, because the first
  // save drops f and g and may lay out the rest differently.
  ASSERT_TRUE(first.Save());
  std::ifstream written(file_);
  const std::string text((std::istreambuf_iterator<char>(written)),
                         std::istreambuf_iterator<char>());
  const StoredSettings second(file_);
  ASSERT_TRUE(second.Save());
  std::ifstream again(file_);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
            text);
}

TEST_F(StoredSettingsTest, TextThatOnlyLooksLikeUtf8IsKeptAsBytes) {
  // Overlong, surrogate and out-of-range forms: JSON text cannot hold them.
  for (const std::string bytes : {"\xC1\xA9", "\xED\xA0\x80", "\xF5\x80\x80\x80"}) {
    // Each round starts without a file, so a value left by the round before cannot satisfy the
    // check.
    std::filesystem::remove(file_);
    {
      StoredSettings first(file_);
      first.SetString("nick", bytes);
    }
    const StoredSettings second(file_);
    // Decoded loosely, C1 A9 would be the letter i, ED A0 80 the surrogate U+D800 and F5 80 80 80
    // the value 0x140000, above the Unicode limit of 0x10FFFF. The exact bytes must return
    // instead.
    EXPECT_EQ(second.GetString("nick"), bytes);
  }
}

TEST_F(StoredSettingsTest, UnwritableFolderIsLoggedAndValuesStayInMemory) {
  // A plain file in the folder's place blocks the write even for root, whom permission bits would
  // not stop.
  const auto blocked = dir_ / "blocked";
  std::ofstream(blocked) << "a file where the folder should be";
  StoredSettings s(blocked / "settings.json");
  LogCapture log;
  s.SetInt("sound", 0);
  EXPECT_EQ(s.GetInt("sound", 1), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Stored settings: cannot"));
}

TEST_F(StoredSettingsTest, DefaultPathFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv; after this, old only tells
  // whether the variable was set.
  const std::string saved = old != nullptr ? old : "";
  ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
  EXPECT_EQ(StoredSettings::DefaultPath(), dir_ / "bloomlet" / "settings.json");
  ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_NE(StoredSettings::DefaultPath().string().find(".local/share/bloomlet"),
            std::string::npos);
  // An unset variable is unset again rather than left empty, so later tests see the environment
  // they started with.
  if (old != nullptr) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

TEST_F(StoredSettingsTest, TwoScenesKeepTheirOwnSettings) {
  Scene a;
  Scene b;
  a.UseSettingsFile(dir_ / "a.json");
  b.UseSettingsFile(dir_ / "b.json");
  a.settings().SetString("username", "anna");
  EXPECT_FALSE(b.settings().HasKey("username"));
}

}  // namespace
}  // namespace bloomlet::engine
