/*
 * Checks how Resources turns a path without extension into text, sprites, clips and animation
 * sets, using small files written to a temporary folder. A test writes its files through the
 * fixture, builds a Resources on that folder and loads from it; the order matters, because a
 * folder is listed once and the listing is kept. A failed load comes back empty or null, and where
 * the log message matters too, a LogCapture is started before the load that should fail.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/log_capture.h"
#include "engine/animation_set.h"
#include "engine/audio_clip.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "support/temp_folder.h"

namespace bloomlet::engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {}
  void Write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories((root_ / path).parent_path());
    // The stream is a temporary, so it is flushed and closed when the statement ends and the file
    // is complete before a test loads it.
    std::ofstream(root_ / path, std::ios::binary) << bytes;
  }
  static std::string Le32(std::uint32_t v) {
    // Lowest byte first, as RIFF stores its numbers: 8000 is 0x1F40 and gives 40 1F 00 00.
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
  }
  // A 16-bit mono WAVE at `rate` holding `samples` samples.
  static std::string Wav(std::uint32_t rate, std::uint32_t samples) {
    // Lengths are passed because the literals hold zero bytes, which would otherwise end them
    // early. The fields are PCM, one channel, the rate, bytes per second at two per sample, block
    // size 2 and 16 bits.
    std::string fmt = std::string("\x01\x00\x01\x00", 4) + Le32(rate) + Le32(rate * 2) +
                      std::string("\x02\x00\x10\x00", 4);
    const std::string data(samples * 2, '\0');
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's head make 36, so the samples start at byte 44.
    return "RIFF" + Le32(static_cast<std::uint32_t>(36 + data.size())) + "WAVE" + "fmt " +
           Le32(16) + fmt + "data" + Le32(static_cast<std::uint32_t>(data.size())) + data;
  }
  // Must stay above root_, which is initialised from it.
  const bloomlet::testing::TempFolder tempFolder_{"bloomlet-res"};
  const std::filesystem::path root_ = tempFolder_.path();
};

TEST_F(ResourcesTest, TextByPathWithoutExtension) {
  Write("CSV/english.csv", "key,value\n");
  Resources r(root_);
  EXPECT_EQ(r.LoadText("CSV/english"), "key,value\n");
  EXPECT_FALSE(r.LoadText("CSV/missing"));
}

TEST_F(ResourcesTest, SpriteFromSidecarOrPngHeader) {
  Write("Sprites/tile.sprite", "# a tile\nwidth = 1.28\nheight = 0.64\n");
  // Signature, chunk length and chunk name make 16 bytes; the explicit count keeps the zeros among
  // them.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  png += std::string("\0\0\x01\x00\0\0\x00\x80", 8);  // 256 x 128
  Write("Sprites/Items/seed.png", png);
  Write("Sprites/bad.png", "not a png at all, really not");
  Resources r(root_);
  const auto tile = r.LoadSprite("Sprites/tile");
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->name, "tile");
  EXPECT_FLOAT_EQ(tile->size.x, 1.28f);
  EXPECT_FLOAT_EQ(tile->size.y, 0.64f);
  const auto seed = r.LoadSprite("Sprites/Items/seed");
  ASSERT_TRUE(seed);
  // Pixels become units at 100 to one, so 256 x 128 gives 2.56 x 1.28.
  EXPECT_FLOAT_EQ(seed->size.x, 2.56f);
  EXPECT_FLOAT_EQ(seed->size.y, 1.28f);
  EXPECT_EQ(r.LoadSprite("Sprites/Items/seed"), seed);  // shared
  LogCapture log;
  EXPECT_FALSE(r.LoadSprite("Sprites/bad"));
  EXPECT_FALSE(r.LoadSprite("Sprites/none"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not a PNG file"));
}

TEST_F(ResourcesTest, ClipLengthFromWavHeaderOrSidecar) {
  Write("Sounds/water.wav", Wav(8000, 12000));
  Write("Sounds/click.clip", "length = 0.25\n");
  Write("Sounds/broken.wav", "RIFF....WAVEjunk");
  Resources r(root_);
  const auto water = r.LoadClip("Sounds/water");
  ASSERT_TRUE(water);
  // 12000 samples at 8000 a second last 1.5 seconds.
  EXPECT_DOUBLE_EQ(water->length, 1.5);
  EXPECT_EQ(water->name, "water");
  EXPECT_DOUBLE_EQ(r.LoadClip("Sounds/click")->length, 0.25);
  EXPECT_FALSE(r.LoadClip("Sounds/broken"));
  // A header that claims more data than the file holds counts what is there.
  std::string truncated = Wav(8000, 8000).substr(0, 44 + 4000);
  // 4000 of the 16000 data bytes are left, which is 2000 samples or 0.25 seconds; going by the
  // header alone would give 1.
  EXPECT_DOUBLE_EQ(*Resources::WavLength(truncated), 0.25);
}

// A folder is looked at once: what it held then is found, a file added later
// only after SetRoot; a folder named like a resource is no file.
TEST_F(ResourcesTest, EachFolderIsListedOnceUntilTheRootIsSetAgain) {
  Write("Sprites/Items/seed.sprite", "width = 1\nheight = 2\n");
  std::filesystem::create_directories(root_ / "Sprites" / "Items" / "bag.sprite");
  Resources r(root_);
  // This load makes the folder be listed, so it has to come before late.sprite is written.
  ASSERT_NE(r.LoadSprite("Sprites/Items/seed"), nullptr);
  EXPECT_EQ(r.LoadSprite("Sprites/Items/bag"), nullptr);
  Write("Sprites/Items/late.sprite", "width = 1\nheight = 1\n");
  EXPECT_EQ(r.LoadSprite("Sprites/Items/late"), nullptr);
  // Setting the same root again is enough to drop the old listing.
  r.SetRoot(root_);
  EXPECT_NE(r.LoadSprite("Sprites/Items/late"), nullptr);
  EXPECT_NE(r.LoadSprite("Sprites/Items/seed"), nullptr);
}

TEST_F(ResourcesTest, PathsOutsideTheRootAreRefused) {
  Write("inside.txt", "ok");
  // The file really exists, so the load below fails because of its path and not because nothing is
  // there.
  std::ofstream(root_.parent_path() / "outside.txt") << "secret";
  Resources r(root_);
  LogCapture log;
  EXPECT_FALSE(r.LoadText("../outside"));
  EXPECT_FALSE(r.LoadText("/etc/passwd"));
  EXPECT_FALSE(r.LoadText(""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Resource path refused"));
  EXPECT_EQ(r.LoadText("inside"), "ok");
  // It lies beside the temporary folder, not in it, so the test removes it by hand.
  std::filesystem::remove(root_.parent_path() / "outside.txt");
}

TEST_F(ResourcesTest, BadAnimationSetIsLoggedAndNone) {
  // The second line repeats the state name A, and the message counts lines from 1.
  Write("Animations/bad.anim", "state A 1\nstate A 1\n");
  Resources r(root_);
  LogCapture log;
  EXPECT_FALSE(r.LoadAnimationSet("Animations/bad"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation set \"Animations/bad\": line 2"));
}

TEST_F(ResourcesTest, AnimationFramesAreLoadedAsPictures) {
  Write("Art/leaf_0.sprite", "width = 0.5\nheight = 1\n");
  // leaf_9 is never written. Its place in the frame list stays as a null entry, so the list still
  // has two sprites, and the set itself still loads.
  Write("Anim/sway.anim", "state Sway 1 loop\nframes Sway : Art/leaf_0 Art/leaf_9\n");
  Resources resources(root_);
  LogCapture log;
  const auto set = resources.LoadAnimationSet("Anim/sway");
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->frames.size(), 1U);
  const auto& sprites = set->frames[0].sprites;
  ASSERT_EQ(sprites.size(), 2U);
  ASSERT_NE(sprites[0], nullptr);
  EXPECT_FLOAT_EQ(sprites[0]->size.x, 0.5F);
  EXPECT_EQ(sprites[0], resources.LoadSprite("Art/leaf_0"));
  EXPECT_EQ(sprites[1], nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no picture Art/leaf_9"));
}

TEST(ResourcesRoot, DefaultIsTheSourceTreeAssets) {
  const auto root = Resources::DefaultRoot();
  EXPECT_TRUE(std::filesystem::exists(root / "Animations")) << root;
}

}  // namespace
}  // namespace bloomlet::engine
