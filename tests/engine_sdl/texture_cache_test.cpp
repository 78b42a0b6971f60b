/*
 * Checks the texture cache by drawing what it returns onto a 64 by 64 surface and reading the
 * pixels back from memory. Tests write small pictures into a temporary folder, ask the cache for
 * them at a given size, then look at the returned Picture, the drawn colours or the number of
 * entries held. Size, mirroring, blending, broken files and the dropping of idle textures are
 * covered.
 */
#include "engine/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace bloomlet::engine::sdl {
namespace {

namespace fs = std::filesystem;

// A software renderer on a plain surface, read back pixel by pixel.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    cache_.emplace(renderer_);
  }
  void TearDown() override {
    // The order matters: the cache goes while the renderer its textures belong to still exists,
    // and the renderer goes before the surface it draws on.
    cache_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }

  std::string Svg(const std::string& name, const std::string& body, int w, int h) {
    const fs::path file = folder_ / (name + ".svg");
    // The stream is a temporary, so the file is closed and complete at the end of this statement.
    // The viewBox equals the size, which makes one drawing unit one pixel at natural size.
    std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='"
                        << h << "' viewBox='0 0 " << w << " " << h << "'>" << body << "</svg>";
    return file.string();
  }

  // Draws the picture at the top left corner over black.
  void Draw(const TextureCache::Picture& picture) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{0, 0, picture.w, picture.h};
    SDL_RenderCopy(renderer_, picture.texture, nullptr, &dst);
    // The renderer may queue its commands; presenting carries them out before At reads the
    // surface.
    SDL_RenderPresent(renderer_);
  }

  Uint32 At(int x, int y) const {
    // The pitch counts bytes, so the row is found through a byte pointer before pixels are
    // indexed. The mask drops alpha and leaves 0xRRGGBB.
    const auto* row = static_cast<const Uint8*>(target_->pixels) + y * target_->pitch;
    return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFF;
  }

  const bloomlet::testing::TempFolder temp_{"bloomlet-textures"};
  const fs::path folder_ = temp_.path();
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<TextureCache> cache_;
};

// Red on the left, blue on the right, filling 20 by 10 completely, so a mirrored or partly filled
// result can be told apart.
constexpr const char* kRedBlue =
    "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/>"
    "<rect x='10' y='0' width='10' height='10' fill='#0000ff'/>";

TEST_F(TextureCacheTest, APictureIsMadeAtTheAskedSizeWhateverItsAspect) {
  const std::string file = Svg("wide", kRedBlue, 20, 10);
  const TextureCache::Picture picture = cache_->Get(file, 32, 40);
  ASSERT_NE(picture.texture, nullptr);
  EXPECT_EQ(picture.w, 32);
  EXPECT_EQ(picture.h, 40);
  EXPECT_TRUE(picture.opaque);
  Draw(picture);
  // Keeping the 2:1 aspect would give 32 by 16 and leave row 38 black, so colour this far down
  // proves the stretch. The halves meet at x = 16.
  EXPECT_EQ(At(2, 38), 0xFF0000u);
  EXPECT_EQ(At(29, 38), 0x0000FFu);
  EXPECT_EQ(At(40, 20), 0u) << "drawn wider than asked";
}

TEST_F(TextureCacheTest, APngPictureIsScaledToTheAskedSize) {
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(png, nullptr);
  static_cast<Uint32*>(png->pixels)[0] = 0xFFFF0000;
  static_cast<Uint32*>(png->pixels)[1] = 0xFF0000FF;
  const std::string file = (folder_ / "two.png").string();
  ASSERT_EQ(IMG_SavePNG(png, file.c_str()), 0);
  SDL_FreeSurface(png);
  const TextureCache::Picture picture = cache_->Get(file, 40, 10);
  ASSERT_NE(picture.texture, nullptr);
  EXPECT_EQ(picture.w, 40);
  Draw(picture);
  // Both probes sit near the outer edges, away from the middle at x = 20, where scaling may mix
  // the two colours.
  EXPECT_EQ(At(1, 5), 0xFF0000u);
  EXPECT_EQ(At(38, 5), 0x0000FFu);
}

TEST_F(TextureCacheTest, AMirroredPictureIsDrawnTheOtherWayRound) {
  const std::string file = Svg("wide", kRedBlue, 20, 10);
  Draw(cache_->Get(file, 20, 10, true));
  // Mirrored across 20 columns, column 2 shows what was in column 17, which is blue.
  EXPECT_EQ(At(2, 5), 0x0000FFu);
  EXPECT_EQ(At(17, 5), 0xFF0000u);
  Draw(cache_->Get(file, 20, 10, false));
  EXPECT_EQ(At(2, 5), 0xFF0000u);
  // Same file and same size, yet two entries: the mirrored form is kept apart from the plain one.
  EXPECT_EQ(cache_->size(), 2u);
}

TEST_F(TextureCacheTest, APictureWithClearPixelsBlendsOverWhatLiesBelow) {
  const std::string file = Svg("dot", "<circle cx='10' cy='10' r='5' fill='#00ff00'/>", 20, 20);
  const TextureCache::Picture picture = cache_->Get(file, 20, 20);
  ASSERT_NE(picture.texture, nullptr);
  EXPECT_FALSE(picture.opaque);
  Draw(picture);
  EXPECT_EQ(At(10, 10), 0x00FF00u);
  // The circle reaches 5 units from (10, 10), so this corner is clear and the black underneath
  // must show through.
  EXPECT_EQ(At(1, 1), 0u);
}

TEST_F(TextureCacheTest, AMissingOrBrokenFileGivesNoTexture) {
  EXPECT_EQ(cache_->Get((folder_ / "none.svg").string(), 8, 8).texture, nullptr);
  std::ofstream(folder_ / "broken.png") << "not a picture";
  EXPECT_EQ(cache_->Get((folder_ / "broken.png").string(), 8, 8).texture, nullptr);
  // Failed loads add nothing to the entry count.
  EXPECT_EQ(cache_->size(), 0u);
}

TEST_F(TextureCacheTest, TexturesNotDrawnForAWhileAreDropped) {
  const std::string file = Svg("wide", kRedBlue, 20, 10);
  cache_->Get(file, 20, 10);
  cache_->Get(file, 40, 20);
  // Only the 40 by 20 texture is asked for in these frames, so the 20 by 10 one goes unused for
  // 200 EndFrame calls and must be dropped, while the one in use stays.
  for (int frame = 0; frame < 200; ++frame) {
    cache_->Get(file, 40, 20);
    cache_->EndFrame();
  }
  EXPECT_EQ(cache_->size(), 1u);
}

}  // namespace
}  // namespace bloomlet::engine::sdl
