/*
 * Loads screenshots into surfaces of one known pixel layout and compares them, either at a single
 * pixel or as a whole against a stored reference. Picture does the loading, Near and Differs judge
 * one pixel, and ExpectLikeReference counts the differing ones.
 */
#include "reference_image.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace bloomlet::test {
namespace {

namespace fs = std::filesystem;

// The environment variable wins over the path compiled in.
fs::path SourceDir() {
  const char* dir = std::getenv("BLOOMLET_SOURCE_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path(BLOOMLET_SOURCE_DIR);
}

}  // namespace

Picture::Picture(const fs::path& file) {
  if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
    // RGBA32 means the bytes R, G, B, A in memory on any platform, which At and the channel
    // indexes rely on. If loading or converting fails, surface_ stays null and ok() is false.
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
}

Picture::~Picture() {
  SDL_FreeSurface(surface_);
}

std::string Describe(const Uint8* p) {
  return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) +
         ")";
}

bool Near(const Uint8* p, engine::Color want, int tolerance) {
  // Adding a half rounds to nearest; a channel of 91 that comes back as 90.99 would otherwise be
  // cut to 90.
  const int r = static_cast<int>(want.r * 255 + 0.5f);
  const int g = static_cast<int>(want.g * 255 + 0.5f);
  const int b = static_cast<int>(want.b * 255 + 0.5f);
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
         std::abs(p[2] - b) <= tolerance;
}

bool Differs(const Uint8* a, const Uint8* b, int tolerance) {
  return std::abs(a[0] - b[0]) > tolerance || std::abs(a[1] - b[1]) > tolerance ||
         std::abs(a[2] - b[2]) > tolerance;
}

void ExpectLikeReference(const fs::path& shot, const std::string& name) {
  const fs::path reference = SourceDir() / "tests/engine_sdl/reference" / (name + ".png");
  if (std::getenv("BLOOMLET_UPDATE_REFERENCES") != nullptr) {
    fs::create_directories(reference.parent_path());
    fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    return;
  }
  const Picture got(shot);
  const Picture want(reference);
  ASSERT_TRUE(got.ok() && want.ok()) << reference;
  // Equal sizes keep At inside both images in the loop below.
  ASSERT_EQ(got.w(), want.w());
  ASSERT_EQ(got.h(), want.h());
  long off = 0;
  for (int y = 0; y < got.h(); ++y) {
    for (int x = 0; x < got.w(); ++x) {
      off += Differs(got.At(x, y), want.At(x, y), 48) ? 1 : 0;
    }
  }
  // For a 1280 by 720 window this allows 9216 differing pixels.
  EXPECT_LE(off, static_cast<long>(got.w()) * got.h() / 100)
      << name << ": " << off << " pixels differ";
}

}  // namespace bloomlet::test
